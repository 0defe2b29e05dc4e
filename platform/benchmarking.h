// A plain SDL frame for the benchmarks: the same images and glyphs drawn straight through SDL's
// software renderer, without the engine and without the graphics stand-in, as the yardstick of
// the engine's frame. Not for the engine or the game.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::benchmarking {

// One image of the frame: its texture, the part of it shown, its top-left pixel and its colour (0xAARRGGBB).
struct PlainImage {
    int texture;
    int sourceX;
    int sourceY;
    int width;
    int height;
    int x;
    int y;
    std::uint32_t colour;
};

// One corner of a glyph triangle: pixel position, colour and texture coordinates.
struct PlainCorner {
    float x;
    float y;
    std::uint32_t colour;
    float u;
    float v;
};

// The glyph triangles of one font, three corners each, drawn with one call.
struct PlainGlyphs {
    int texture;
    std::vector<PlainCorner> corners;
};

class PlainFrame {
public:
    // A full-screen window of SDL's current video driver with the software renderer, as the
    // engine's device gets it without an accelerated driver; throws std::runtime_error when none opens.
    PlainFrame(int width, int height);
    ~PlainFrame();

    PlainFrame(const PlainFrame&) = delete;
    PlainFrame& operator=(const PlainFrame&) = delete;

    // Loads an image file (a game path) as the game's textures are loaded, magenta made
    // transparent; its number, or -1 when it cannot be read.
    int addTexture(const char* file);
    // What every frame draws: the images in order, then the glyphs font by font.
    void setScene(const std::vector<PlainImage>& images, const std::vector<PlainGlyphs>& glyphs);
    // Draws the scene and presents it; false when SDL reported a failure.
    bool drawFrame();
    // What the window shows: 0xAARRGGBB pixels, row by row from the top; empty when it cannot be read.
    std::vector<std::uint32_t> readPixels();

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace platform::benchmarking
