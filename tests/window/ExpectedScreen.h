// What a screen of the game must show, built from the game's own pictures: each placed with its
// top-left corner where the game puts it, later ones over earlier ones. A screenshot is compared
// on a grid of points, only where the answer is certain: where the top-most picture there is
// opaque and every picture above it fully transparent. Elsewhere (nothing placed, half-transparent
// edges, regions said to be ignored) the screen may show anything.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/window/Desktop.h"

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

    // Compares the screenshot at every `step`-th pixel in both directions.
    Comparison compare(const desktop::Screenshot& shot, int step = 4) const;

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

    std::filesystem::path assets;
    std::vector<std::pair<std::string, Picture>> pictures;
    std::vector<Placed> placed;
    std::vector<Region> ignored;
};
