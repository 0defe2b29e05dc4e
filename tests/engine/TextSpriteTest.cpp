// A text sprite: its owner's text with a one-pixel drop shadow, queued in its font's batch.
#include <string>

#include <gtest/gtest.h>

#include "engine/BitmapFont.h"
#include "engine/TextSprite.h"
#include "platform/testing.h"
#include "tests/engine/FontFixtures.h"
#include "tests/support/GraphicsFixture.h"

namespace {

constexpr DWORD grey = 0xFF808080;
constexpr DWORD black = 0xFF000000;
constexpr DWORD red = 0xFFFF0000;

// The letters used here advance six pixels each, so a text of n letters ends n * 6 past its start:
// "abcdef" from x 0 ends at 36.
class TextSpriteTest : public HeadlessGraphicsTest {
protected:
    TextSpriteTest() : font(graphics.getDirect3D(), graphics.getDevice()) {
        fonts::writeSheet("body.png", 16, fonts::usualWidths());
        scratch.write("body.dat", fonts::bytesOf(fonts::usualWidths()));
        font.load(BitmapFont::glyphSheet, "body.png");
        font.load(BitmapFont::glyphWidthTable, "body.dat");
        font.load(BitmapFont::characterIndexFile, "body.idx");
    }

    // Draws the sprite into a fresh batch and leaves it open for inspection.
    void queue(TextSprite& sprite) {
        // Closes the batch an earlier call left open, so that the glyph count and vertices
        // inspected afterwards belong to this draw alone.
        font.end();
        font.begin();
        sprite.draw();
    }

    BitmapFont font;
};

TEST_F(TextSpriteTest, TheShadowIsOpaqueAndBlackUnlessTheTextIsOpaqueBlack) {
    struct Case {
        DWORD colour;
        DWORD shadow;
    };
    std::u16string text = u"ab";
    // The first two colours differ in alpha only, so the choice of shadow has to look at the whole
    // colour, not just its RGB part.
    for (Case c : {Case{black, 0xFFFFFFFF}, Case{0x80000000, black}, Case{0x80FF0000, black}, Case{red, black}}) {
        SCOPED_TRACE(c.colour);
        TextSprite sprite(&text, &font, 100, 50, c.colour, 200);
        queue(sprite);
        // The shadow's glyphs come first, one pixel left and down, so the text covers them.
        ASSERT_EQ(font.getQueuedGlyphs(), 4);
        EXPECT_EQ(fonts::describe(font), "99,51 105,51 100,50 106,50");
        EXPECT_EQ(font.queuedVertices()[0].colour, c.shadow);
        // A glyph takes four vertices: the two shadow glyphs fill 0 to 7, and the text starts at
        // 8.
        EXPECT_EQ(font.queuedVertices()[8].colour, c.colour);
        EXPECT_EQ(sprite.getEndX(), 112);
    }
}

TEST_F(TextSpriteTest, RightAlignedTextEndsAtTheWrapWidthAndItsShadowAPixelLeft) {
    std::u16string text = u"abcd";
    TextSprite sprite(&text, &font, 100, 50, red, 200);
    sprite.alignRight();
    queue(sprite);
    EXPECT_EQ(sprite.getEndX(), 300);
    // Vertex 3 of a glyph lies on its right edge. Glyph 3 is the shadow's last and glyph 7 the
    // text's, which ends at 100 + 200 = 300. Direct3D 9 puts pixel centres on whole coordinates,
    // hence the half pixel.
    EXPECT_FLOAT_EQ(font.queuedVertices()[4 * 3 + 3].x, 299 - 0.5f);
    EXPECT_FLOAT_EQ(font.queuedVertices()[4 * 7 + 3].x, 300 - 0.5f);

    sprite.alignCenter();
    queue(sprite);
    // Centring is about x itself, not within the wrap width: 24 pixels around 100 run from 88 to
    // 112.
    EXPECT_EQ(sprite.getEndX(), 112);
}

TEST_F(TextSpriteTest, TheOwnersTextIsReadAtEveryDraw) {
    std::u16string text = u"ab";
    TextSprite sprite(&text, &font, 0, 0, red, 500);
    text = u"abcdef";
    queue(sprite);
    // Six letters from x 0; the "ab" the sprite was built with would have ended at 12.
    EXPECT_EQ(sprite.getEndX(), 36);
    // setText writes the owner's string, however long the new text is.
    std::u16string longer(700, u'x');
    sprite.setText(longer.c_str());
    EXPECT_EQ(text, longer);
    queue(sprite);
    EXPECT_EQ(font.getQueuedGlyphs(), 700);  // the shadow's 700 were sent to make room
}

TEST_F(TextSpriteTest, HiddenEmptyAndNullTextsQueueNothing) {
    std::u16string text = u"abc";
    TextSprite sprite(&text, &font, 0, 0, red, 500);
    queue(sprite);
    ASSERT_EQ(sprite.getEndX(), 18);

    sprite.hide();
    queue(sprite);
    EXPECT_EQ(font.getQueuedGlyphs(), 0);
    // A hidden sprite's draw leaves the end of the last visible draw, 3 * 6 = 18, as it was.
    EXPECT_EQ(sprite.getEndX(), 18);

    sprite.show();
    text.clear();
    queue(sprite);
    EXPECT_EQ(font.getQueuedGlyphs(), 0);
    // An empty text that is visible does update the end, which falls back to the sprite's own x.
    EXPECT_EQ(sprite.getEndX(), 0);

    TextSprite nothing(nullptr, &font, 0, 0, red, 500);
    // With no owner's string there is nowhere to write, so the call has to leave the null pointer
    // alone.
    nothing.setText(u"ignored");
    queue(nothing);
    EXPECT_EQ(font.getQueuedGlyphs(), 0);

    TextSprite fontless(&text, nullptr, 0, 0, red, 500);
    fontless.draw();
    // Fonts are compared by pointer, so null matches just the sprite that has none.
    EXPECT_TRUE(fontless.usesFont(nullptr));
    EXPECT_FALSE(sprite.usesFont(nullptr));
    EXPECT_TRUE(sprite.usesFont(&font));
}

TEST_F(TextSpriteTest, TheTextIsDrawnOverItsShadow) {
    beginFrame(grey);
    std::u16string text = u"a";
    TextSprite sprite(&text, &font, 10, 10, red, 500);
    sprite.draw();
    // Sends the queued glyphs to the back buffer, so it has to come before the read-back.
    font.end();
    platform::testing::Picture picture = platform::testing::readBackBuffer();
    // The text covers x 10 to 15, y 10 to 19; the shadow x 9 to 14, y 11 to 20.
    EXPECT_EQ(picture.at(10, 10), red);
    EXPECT_EQ(picture.at(14, 19), red);
    EXPECT_EQ(picture.at(9, 11), black);
    EXPECT_EQ(picture.at(14, 20), black);
    EXPECT_EQ(picture.at(9, 10), grey);
    EXPECT_EQ(picture.at(15, 20), grey);
}

}  // namespace
