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

bool ExpectedScreen::expectedAt(int x, int y, std::uint32_t& colour) const {
    if (x < 0 || y < 0 || x >= GameView::gameWidth || y >= GameView::gameHeight)
        return false;
    bool skipped = std::any_of(ignored.begin(), ignored.end(), [&](const Region& region) {
        return x >= region.left && x < region.right && y >= region.top && y < region.bottom;
    });
    if (skipped)
        return false;
    // From the top-most picture down to the first that covers the point opaquely.
    for (auto layer = placed.rbegin(); layer != placed.rend(); ++layer) {
        int px = x - layer->x;
        int py = y - layer->y;
        if (px < 0 || py < 0 || px >= layer->picture->width || py >= layer->picture->height)
            continue;
        std::uint32_t pixel = layer->picture->pixels[static_cast<std::size_t>(py) * layer->picture->width + px];
        std::uint32_t alpha = pixel >> 24;
        if (alpha == 0)
            continue;
        colour = pixel & 0xFFFFFF;
        return alpha == 0xFF;
    }
    return false;
}

void ExpectedScreen::tally(Comparison& result, const char* where, int x, int y, std::uint32_t seen,
                           std::uint32_t expected, bool right) const {
    ++result.checked;
    if (right)
        return;
    ++result.wrong;
    if (result.examples.size() >= 5)
        return;
    // Appended to the string piece by piece: GCC 12 warns wrongly of overlapping copies where a
    // text is put before a string.
    std::string example = where;
    example += "(";
    example += std::to_string(x) + "," + std::to_string(y) + ") expected " + hex(expected) + ", saw " + hex(seen);
    result.examples.push_back(example);
}

ExpectedScreen::Comparison ExpectedScreen::compare(const desktop::Screenshot& shot, const GameView& view,
                                                   int step) const {
    Comparison result;
    // A scaled picture shows each of the game's pixels where the nearest screen pixel samples it,
    // which may be a neighbour of it: there a point is certain only when its neighbours are too,
    // and the colour of any of them is right.
    const int reach = view.scaled() ? 1 : 0;
    std::vector<std::uint32_t> around;
    for (int y = 0; y < GameView::gameHeight; y += step) {
        for (int x = 0; x < GameView::gameWidth; x += step) {
            around.clear();
            bool certain = true;
            for (int dy = -reach; dy <= reach && certain; ++dy)
                for (int dx = -reach; dx <= reach && certain; ++dx) {
                    std::uint32_t colour = 0;
                    certain = expectedAt(x + dx, y + dy, colour);
                    around.push_back(colour);
                }
            if (!certain)
                continue;
            // The point itself stands in the middle of its neighbourhood.
            const std::uint32_t expected = around[around.size() / 2];
            auto [screenX, screenY] = view.toScreen(x, y);
            const std::uint32_t seen = shot.at(screenX, screenY);
            tally(result, "", x, y, seen, expected, std::find(around.begin(), around.end(), seen) != around.end());
        }
    }
    // The bars beside or above and below the picture, in screen pixels.
    for (int y = 0; y < view.screenHeight(); y += step)
        for (int x = 0; x < view.screenWidth(); x += step)
            if (!view.showsPicture(x, y))
                tally(result, "bar at screen ", x, y, shot.at(x, y), 0x000000, shot.at(x, y) == 0x000000);
    return result;
}
