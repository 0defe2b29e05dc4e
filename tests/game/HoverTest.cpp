// Which animal is under the pointer, and the rope that carries it.
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "tests/harness/GameHarness.h"

namespace {

class HoverTest : public GameTest {
protected:
    void SetUp() override {
        start();
        startPlaying();
    }
};

// Of two animals under the pointer the one whose picture's corner is nearer wins; on a tie
// the earlier in the scan (pigs, sheep, wolves, the dog, each in list order).
TEST_F(HoverTest, TheNearestAnimalUnderThePointerIsFound) {
    Sheep* first = placeSheep(400, 300);
    Sheep* second = placeSheep(410, 300);
    moveTo(412, 300);
    EXPECT_EQ(app().findAnimalUnderCursor(), second);
    second->setPosition(400.0f, 300.0f);
    EXPECT_EQ(app().findAnimalUnderCursor(), first);
    Pig* pig = placePig(400, 300);
    pig->getSprite()->setPosition(first->getSprite()->getX(), first->getSprite()->getY());
    EXPECT_EQ(app().findAnimalUnderCursor(), pig);
    moveTo(700, 500);
    EXPECT_EQ(app().findAnimalUnderCursor(), nullptr);
}

// With the shears, the cleaver or the rope in hand, an animal the tool touches counts too.
TEST_F(HoverTest, ATouchingToolFindsAnAnimalBesideThePointer) {
    Sheep* sheep = placeSheep(400, 300);
    Sprite* picture = sheep->getSprite();
    int x = picture->getX() + picture->getWidth() + 15;
    moveTo(x, 300);
    EXPECT_EQ(app().findAnimalUnderCursor(), nullptr);
    for (int mode : {modeShears, modeCleaver, modeRope}) {
        selectTool(mode);
        moveTo(x, 300);
        EXPECT_EQ(app().findAnimalUnderCursor(), sheep) << "mode " << mode;
    }
}

TEST_F(HoverTest, TheCarriedAnimalIsAlwaysTheOneUnderThePointer) {
    Sheep* sheep = placeSheep(400, 300);
    app().carriedAnimal = sheep;
    moveTo(700, 500);
    EXPECT_EQ(app().findAnimalUnderCursor(), sheep);
}

// The rope takes the animal under it; it then follows the pointer until it is put down on
// the pasture, where the rope is back in hand.
TEST_F(HoverTest, TheRopeCarriesAnAnimalAndPutsItDown) {
    Sheep* sheep = placeSheep(400, 300);
    selectTool(modeRope);
    moveTo(400, 300);
    ASSERT_EQ(app().hoveredAnimal, sheep);
    press();
    release();
    EXPECT_EQ(app().carriedAnimal, sheep);
    EXPECT_EQ(app().carriedKind, 0);
    EXPECT_EQ(app().mode, modeCarrying);
    EXPECT_FALSE(app().ropeCursor->isVisible());
    moveTo(600, 450);
    EXPECT_EQ(sheep->getX(), 600.0f);
    EXPECT_EQ(sheep->getY(), 450.0f);
    press();
    release();
    EXPECT_EQ(app().carriedAnimal, nullptr);
    EXPECT_EQ(app().mode, modeRope);
}

TEST_F(HoverTest, ACarriedAnimalIsNotPutDownOffThePasture) {
    Pig* pig = placePig(400, 300);
    selectTool(modeRope);
    moveTo(400, 300);
    press();
    release();
    ASSERT_EQ(app().carriedAnimal, pig);
    EXPECT_EQ(app().carriedKind, 1);
    moveTo(50, 100);
    press();
    EXPECT_EQ(app().carriedAnimal, pig);
    EXPECT_EQ(app().mode, modeCarrying);
    EXPECT_TRUE(app().cursorMarkedInvalid);
    EXPECT_TRUE(shows(pig->getSprite(), "images\\x.png"));
    release();
}

}  // namespace
