#include "tests/window/ExpectedScreen.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/image.h"

namespace {

// The game's pictures are keyed with magenta: those pixels are transparent.
constexpr std::uint32_t colourKey = 0xFFFF00FF;

std::string hostPath(const std::filesystem::path& assets, std::string gamePath) {
    std::replace(gamePath.begin(), gamePath.end(), '\\', '/');
    return (assets / gamePath).string();
}

std::string hex(std::uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
    return text;
}

}  // namespace

ExpectedScreen::ExpectedScreen(std::filesystem::path assets) : assets(std::move(assets)) { pictures.reserve(64); }

const ExpectedScreen::Picture& ExpectedScreen::load(const std::string& gamePath) {
    for (const auto& [path, picture] : pictures)
        if (path == gamePath)
            return picture;
    platform::image::Image image;
    if (platform::image::decodeFile(hostPath(assets, gamePath), image) != platform::image::DecodeResult::ok)
        throw std::runtime_error("cannot read the picture " + gamePath);
    Picture picture{image.width, image.height, std::move(image.pixels)};
    for (std::uint32_t& pixel : picture.pixels)
        if (pixel == colourKey)
            pixel = 0;
    if (pictures.size() == pictures.capacity())
        throw std::logic_error("too many pictures for one screen");
    pictures.emplace_back(gamePath, std::move(picture));
    return pictures.back().second;
}

ExpectedScreen::Size ExpectedScreen::sizeOf(const std::string& gamePath) {
    const Picture& picture = load(gamePath);
    return {picture.width, picture.height};
}

ExpectedScreen::Size ExpectedScreen::place(const std::string& gamePath, int x, int y) {
    const Picture& picture = load(gamePath);
    placed.push_back({&picture, x, y});
    return {picture.width, picture.height};
}

void ExpectedScreen::ignore(int left, int top, int right, int bottom) { ignored.push_back({left, top, right, bottom}); }

ExpectedScreen::Comparison ExpectedScreen::compare(const desktop::Screenshot& shot, int step) const {
    Comparison result;
    for (int y = 0; y < shot.height; y += step) {
        for (int x = 0; x < shot.width; x += step) {
            bool skipped = std::any_of(ignored.begin(), ignored.end(), [&](const Region& region) {
                return x >= region.left && x < region.right && y >= region.top && y < region.bottom;
            });
            if (skipped)
                continue;
            // From the top-most picture down to the first that covers the point opaquely.
            bool certain = false;
            std::uint32_t expected = 0;
            for (auto layer = placed.rbegin(); layer != placed.rend(); ++layer) {
                int px = x - layer->x;
                int py = y - layer->y;
                if (px < 0 || py < 0 || px >= layer->picture->width || py >= layer->picture->height)
                    continue;
                std::uint32_t pixel = layer->picture->pixels[static_cast<std::size_t>(py) * layer->picture->width + px];
                std::uint32_t alpha = pixel >> 24;
                if (alpha == 0)
                    continue;
                if (alpha == 0xFF) {
                    certain = true;
                    expected = pixel & 0xFFFFFF;
                }
                break;
            }
            if (!certain)
                continue;
            ++result.checked;
            std::uint32_t seen = shot.at(x, y);
            if (seen != expected) {
                ++result.wrong;
                if (result.examples.size() < 5) {
                    std::string example = "(";
                    example += std::to_string(x) + "," + std::to_string(y) + ") expected " + hex(expected) +
                               ", saw " + hex(seen);
                    result.examples.push_back(example);
                }
            }
        }
    }
    return result;
}
