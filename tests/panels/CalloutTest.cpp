// The speech bubble: three pictures stacked to the wanted height, the label indented past the
// pointer, and the one-line variant that keeps its looks.
#include <string>

#include <gtest/gtest.h>

#include "game/panels/Callout.h"
#include "tests/panels/PanelFixture.h"
#include "tests/panels/PanelProbe.h"

namespace {

using P = PanelProbe;

class CalloutTest : public PanelTest {
protected:
    // Tops and bottoms 20 pixels high; pictures with a pointer are wider than those without.
    // The right pointer shares its middle and bottom with the bubble without a pointer.
    CalloutTest() {
        writeImage("images/callout/callout_top_left.png", 305, 20, 0xFFFF0000);
        writeImage("images/callout/callout_middle_left.png", 305, 1, 0xFF00FF00);
        writeImage("images/callout/callout_bottom_left.png", 305, 20, 0xFF0000FF);
        writeImage("images/callout/callout_top_right.png", 305, 20, 0xFFFF0000);
        writeImage("images/callout/callout_top_none.png", 250, 20, 0xFFFF0000);
        writeImage("images/callout/callout_middle_right.png", 250, 1, 0xFF00FF00);
        writeImage("images/callout/callout_bottom_right.png", 250, 20, 0xFF0000FF);
    }

    static std::string place(const Sprite* sprite) {
        return std::to_string(sprite->getX()) + "," + std::to_string(sprite->getY());
    }
    static std::string place(const TextSprite* label) {
        return std::to_string(label->getX()) + "," + std::to_string(label->getY());
    }
};

TEST_F(CalloutTest, PiecesFillTheHeightAndTheLabelClearsThePointer) {
    Callout bubble(engine.get(), bodyFont(), u"Hello", false);
    EXPECT_EQ(place(P::top(bubble)), "0,0");
    bubble.setPosition(100, 200);
    bubble.setHeight(100);

    EXPECT_EQ(place(P::top(bubble)), "100,200");
    EXPECT_EQ(place(P::middle(bubble)), "100,220");
    EXPECT_FLOAT_EQ(P::middle(bubble)->getScaleY(), 60.0f);
    EXPECT_EQ(place(P::bottom(bubble)), "100,280");
    EXPECT_EQ(place(P::label(bubble)), "110,205");
    EXPECT_EQ(P::top(bubble)->getWidth(), 250);
    for (Sprite* piece : {P::top(bubble), P::middle(bubble), P::bottom(bubble)})
        EXPECT_EQ(piece->getLayer(), 1200);

    struct Case {
        int side;
        int topWidth;
        int bottomWidth;
        const char* label;
    };
    // A side outside 0..2 is kept but brings no pictures of its own.
    for (Case c : {Case{Callout::pointerLeft, 305, 305, "165,205"}, Case{Callout::pointerRight, 305, 250, "110,205"},
                   Case{Callout::pointerNone, 250, 250, "110,205"}, Case{5, 250, 250, "110,205"}}) {
        SCOPED_TRACE(c.side);
        bubble.setPointerSide(c.side);
        EXPECT_EQ(P::pointerSide(bubble), c.side);
        EXPECT_EQ(P::top(bubble)->getWidth(), c.topWidth);
        EXPECT_EQ(P::bottom(bubble)->getWidth(), c.bottomWidth);
        EXPECT_EQ(place(P::label(bubble)), c.label);
        EXPECT_EQ(place(P::bottom(bubble)), "100,280");
    }

    // A new height keeps the place: only the middle's stretch and the bottom move.
    bubble.setHeight(150);
    EXPECT_EQ(place(P::top(bubble)), "100,200");
    EXPECT_FLOAT_EQ(P::middle(bubble)->getScaleY(), 110.0f);
    EXPECT_EQ(place(P::bottom(bubble)), "100,330");
    EXPECT_EQ(bubble.getX(), 100);
    EXPECT_EQ(bubble.getY(), 200);
    EXPECT_EQ(bubble.getHeight(), 150);
}

TEST_F(CalloutTest, OneLineBubbleKeepsItsLookAndHoldsAnyText) {
    Callout bubble(engine.get(), bodyFont(), u"", true);
    bubble.setPosition(898, 257);
    bubble.setHeight(43);
    EXPECT_EQ(place(P::top(bubble)), "898,257");
    EXPECT_EQ(place(P::label(bubble)), "908,253");
    EXPECT_EQ(P::top(bubble)->getLayer(), 1200);
    EXPECT_EQ(P::middle(bubble)->getLayer(), 0);
    EXPECT_EQ(P::bottom(bubble)->getLayer(), 0);

    bubble.setPointerSide(Callout::pointerLeft);
    EXPECT_EQ(P::pointerSide(bubble), Callout::pointerNone);
    EXPECT_EQ(P::top(bubble)->getWidth(), 126);
    EXPECT_EQ(place(P::label(bubble)), "908,253");

    for (std::size_t length : {300u, 301u, 700u}) {
        std::u16string text(length, u'w');
        bubble.setText(text.c_str());
        EXPECT_EQ(P::text(bubble), text);
    }

    bubble.hide();
    EXPECT_FALSE(P::top(bubble)->isVisible());
    EXPECT_FALSE(P::label(bubble)->isVisible());
    bubble.show();
    EXPECT_TRUE(P::isShown(bubble));
    bubble.destroy();
}

}  // namespace
