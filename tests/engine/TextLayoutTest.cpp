// Laying text out in a bitmap font: where each glyph goes, word wrap, alignment, the pen x
// returned, and the batch that carries the glyphs to the screen.
#include <string>

#include <gtest/gtest.h>

#include "engine/BitmapFont.h"
#include "platform/testing.h"
#include "tests/engine/FontFixtures.h"
#include "tests/support/GraphicsFixture.h"

namespace {

constexpr DWORD white = 0xFFFFFFFF;
constexpr DWORD black = 0xFF000000;

// Letters 6 pixels wide, the space 4, 10-pixel cells: lines are 7 pixels apart. No index file,
// so characters are their own glyphs.
class TextLayoutTest : public HeadlessGraphicsTest {
protected:
    TextLayoutTest() : font(graphics.getDirect3D(), graphics.getDevice()) {
        fonts::writeSheet("fonts/en/body.png", 16, fonts::usualWidths());
        scratch.write("fonts/en/body.dat", fonts::bytesOf(fonts::usualWidths()));
        EXPECT_EQ(font.load(BitmapFont::glyphSheet, "fonts\\en\\body.png"), 10);
        EXPECT_EQ(font.load(BitmapFont::glyphWidthTable, "fonts\\en\\body.dat"), 1);
        EXPECT_EQ(font.load(BitmapFont::characterIndexFile, "fonts\\en\\body.idx"), 1);
    }

    BitmapFont font;
};

struct LayoutCase {
    const char16_t* text;
    int align;
    int wrapWidth;
    const char* glyphs;
    int penX;
};

TEST_F(TextLayoutTest, GlyphsGoWhereTheWrapAndAlignmentPutThem) {
    const LayoutCase cases[] = {
        // One line: the advances add up.
        {u"ab cd", 1, 100, "100,50 106,50 112,50 116,50 122,50", 128},
        // A newline breaks a line that has room; its blank takes no room on the next line.
        {u"ab\ncd", 1, 100, "100,50 106,50 / 100,57 106,57", 112},
        // A space that would cross the limit breaks the line there.
        {u"abc def", 1, 18, "100,50 106,50 112,50 / 100,57 106,57 112,57", 118},
        // A word crossing the limit after a space moves whole to the next line.
        {u"ab cdef", 1, 24, "100,50 106,50 112,50 100,57 106,57 112,57 118,57", 124},
        {u"aa bb cc", 1, 16, "100,50 106,50 112,50 100,57 106,57 112,57 100,64 106,64", 112},
        // A word wider than the line runs past it...
        {u"abcdefgh", 1, 20, "100,50 106,50 112,50 118,50 124,50 130,50 136,50 142,50", 148},
        // ...also after a newline that followed a space.
        {u"a b\ncdefgh", 1, 20, "100,50 106,50 110,50 / 100,57 106,57 112,57 118,57 124,57 130,57", 136},
        // Centred on x (half the width, rounded toward zero), or ending at x + wrapWidth.
        {u"abcd", 2, 100, "88,50 94,50 100,50 106,50", 112},
        {u"abc", 2, 100, "91,50 97,50 103,50", 109},
        {u"abcd", 3, 200, "276,50 282,50 288,50 294,50", 300},
        // Aligned as one line; wrapped lines start where the first one does.
        {u"ab cd", 3, 20, "92,50 98,50 104,50 92,57 98,57", 104},
        // Any other alignment is left.
        {u"ab", 0, 100, "100,50 106,50", 112},
        {u"ab", 7, 100, "100,50 106,50", 112},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::string(c.glyphs));
        ASSERT_TRUE(font.begin());
        EXPECT_EQ(font.drawText(c.text, 100, 50, white, c.align, c.wrapWidth), c.penX);
        EXPECT_EQ(fonts::describe(font), c.glyphs);
        ASSERT_TRUE(font.end());
    }
}

TEST_F(TextLayoutTest, ScaleWidensTheAdvanceAndTheLineStep) {
    font.begin();
    EXPECT_EQ(font.drawTextScaled(u"ab\nc", 100, 50, white, white, 2.0f, 1, 1000), 112);
    EXPECT_EQ(fonts::describe(font), "100,50 112,50 / 100,64");
    RECT box = font.measureText(u"abc", 10, 20, 1.5f);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.right, 10 + 3 * 9);
    EXPECT_EQ(box.bottom, 20 + 15);
    // Each advance is cut to whole pixels before they are added up: 7.5 counts as 7.
    box = font.measureText(u"abc", 10, 20, 1.25f);
    EXPECT_EQ(box.right, 10 + 3 * 7);
    EXPECT_EQ(box.bottom, 20 + 12);
}

TEST_F(TextLayoutTest, AGlyphQuadSitsHalfAPixelUpAndLeftWithItsCellsTexels) {
    font.begin();
    font.drawTextScaled(u"A", 100, 50, 0xFF112233, 0xFF445566, 1.0f, 1, 500);
    const ScreenVertex* quad = font.queuedVertices();
    // Glyph 65 is in column 1, row 4 of the 160-pixel sheet; 6 of its 10 texels are shown.
    const ScreenVertex expected[4] = {
        {99.5f, 59.5f, 0.9f, 1.0f, 0xFF445566, 0.0625f, 0.3125f},
        {99.5f, 49.5f, 0.9f, 1.0f, 0xFF112233, 0.0625f, 0.25f},
        {105.5f, 59.5f, 0.9f, 1.0f, 0xFF445566, 0.1f, 0.3125f},
        {105.5f, 49.5f, 0.9f, 1.0f, 0xFF112233, 0.1f, 0.25f},
    };
    for (int corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE(corner);
        EXPECT_FLOAT_EQ(quad[corner].x, expected[corner].x);
        EXPECT_FLOAT_EQ(quad[corner].y, expected[corner].y);
        EXPECT_FLOAT_EQ(quad[corner].z, expected[corner].z);
        EXPECT_FLOAT_EQ(quad[corner].rhw, expected[corner].rhw);
        EXPECT_EQ(quad[corner].colour, expected[corner].colour);
        EXPECT_FLOAT_EQ(quad[corner].u, expected[corner].u);
        EXPECT_FLOAT_EQ(quad[corner].v, expected[corner].v);
    }
}

TEST_F(TextLayoutTest, ALineBreaksBlankSpansFromTheLastGlyphsBottomToTheNewLine) {
    font.begin();
    font.drawTextScaled(u"\nab\nc", 100, 50, 0xFF112233, 0xFF445566, 1.0f, 1, 500);
    struct Corner {
        float x, y;
        DWORD colour;
    };
    // Before any glyph the bottom is -0.5; after "ab" it is that line's bottom edge.
    const Corner first[4] = {{99.5f, -0.5f, 0xFF445566}, {99.5f, 56.5f, 0xFF112233}, {105.5f, -0.5f, 0xFF445566},
                             {105.5f, 56.5f, 0xFF112233}};
    const Corner second[4] = {{99.5f, 66.5f, 0xFF445566}, {99.5f, 63.5f, 0xFF112233}, {105.5f, 66.5f, 0xFF445566},
                              {105.5f, 63.5f, 0xFF112233}};
    const ScreenVertex* vertices = font.queuedVertices();
    for (int corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE(corner);
        EXPECT_FLOAT_EQ(vertices[corner].x, first[corner].x);
        EXPECT_FLOAT_EQ(vertices[corner].y, first[corner].y);
        EXPECT_EQ(vertices[corner].colour, first[corner].colour);
        EXPECT_FLOAT_EQ(vertices[12 + corner].x, second[corner].x);
        EXPECT_FLOAT_EQ(vertices[12 + corner].y, second[corner].y);
        EXPECT_EQ(vertices[12 + corner].colour, second[corner].colour);
        EXPECT_EQ(vertices[12 + corner].u, 0.0f);
        EXPECT_EQ(vertices[12 + corner].v, 0.0f);
    }
}

TEST_F(TextLayoutTest, NullEmptyAndOverlongTextsDrawNothing) {
    font.begin();
    EXPECT_EQ(font.drawText(nullptr, 100, 50, white, 3, 100), 0);
    EXPECT_EQ(font.drawText(u"", 100, 50, white, 1, 100), 0);
    std::u16string overlong(1025, u'a');
    EXPECT_EQ(font.drawText(overlong.c_str(), 100, 50, white, 1, 100000), 0);
    EXPECT_EQ(font.getQueuedGlyphs(), 0);
    std::u16string longest(1024, u'a');
    EXPECT_EQ(font.drawText(longest.c_str(), 0, 50, white, 1, 100000), 1024 * 6);
    EXPECT_EQ(font.getQueuedGlyphs(), 1024);
    EXPECT_EQ(font.measureText(nullptr, 5, 6, 1.0f).right, 5);
}

TEST_F(TextLayoutTest, BeginAndEndPairUp) {
    EXPECT_FALSE(font.end());
    EXPECT_TRUE(font.begin());
    EXPECT_FALSE(font.begin());
    EXPECT_TRUE(font.end());
    EXPECT_FALSE(font.end());
    // Text drawn with no batch open is sent at once; a batch the caller opened stays open.
    font.drawText(u"ab", 0, 0, white, 1, 100);
    EXPECT_EQ(font.queuedVertices(), nullptr);
    font.begin();
    font.drawText(u"ab", 0, 0, white, 1, 100);
    font.drawText(u"cde", 0, 20, white, 1, 100);
    EXPECT_EQ(font.getQueuedGlyphs(), 5);
    EXPECT_EQ(fonts::describe(font, 2), "0,20 6,20 12,20");
}

TEST_F(TextLayoutTest, AFullBatchIsSentBeforeTextThatWouldOverflowIt) {
    beginFrame(black);
    font.begin();
    std::u16string thousand(1000, u'a');
    font.drawText(thousand.c_str(), 0, 0, white, 1, 100000);
    ASSERT_EQ(font.getQueuedGlyphs(), 1000);
    EXPECT_EQ(platform::testing::readBackBuffer().at(2, 2), black);

    std::u16string thirty(30, u'b');
    EXPECT_EQ(font.drawText(thirty.c_str(), 0, 100, white, 1, 100000), 180);
    EXPECT_EQ(font.getQueuedGlyphs(), 30);
    EXPECT_EQ(fonts::describe(font).substr(0, 15), "0,100 6,100 12,");
    platform::testing::Picture sent = platform::testing::readBackBuffer();
    EXPECT_EQ(sent.at(2, 2), white);      // the thousand queued glyphs went first
    EXPECT_EQ(sent.at(2, 102), black);    // the thirty wait in the fresh batch
    font.end();
    EXPECT_EQ(platform::testing::readBackBuffer().at(2, 102), white);
}

TEST_F(TextLayoutTest, GlyphsLandTexelForPixel) {
    beginFrame(black);
    font.drawText(u"ab", 10, 20, 0xFFFF0000, 1, 100);
    platform::testing::Picture picture = platform::testing::readBackBuffer();
    // 'a' covers x 10 to 15 and 'b' 16 to 21, rows 20 to 29, in the text's colour.
    EXPECT_EQ(picture.at(10, 20), 0xFFFF0000);
    EXPECT_EQ(picture.at(15, 29), 0xFFFF0000);
    EXPECT_EQ(picture.at(21, 29), 0xFFFF0000);
    EXPECT_EQ(picture.at(9, 20), black);
    EXPECT_EQ(picture.at(22, 20), black);
    EXPECT_EQ(picture.at(10, 19), black);
    EXPECT_EQ(picture.at(10, 30), black);
}

}  // namespace
