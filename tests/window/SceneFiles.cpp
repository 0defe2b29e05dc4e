/*
 * Builds the scene's images, sprite definition and font from the constants of the header, so that
 * what is drawn can be foretold pixel by pixel. Pictures go through png() and the sprite and font
 * data through text(); both throw when a write fails, which ends writeFiles() at that file. The
 * paths are relative, so the working directory must be set before the call.
 */
#include "tests/window/SceneFiles.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/testing.h"

namespace scene {

namespace {

using Pixels = std::vector<std::uint32_t>;

void png(const std::string& path, int width, int height, const Pixels& pixels) {
    if (!platform::testing::writePng(path, width, height, pixels))
        throw std::runtime_error("cannot write " + path);
}

void solid(const std::string& path, int width, int height, std::uint32_t colour) {
    // The width is widened first, so that the product is not computed in int.
    png(path, width, height, Pixels(static_cast<std::size_t>(width) * height, colour));
}

void text(const std::string& path, const std::string& content) {
    // A file that cannot be opened also leaves the stream failed, so the one check after the write
    // catches it.
    std::ofstream out(resolvePath(path), std::ios::binary);
    out << content;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// A blue square with a magenta hole in its middle.
void keyedSquare() {
    Pixels pixels(square * square, blueColour);
    // The upper bound is left out: rows and columns 24 to 39 become magenta.
    for (int y = keyHoleFrom; y < keyHoleTo; ++y)
        for (int x = keyHoleFrom; x < keyHoleTo; ++x)
            pixels[y * square + x] = keyColour;
    png("images\\keyed.png", square, square, pixels);
}

// Four frames side by side, one colour each.
void strip() {
    const int width = 4 * frameSide;
    Pixels pixels(static_cast<std::size_t>(width) * frameSide);
    for (int y = 0; y < frameSide; ++y)
        for (int x = 0; x < width; ++x)
            pixels[y * width + x] = frameColours[x / frameSide];
    // The sheet is 128 by 32; a pixel at x = 70 lies in frame 70 / 32 = 2, the third colour.
    png("images\\strip.png", width, frameSide, pixels);
    text("sprites\\walker.xml",
         "<sprite animations=\"1\">\n"
         "  <animation1 file=\"images\\strip.png\" repeat=\"true\" frames=\"4\">\n"
         "    <frame1 steps=\"1\"/><frame2 steps=\"1\"/><frame3 steps=\"1\"/><frame4 steps=\"1\"/>\n"
         "  </animation1>\n"
         "</sprite>\n");
}

// A sheet of 16 by 16 cells where only 'A' has texels (opaque white over its width), the width
// table, and no index file: characters are their own glyphs.
void font() {
    const int side = 16 * cell;
    Pixels pixels(static_cast<std::size_t>(side) * side, 0x00000000);
    const int glyph = 'A';
    // The high four bits of the code choose the row of cells and the low four the column: 'A' is
    // 65, so row 4, column 1, its texels starting at (16, 64). The cell's last 4 columns stay
    // transparent.
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < letterWidth; ++x)
            pixels[(glyph / 16 * cell + y) * side + glyph % 16 * cell + x] = whiteColour;
    png("fonts\\en\\plain.png", side, side, pixels);
    // All 512 bytes hold 12 except the one at index 32, the space, which holds 8.
    std::string widths(512, static_cast<char>(letterWidth));
    widths[' '] = static_cast<char>(spaceWidth);
    text("fonts\\en\\plain.dat", widths);
}

}  // namespace

void writeFiles() {
    solid("images\\background.png", 1024, 768, backgroundColour);
    solid("images\\red.png", square, square, redColour);
    solid("images\\white.png", square, square, whiteColour);
    keyedSquare();
    // An output stream creates no folders, so this one must exist before strip() writes the sprite
    // definition into it.
    std::filesystem::create_directories("sprites");
    strip();
    font();
    solid("images\\optionNormal.png", optionWidth, optionHeight, normalColour);
    solid("images\\optionHover.png", optionWidth, optionHeight, hoverColour);
    solid("images\\optionSelected.png", optionWidth, optionHeight, selectedColour);
    solid("images\\menuBack.png", optionWidth, optionHeight, 0xFF000000);
}

}  // namespace scene
