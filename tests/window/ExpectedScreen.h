// What a screen of the game must show, built from the game's own pictures: each placed with its
// top-left corner where the game puts it, later ones over earlier ones. A screenshot is compared
// on a grid of points, only where the answer is certain: where the top-most picture there is
// opaque and every picture above it fully transparent. Elsewhere (nothing placed, half-transparent
// edges, regions said to be ignored) the screen may show anything. On a screen of another size
// the screen is looked at where the game's picture is drawn scaled, and the bars around it must
// be black.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/window/Desktop.h"
#include "tests/window/GameView.h"

class ExpectedScreen {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    struct Comparison {
        int checked = 0;
        int wrong = 0;
        std::vector<std::string> examples;  // the first few wrong points
    };

    // Pictures are read from this asset tree; throws std::runtime_error when one cannot be read.
    explicit ExpectedScreen(std::filesystem::path assets);

    // The size of a picture of the asset tree (a game path, with backslashes).
    Size sizeOf(const std::string& gamePath);
    // Places a picture over what is already placed; its size.
    Size place(const std::string& gamePath, int x, int y);
    // Points in [left, right) x [top, bottom) are not checked: text, animations, things that move.
    void ignore(int left, int top, int right, int bottom);

    // Compares the screenshot, of the screen that `view` fills, at every `step`-th pixel of the
    // game's picture and of the bars, in both directions.
    Comparison compare(const desktop::Screenshot& shot, const GameView& view = GameView(), int step = 4) const;

    // How far the picture on a screen where the view shrinks it lies from this screen shrunk two
    // ways: smoothly, each screen pixel the mean of the game's pixels it covers, as far as it
    // covers them; and by dropping pixels, each screen pixel the game's pixel nearest its centre.
    // The root mean square of the channels' differences (0 to 255), over the screen pixels whose
    // game's pixels are all certain.
    struct ShrinkDistance {
        double smooth = 0.0;
        double dropped = 0.0;
        int pixels = 0;
    };
    ShrinkDistance distanceToShrunk(const desktop::Screenshot& shot, const GameView& view) const;

    // The colour the pictures give the game's pixel (x, y): false where it is not certain.
    bool expectedAt(int x, int y, std::uint32_t& colour) const;

private:
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, the colour key already transparent
    };
    struct Placed {
        const Picture* picture;
        int x;
        int y;
    };
    struct Region {
        int left, top, right, bottom;
    };

    const Picture& load(const std::string& gamePath);
    // A point seen, and what it should have been; kept among the examples while there are few.
    void tally(Comparison& result, const char* where, int x, int y, std::uint32_t seen, std::uint32_t expected,
               bool right) const;

    std::filesystem::path assets;
    std::vector<std::pair<std::string, Picture>> pictures;
    std::vector<Placed> placed;
    std::vector<Region> ignored;
};
