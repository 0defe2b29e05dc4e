// Loading a bitmap font's three files: the glyph sheet, the width table and the index.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/BitmapFont.h"
#include "tests/engine/FontFixtures.h"
#include "tests/support/GraphicsFixture.h"

namespace {

// Checks how a bitmap font takes its cell size from a glyph sheet, its advances from a table of
// signed bytes and its character mapping from an index of 16-bit units. Each test writes small
// files to the scratch directory, hands them to font.load with their kind, and judges the font by
// the value returned and by what a drawn character does. glyphFor reads the glyph back from the
// queued vertices, while advanceOf only needs the pen position. The number of rows given to
// glyphFor has to be that of the sheet the test wrote.
class BitmapFontFileTest : public HeadlessGraphicsTest {
protected:
    BitmapFontFileTest() : font(graphics.getDirect3D(), graphics.getDevice()) {}

    // The glyph the font shows for a character: one character queued and read back.
    int glyphFor(char16_t character, int rows) {
        const char16_t text[] = {character, 0};
        font.begin();
        font.drawText(text, 0, 0, 0xFFFFFFFF, 1, 1000);
        // The quad is read before end(), while the character is still queued.
        int glyph = fonts::glyphShown(font.queuedVertices(), rows);
        font.end();
        return glyph;
    }

    // The advance of a character, read from the pen after it.
    int advanceOf(char16_t character) {
        const char16_t text[] = {character, 0};
        // The pen starts at 0, so the position returned after one character is its advance. Layout
        // alone gives it, without begin() and end().
        return font.drawText(text, 0, 0, 0xFFFFFFFF, 1, 1000);
    }

    BitmapFont font;
};

TEST_F(BitmapFontFileTest, TheSheetGivesTheCellSizeFromItsWidth) {
    fonts::writeSheet("fonts/en/Heading.png", 8, fonts::usualWidths());  // 160 by 80: cells stay square
    // The sheet is 160 pixels wide with 16 cells to a row, so a cell is 160 / 16 = 10, which load
    // returns. The path differs from the written one in its slashes and its capital, and still has
    // to find the file.
    EXPECT_EQ(font.load(BitmapFont::glyphSheet, "fonts\\en\\heading.png"), 10);
    EXPECT_EQ(font.getCellHeight(), 10);
}

TEST_F(BitmapFontFileTest, AMissingOrBrokenSheetLoadsNothing) {
    scratch.write("fonts/en/broken.png", "not an image");
    // A loaded sheet returns its cell size, so 0 can stand for failure, whether the file is
    // absent, unreadable as an image or not named at all.
    EXPECT_EQ(font.load(BitmapFont::glyphSheet, "fonts\\en\\missing.png"), 0);
    EXPECT_EQ(font.load(BitmapFont::glyphSheet, "fonts\\en\\broken.png"), 0);
    EXPECT_EQ(font.load(BitmapFont::glyphSheet, nullptr), 0);
}

TEST_F(BitmapFontFileTest, TheWidthTableMustHoldAll512Widths) {
    struct Case {
        int bytes;
        bool complete;
    };
    // One byte short fails and one byte too many passes: the table needs at least 512 bytes, and
    // the surplus does no harm.
    for (Case c : {Case{511, false}, Case{512, true}, Case{513, true}, Case{0, false}}) {
        SCOPED_TRACE(c.bytes);
        std::vector<std::int8_t> widths(c.bytes, 9);
        scratch.write("fonts/en/body.dat", fonts::bytesOf(widths));
        EXPECT_EQ(font.load(BitmapFont::glyphWidthTable, "fonts\\en\\body.dat"), c.complete ? 1 : 0);
    }
    EXPECT_EQ(font.load(BitmapFont::glyphWidthTable, "fonts\\en\\absent.dat"), 0);
}

TEST_F(BitmapFontFileTest, WidthsAreSignedBytesAndAShortTableKeepsTheRest) {
    fonts::writeSheet("body.png", 16, fonts::usualWidths());
    ASSERT_EQ(font.load(BitmapFont::glyphSheet, "body.png"), 10);
    font.load(BitmapFont::characterIndexFile, "body.idx");  // absent: characters 0 to 255 are glyphs 0 to 255
    std::vector<std::int8_t> widths(66, 7);
    widths[64] = -3;
    scratch.write("body.dat", fonts::bytesOf(widths));
    // The result is 0 because 66 bytes are too few, yet the bytes that were there have taken
    // effect: entry 64 is '@' and entry 65, the last, is 'A'.
    EXPECT_EQ(font.load(BitmapFont::glyphWidthTable, "body.dat"), 0);
    EXPECT_EQ(advanceOf(u'@'), -3);
    EXPECT_EQ(advanceOf(u'A'), 7);
    EXPECT_EQ(advanceOf(u'B'), 16);  // past the short table: the width every glyph starts with
}

TEST_F(BitmapFontFileTest, WithoutAnIndexTheFirst256CharactersAreTheirGlyphs) {
    fonts::writeSheet("body.png", 32, fonts::usualWidths());
    font.load(BitmapFont::glyphSheet, "body.png");
    // An absent index still returns 1, unlike an absent sheet or width table: the font falls back
    // to the direct mapping.
    EXPECT_EQ(font.load(BitmapFont::characterIndexFile, "fonts\\en\\absent.idx"), 1);
    EXPECT_EQ(glyphFor(u'A', 32), 65);
    EXPECT_EQ(glyphFor(0xFF, 32), 255);
    // The fallback ends at 255 although this sheet has cells for 512 glyphs; a character without a
    // mapping shows glyph 0.
    EXPECT_EQ(glyphFor(0x100, 32), 0);
    EXPECT_EQ(glyphFor(0x263A, 32), 0);
}

TEST_F(BitmapFontFileTest, TheIndexNamesEachGlyphsCharacter) {
    fonts::writeSheet("body.png", 32, fonts::usualWidths());
    font.load(BitmapFont::glyphSheet, "body.png");
    // A byte-order mark is glyph 0's character; 'a' comes twice and the later glyph takes it;
    // a last odd byte is no unit.
    std::string bytes = fonts::unitsOf(u"\uFEFFab\u00E9a\u20AC") + "\x42";
    // The position of a unit is its glyph: U+FEFF is 0, 'a' 1, 'b' 2, U+00E9 3, the second 'a' 4
    // and U+20AC 5.
    scratch.write("body.idx", bytes);
    EXPECT_EQ(font.load(BitmapFont::characterIndexFile, "body.idx"), 1);
    EXPECT_EQ(glyphFor(u'a', 32), 4);
    EXPECT_EQ(glyphFor(u'b', 32), 2);
    EXPECT_EQ(glyphFor(u'\u00E9', 32), 3);
    EXPECT_EQ(glyphFor(u'\u20AC', 32), 5);
    EXPECT_EQ(glyphFor(0xFEFF, 32), 0);
    // The leftover byte 0x42 would be 'B' if it were taken as a low byte and 0x4200 as a high
    // byte; neither may be mapped.
    EXPECT_EQ(glyphFor(u'B', 32), 0);  // not in this index
    EXPECT_EQ(glyphFor(0x4200, 32), 0);
}

TEST_F(BitmapFontFileTest, AMappedCharacterTakesItsGlyphsWidth) {
    std::vector<std::int8_t> widths(BitmapFont::glyphCount, 6);
    widths[2] = 9;
    fonts::writeSheet("body.png", 16, widths);
    scratch.write("body.dat", fonts::bytesOf(widths));
    scratch.write("body.idx", fonts::unitsOf(u"xyA"));  // 'A' is glyph 2, not glyph 65
    font.load(BitmapFont::glyphSheet, "body.png");
    ASSERT_EQ(font.load(BitmapFont::glyphWidthTable, "body.dat"), 1);
    font.load(BitmapFont::characterIndexFile, "body.idx");
    // From 10, two advances of 9 end at 28. With the width of glyph 65 the result would be 10 + 6
    // + 6 = 22.
    EXPECT_EQ(font.measureText(u"AA", 10, 0, 1.0f).right, 28);
    font.begin();
    EXPECT_EQ(font.drawText(u"AA", 10, 0, 0xFFFFFFFF, 1, 1000), 28);
    // The quad is as wide as the glyph and shows as many texels of its cell.
    const ScreenVertex* quad = font.queuedVertices();
    EXPECT_FLOAT_EQ(quad[2].x - quad[0].x, 9.0f);
    EXPECT_FLOAT_EQ(quad[2].u - quad[0].u, 9.0f / fonts::sheetWidth);
    font.end();
}

TEST_F(BitmapFontFileTest, AnIndexLongerThanTheWidthTableStopsAtGlyph511) {
    fonts::writeSheet("body.png", 32, fonts::usualWidths());
    font.load(BitmapFont::glyphSheet, "body.png");
    std::u16string units;
    for (int glyph = 0; glyph < 600; ++glyph)
        units += static_cast<char16_t>(0x4E00 + glyph);
    scratch.write("body.idx", fonts::unitsOf(units));
    // The surplus units are ignored rather than refused: glyph 511 is the last to get a character,
    // and unit 512 onwards falls back to glyph 0.
    EXPECT_EQ(font.load(BitmapFont::characterIndexFile, "body.idx"), 1);
    EXPECT_EQ(glyphFor(0x4E00 + 300, 32), 300);
    EXPECT_EQ(glyphFor(0x4E00 + 511, 32), 511);
    EXPECT_EQ(glyphFor(0x4E00 + 512, 32), 0);
    EXPECT_EQ(glyphFor(0x4E00 + 599, 32), 0);
}

TEST_F(BitmapFontFileTest, AGlyphBelowTheSheetShowsNothingButKeepsItsAdvance) {
    fonts::writeSheet("body.png", 16, fonts::usualWidths());  // glyphs 0 to 255 only
    font.load(BitmapFont::glyphSheet, "body.png");
    std::u16string units(300, u'x');
    // The last of 300 units makes 'Z' glyph 299, in row 299 / 16 = 18 of a sheet whose rows end at
    // 15.
    units[299] = u'Z';
    scratch.write("body.idx", fonts::unitsOf(units));
    scratch.write("body.dat", fonts::bytesOf(fonts::usualWidths()));
    font.load(BitmapFont::characterIndexFile, "body.idx");
    ASSERT_EQ(font.load(BitmapFont::glyphWidthTable, "body.dat"), 1);
    font.begin();
    // The width table reaches past the sheet, so the pen still moves 6, from 10 to 16. The quad is
    // queued too, with all its corners on one texel.
    EXPECT_EQ(font.drawText(u"Z", 10, 0, 0xFFFFFFFF, 1, 1000), 16);
    const ScreenVertex* quad = font.queuedVertices();
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_EQ(quad[corner].u, 0.0f);
        EXPECT_EQ(quad[corner].v, 0.0f);
    }
    font.end();
}

TEST_F(BitmapFontFileTest, RestoreReloadsTheSheetAndWidthsAndKeepsTheIndex) {
    fonts::writeSheet("body.png", 16, fonts::usualWidths());
    std::vector<std::int8_t> widths(512, 5);
    scratch.write("body.dat", fonts::bytesOf(widths));
    scratch.write("body.idx", fonts::unitsOf(u"xQ"));
    ASSERT_EQ(font.load(BitmapFont::glyphSheet, "body.png"), 10);
    ASSERT_EQ(font.load(BitmapFont::glyphWidthTable, "body.dat"), 1);
    font.load(BitmapFont::characterIndexFile, "body.idx");

    font.releaseDeviceObjects();
    font.releaseDeviceObjects();  // twice releases nothing more
    // The widths outlive the release, so text can still be measured while the device is gone.
    EXPECT_EQ(font.drawText(u"Q", 0, 0, 0xFFFFFFFF, 1, 1000), 5);  // laid out, nothing to draw into
    font.restore(graphics.getDevice());

    EXPECT_EQ(font.getCellHeight(), 10);
    EXPECT_EQ(advanceOf(u'Q'), 5);
    // Glyph 1 comes from the index "xQ". Had the restore lost it, the direct mapping would give
    // 'Q' glyph 81.
    EXPECT_EQ(glyphFor(u'Q', 16), 1);
}

}  // namespace
