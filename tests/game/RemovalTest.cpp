// An animal that leaves the game leaves no pointer behind: not hovered, not on the rope, not
// the dog, out of its list. The sanitizer build runs passes after each removal to prove it.
#include <gtest/gtest.h>

#include "game/animals/Dog.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/animals/Wolf.h"
#include "game/panels/Corral.h"
#include "tests/harness/GameHarness.h"
#include "tests/panels/PanelProbe.h"

namespace {

class RemovalTest : public GameTest {
protected:
    void SetUp() override {
        start();
        startPlaying();
    }

    // The corral opens and asks for this animal, the only one on the pasture.
    void corralWantsOnly(Animal* animal) {
        app().corral->open();
        ASSERT_EQ(animal->getName(), PanelProbe::request(*app().corral).getWantedName());
    }

    // Every timed step of the tick waits a minute, but the wolves' step when asked: the next pass
    // draws random numbers only for what the test does.
    void holdTimedSteps(bool wolvesDue) {
        const Tick now = GetTickCount();
        Application& a = app();
        for (Tick* timer : {&a.pigTimer, &a.sheepTimer, &a.wolfTimer, &a.dogTimer, &a.marketTimer, &a.dollarTimer,
                            &a.animationTimer, &a.flashTimer})
            *timer = now + 60000;
        if (wolvesDue)
            a.wolfTimer = now - 1;
    }
};

TEST_F(RemovalTest, ARemovedAnimalIsNeitherHoveredNorCarried) {
    Pig* pig = placePig(300, 300);
    Sheep* sheep = placeSheep(500, 300);
    app().hoveredAnimal = pig;
    app().carriedAnimal = pig;
    app().removeAnimal(pig);
    EXPECT_TRUE(app().pigs.empty());
    EXPECT_EQ(app().hoveredAnimal, nullptr);
    EXPECT_EQ(app().carriedAnimal, nullptr);
    ASSERT_EQ(app().sheep.size(), 1u);
    EXPECT_EQ(app().sheep.front(), sheep);
    advance(100);
}

TEST_F(RemovalTest, EachKindLeavesItsOwnList) {
    Sheep* sheep = placeSheep(300, 300);
    Wolf* wolf = placeWolf(400, 300);
    Dog* dog = placeDog(500, 300);
    app().hoveredAnimal = dog;
    app().removeAnimal(sheep);
    app().removeAnimal(wolf);
    app().removeAnimal(dog);
    EXPECT_TRUE(app().sheep.empty());
    EXPECT_TRUE(app().wolves.empty());
    EXPECT_EQ(app().dog, nullptr);
    EXPECT_EQ(app().hoveredAnimal, nullptr);
    advance(100);
}

TEST_F(RemovalTest, RemovingNothingChangesNothing) {
    placePig(300, 300);
    app().removeAnimal(nullptr);
    EXPECT_EQ(app().pigs.size(), 1u);
}

// The cleaver takes the hovered animal under it: it leaves every list and reference.
TEST_F(RemovalTest, TheCleaverLeavesNoPointerBehind) {
    Pig* pig = placePig(400, 300);
    selectTool(modeCleaver);
    moveTo(400, 300);
    ASSERT_EQ(app().hoveredAnimal, pig);
    press();
    release();
    EXPECT_TRUE(app().pigs.empty());
    EXPECT_EQ(app().hoveredAnimal, nullptr);
    EXPECT_TRUE(app().pigMeatAnimation->isVisible());
    advance(200);
}

// A wolf that catches a stray sheep takes it out of the game.
TEST_F(RemovalTest, AWolfsKillLeavesNoPointerBehind) {
    Sheep* sheep = placeSheep(400, 300);
    placeWolf(402, 300);
    moveTo(400, 300);
    ASSERT_EQ(app().hoveredAnimal, sheep);
    advance(25);
    EXPECT_TRUE(app().sheep.empty());
    // The pointer may now be over the wolf, but not over what it ate.
    EXPECT_NE(app().hoveredAnimal, static_cast<Animal*>(sheep));
    advance(200);
}

// The last animal gone while the corral asks for it: the corral looks for another once, with one
// draw of the kind, and finds none. The spare value must be left over.
TEST_F(RemovalTest, TheLastAnimalTakenCostsTheCorralOneDraw) {
    constexpr int spare = 12345;
    {
        SCOPED_TRACE("a wolf's kill");
        Sheep* sheep = placeSheep(400, 300);
        Wolf* wolf = placeWolf(402, 300);
        corralWantsOnly(sheep);
        holdTimedSteps(true);
        // The wolves' step draws for a new wolf (none comes), then the corral its kind.
        platform::testing::scriptRandom({32767, 0, spare});
        pass();
        EXPECT_EQ(platform::testing::scriptedRandomLeft(), 1u);
        platform::testing::unscriptRandom();
        EXPECT_TRUE(app().sheep.empty());
        EXPECT_TRUE(app().corral->isRequestDone());
        app().removeAnimal(wolf);
    }
    {
        SCOPED_TRACE("the cleaver");
        Pig* pig = placePig(400, 300);
        corralWantsOnly(pig);
        selectTool(modeCleaver);
        moveTo(400, 300);
        ASSERT_EQ(app().hoveredAnimal, pig);
        holdTimedSteps(false);
        platform::testing::scriptRandom({0, spare});
        press();
        EXPECT_EQ(platform::testing::scriptedRandomLeft(), 1u);
        platform::testing::unscriptRandom();
        EXPECT_TRUE(app().pigs.empty());
        release();
    }
    advance(200);
}

// A wolf beyond a corner of the screen has left the game; beyond one edge only, it has not.
TEST_F(RemovalTest, AWolfPastACornerIsGone) {
    Wolf* corner = placeWolf(-5, -5);
    Wolf* edge = placeWolf(-5, 300);
    app().hoveredAnimal = corner;
    wait(21);
    pass();
    ASSERT_EQ(app().wolves.size(), 1u);
    EXPECT_EQ(app().wolves.front(), edge);
    EXPECT_EQ(app().hoveredAnimal, nullptr);
    advance(100);
}

// Delivered to the corral, the wanted animal is paid for and gone.
TEST_F(RemovalTest, ADeliveryLeavesNoPointerBehind) {
    Pig* pig = placePig(400, 300);
    app().corral->open();
    selectTool(modeRope);
    moveTo(400, 300);
    press();
    release();
    ASSERT_EQ(app().carriedAnimal, pig);
    moveTo(960, 230);
    ASSERT_TRUE(app().corral->isWanted(pig));
    press();
    release();
    EXPECT_TRUE(app().pigs.empty());
    EXPECT_EQ(app().carriedAnimal, nullptr);
    EXPECT_EQ(app().hoveredAnimal, nullptr);
    EXPECT_EQ(app().mode, modeRope);
    // The reward is paid once, by its coin when it reaches the cash.
    EXPECT_EQ(app().cash, 400);
    EXPECT_EQ(app().dollars.size(), 1u);
    advance(5000);
    EXPECT_TRUE(app().dollars.empty());
    EXPECT_EQ(app().cash, 425);
}

TEST_F(RemovalTest, ClearingTheLevelLeavesNoPointerBehind) {
    Sheep* sheep = placeSheep(400, 300);
    placeDog(600, 300);
    app().hoveredAnimal = sheep;
    app().carriedAnimal = sheep;
    app().clearLevel();
    EXPECT_TRUE(app().sheep.empty());
    EXPECT_EQ(app().dog, nullptr);
    EXPECT_EQ(app().hoveredAnimal, nullptr);
    EXPECT_EQ(app().carriedAnimal, nullptr);
    advance(100);
}

}  // namespace
