#include "tests/window/ExpectedScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// Whether the colour lies between the colours in each channel, give or take the rounding of a
// blend.
bool blendOf(const std::vector<std::uint32_t>& colours, std::uint32_t colour) {
    constexpr int rounding = 2;
    for (int shift : {0, 8, 16}) {
        const int channel = static_cast<int>((colour >> shift) & 0xFF);
        int lowest = 0xFF;
        int highest = 0;
        for (std::uint32_t each : colours) {
            lowest = std::min(lowest, static_cast<int>((each >> shift) & 0xFF));
            highest = std::max(highest, static_cast<int>((each >> shift) & 0xFF));
        }
        if (channel < lowest - rounding || channel > highest + rounding)
            return false;
    }
    return true;
}

// The sum over the channels of the squared differences of two colours.
double squaredDifference(std::uint32_t one, std::uint32_t other) {
    double sum = 0.0;
    for (int shift : {0, 8, 16}) {
        const double difference = static_cast<double>((one >> shift) & 0xFF) - ((other >> shift) & 0xFF);
        sum += difference * difference;
    }
    return sum;
}

// The game's pixels nearest a point of the game's coordinates along one side: the one it falls in,
// and the one before when it falls on their edge.
std::vector<int> nearestPixels(double position) {
    const int pixel = static_cast<int>(position);
    if (position - pixel < 0.01 && pixel > 0)
        return {pixel - 1, pixel};
    return {pixel};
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
    // An enlarged picture shows each of the game's pixels where the nearest screen pixel samples
    // it, which may be a neighbour of it: there a point is certain only when its neighbours are
    // too, and the colour of any of them is right. A shrunk picture blends the game's pixels that a
    // screen pixel covers, which lie among the point's neighbours: any colour between theirs, in
    // each channel, is right.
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
            const bool right = view.shrunk() ? blendOf(around, seen)
                                             : std::find(around.begin(), around.end(), seen) != around.end();
            tally(result, "", x, y, seen, expected, right);
        }
    }
    // The bars beside or above and below the picture, in screen pixels.
    for (int y = 0; y < view.screenHeight(); y += step)
        for (int x = 0; x < view.screenWidth(); x += step)
            if (!view.showsPicture(x, y))
                tally(result, "bar at screen ", x, y, shot.at(x, y), 0x000000, shot.at(x, y) == 0x000000);
    return result;
}

ExpectedScreen::ShrinkDistance ExpectedScreen::distanceToShrunk(const desktop::Screenshot& shot,
                                                                const GameView& view) const {
    const double step = 1.0 / view.pictureScale();
    double smoothSquares = 0.0;
    double droppedSquares = 0.0;
    ShrinkDistance result;
    for (int screenY = 0; screenY < view.pictureHeight(); ++screenY) {
        for (int screenX = 0; screenX < view.pictureWidth(); ++screenX) {
            // The game's pixels the screen pixel covers, each weighed by how much of it is covered.
            const double left = screenX * step;
            const double right = left + step;
            const double top = screenY * step;
            const double bottom = top + step;
            std::array<double, 3> mean{};
            bool certain = true;
            for (int y = static_cast<int>(top); certain && y < bottom; ++y) {
                const double tall = std::min<double>(y + 1, bottom) - std::max<double>(y, top);
                for (int x = static_cast<int>(left); certain && x < right; ++x) {
                    const double wide = std::min<double>(x + 1, right) - std::max<double>(x, left);
                    std::uint32_t colour = 0;
                    certain = expectedAt(x, y, colour);
                    for (int channel = 0; channel < 3; ++channel)
                        mean[channel] += wide * tall * ((colour >> (8 * channel)) & 0xFF);
                }
            }
            if (!certain)
                continue;
            const std::uint32_t seen = shot.at(view.pictureLeft() + screenX, view.pictureTop() + screenY);
            // The pixel nearest the centre; where the centre falls on the edge between two of the
            // game's pixels, either may be taken, and the nearer to what is seen counts.
            double dropped = -1.0;
            for (int x : nearestPixels((screenX + 0.5) * step))
                for (int y : nearestPixels((screenY + 0.5) * step)) {
                    std::uint32_t nearest = 0;
                    if (!expectedAt(x, y, nearest))
                        continue;
                    const double difference = squaredDifference(seen, nearest);
                    if (dropped < 0.0 || difference < dropped)
                        dropped = difference;
                }
            if (dropped < 0.0)
                continue;
            for (int channel = 0; channel < 3; ++channel) {
                const double smooth = ((seen >> (8 * channel)) & 0xFF) - mean[channel] / (step * step);
                smoothSquares += smooth * smooth;
            }
            droppedSquares += dropped;
            ++result.pixels;
        }
    }
    if (result.pixels > 0) {
        result.smooth = std::sqrt(smoothSquares / (3.0 * result.pixels));
        result.dropped = std::sqrt(droppedSquares / (3.0 * result.pixels));
    }
    return result;
}
