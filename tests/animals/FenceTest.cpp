// Fence pieces: their picture, place, layer and strength, and wearing them down.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/animals/PastureFixture.h"

namespace {

// Strength follows the material alone and size the direction alone, so the four cases cross both
// flags.
TEST_F(PastureTest, APieceIsNamedAfterItsPictureAndLiesOnLayer3WithItsKindsStrength) {
    struct Case {
        bool vertical;
        bool metal;
        const char* image;
        int width, height, strength;
    };
    const Case cases[] = {
        {false, false, "images\\fenceHorizontal.png", 96, 24, 30000},
        {false, true, "images\\fenceHorizontal_metal.png", 96, 24, 50000},
        {true, false, "images\\fenceVertical.png", 16, 88, 30000},
        {true, true, "images\\fenceVertical_metal.png", 16, 88, 50000},
    };
    for (const Case& c : cases) {
        Fence* fence = addFence(120, 210, c.vertical, c.metal);
        EXPECT_STREQ(fence->sprite->getName(), c.image);
        EXPECT_EQ(fence->getX(), 120);
        EXPECT_EQ(fence->getY(), 210);
        EXPECT_EQ(fence->getWidth(), c.width);
        EXPECT_EQ(fence->getHeight(), c.height);
        EXPECT_EQ(fence->sprite->getLayer(), 3);
        EXPECT_EQ(fence->isMetal(), c.metal);
        // What damage() returns is the strength left, and it does not stop at zero: a piece of
        // 30000 less 29999 gives 1, one more gives 0, and 5 more give -5.
        EXPECT_EQ(fence->damage(c.strength - 1), 1) << c.image;
        EXPECT_EQ(fence->damage(1), 0);
        EXPECT_EQ(fence->damage(5), -5);
    }
    // The first piece still stands at (120, 210); both coordinates change, so a move that missed
    // either one would show.
    fences.front()->setPosition(300, 310);
    EXPECT_EQ(fences.front()->getX(), 300);
    EXPECT_EQ(fences.front()->getY(), 310);
}

}  // namespace
