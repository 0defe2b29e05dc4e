// Bitmap font files written by the tests: a glyph sheet whose cells are opaque white over
// their glyph's width, a width table and an index, plus a readable dump of the queued glyphs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/BitmapFont.h"
#include "platform/testing.h"

namespace fonts {

// Sheets are 160 pixels wide: 10-pixel cells, so lines are 7 pixels apart.
constexpr int sheetWidth = 160;
constexpr int cell = 10;
constexpr int letterWidth = 6;
constexpr int spaceWidth = 4;

// Letters 6 pixels wide, the space 4.
inline std::vector<std::int8_t> usualWidths() {
    std::vector<std::int8_t> widths(BitmapFont::glyphCount, letterWidth);
    widths[' '] = spaceWidth;
    return widths;
}

inline std::string bytesOf(const std::vector<std::int8_t>& widths) {
    return std::string(reinterpret_cast<const char*>(widths.data()), widths.size());
}

// Little-endian 16-bit units, as the index file holds them.
inline std::string unitsOf(const std::u16string& units) {
    std::string bytes;
    for (char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// `rows` rows of cells; in each cell the left texels, as many as the glyph's width, are opaque white.
inline void writeSheet(const std::string& path, int rows, const std::vector<std::int8_t>& widths) {
    const int height = rows * cell;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(sheetWidth) * height, 0x00000000);
    for (int glyph = 0; glyph < rows * 16; ++glyph)
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell && x < widths[glyph % widths.size()]; ++x)
                pixels[static_cast<std::size_t>(glyph / 16 * cell + y) * sheetWidth + glyph % 16 * cell + x] =
                    0xFFFFFFFF;
    if (!platform::testing::writePng(path, sheetWidth, height, pixels))
        throw std::runtime_error("cannot write " + path);
}

// Each queued glyph as "x,y" of its top-left pixel; a line break's blank quad as "/".
inline std::string describe(const BitmapFont& font, int from = 0) {
    std::string text;
    const ScreenVertex* vertices = font.queuedVertices();
    for (int slot = from; vertices && slot < font.getQueuedGlyphs(); ++slot) {
        const ScreenVertex* quad = vertices + 4 * slot;
        bool blank = true;
        for (int corner = 0; corner < 4; ++corner)
            blank = blank && quad[corner].u == 0 && quad[corner].v == 0;
        char item[40];
        if (blank)
            std::snprintf(item, sizeof item, "/");
        else
            std::snprintf(item, sizeof item, "%g,%g", quad[1].x + 0.5f, quad[1].y + 0.5f);
        if (!text.empty())
            text += ' ';
        text += item;
    }
    return text;
}

// The glyph a queued quad shows, from its top-left texture coordinate on a sheet of `rows` rows.
inline int glyphShown(const ScreenVertex* quad, int rows) {
    return static_cast<int>(quad[1].u * 16 + 0.5f) + 16 * static_cast<int>(quad[1].v * rows + 0.5f);
}

}  // namespace fonts
