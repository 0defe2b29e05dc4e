// Sheep: running from the dog, walking and grazing by chance, wool, mud, flocks and the halo.
#include <gtest/gtest.h>

#include "tests/animals/PastureFixture.h"

namespace {

// Adds sheepAt to the pasture fixture. A test places animals, scripts the random draws, makes one
// call and then checks the state. Where a test ends on noneLeft, the number of draws is part of
// what it fixes, so an extra or dropped draw in the sheep's code shows up here. In several tests a
// local named sheep hides the fixture's list of the same name.
class SheepTest : public PastureTest {
protected:
    // Grazing is started after the sheep has been added. Note the order of arguments: heading and
    // black come after grazing here, while addSheep takes them straight after the position.
    Sheep* sheepAt(float x, float y, bool grazing = false, int heading = Animal::left, bool black = false) {
        Sheep* animal = addSheep(x, y, heading, black);
        if (grazing)
            animal->startGrazing();
        return animal;
    }
};

// The limit is strict: a dog at 569 is 69 pixels away and starts the run, one at 570 is exactly 70
// away and does not. The black sheep stays even with the dog 10 pixels off.
TEST_F(SheepTest, ASheepRunsFromADogNearerThan70PixelsUnlessItIsBlack) {
    struct Case {
        float dogX;
        bool black;
        bool runs;
    };
    // The sheep grazes at (500, 400), the dog stands level to its right.
    const Case cases[] = {{569, false, true}, {570, false, false}, {510, true, false}};
    for (const Case& c : cases) {
        // The sheep starts out heading up, so the later check for left proves that the flight
        // turned it.
        Sheep* sheep = sheepAt(500, 400, true, Animal::up, c.black);
        addDog(c.dogX, 400, 0, 0);
        // r (no change to grazing), then the shuffle draw of a sheep that still grazes.
        script(c.runs ? std::vector<int>{never} : std::vector<int>{never, never});
        sheep->tick(fences, dog);
        // A fleeing sheep uses one draw and a sheep that stays uses two, so this also fails if a
        // fleeing sheep goes on to the shuffle.
        EXPECT_TRUE(noneLeft());
        EXPECT_EQ(Access::grazing(*sheep), !c.runs) << c.dogX;
        if (c.runs) {
            EXPECT_FLOAT_EQ(Access::speed(*sheep), Sheep::runningSpeed);
            EXPECT_EQ(Access::direction(*sheep), Animal::left);
            EXPECT_FLOAT_EQ(sheep->getX(), 500 - Sheep::runningSpeed);
        } else {
            EXPECT_FLOAT_EQ(Access::speed(*sheep), Sheep::walkingSpeed) << c.dogX;
            EXPECT_FLOAT_EQ(sheep->getX(), 500);
        }
        // Each case adds its own dog. Without the reset the fixture's pointer would go on naming a
        // deleted one.
        delete dog;
        dog = nullptr;
    }
}

// The running speed is set by hand and the dog stands 200 pixels away, well past the limit of 70.
// One tick brings a white sheep back to walking speed, while a black one still has its running
// speed afterwards.
TEST_F(SheepTest, ASheepThatFledSlowsDownOnceTheDogIsFarButABlackOneKeepsItsSpeed) {
    for (bool black : {false, true}) {
        Sheep* sheep = sheepAt(500, 400, false, Animal::left, black);
        Access::speed(*sheep) = Sheep::runningSpeed;
        addDog(700, 400, 0, 0);
        script({never});
        sheep->tick(fences, dog);
        EXPECT_FLOAT_EQ(Access::speed(*sheep), black ? Sheep::runningSpeed : Sheep::walkingSpeed);
        delete dog;
        dog = nullptr;
    }
}

// A walking sheep takes one draw and a grazing one takes two, the first for stopping and the
// second for the shuffle. The values sit just below or exactly at each chance, which pins the
// comparisons as strict.
TEST_F(SheepTest, WalkingAndGrazingFollowTheStepsChances) {
    struct Case {
        bool grazing;
        std::vector<int> draws;
        bool grazingAfter;
        bool stepped;
    };
    const Case cases[] = {
        {false, {below(Sheep::startGrazingChance)}, true, true},
        {false, {atLeast(Sheep::startGrazingChance)}, false, true},
        // Stopping, then a shuffle: the step alone, not a new start although r is below 0.04.
        {true, {below(Sheep::stopGrazingChance), below(Sheep::shuffleChance)}, false, true},
        {true, {below(Sheep::stopGrazingChance), atLeast(Sheep::shuffleChance)}, false, false},
        {true, {atLeast(Sheep::stopGrazingChance), below(Sheep::shuffleChance)}, true, true},
        {true, {atLeast(Sheep::stopGrazingChance), atLeast(Sheep::shuffleChance)}, true, false},
    };
    for (const Case& c : cases) {
        Sheep* sheep = sheepAt(500, 400, c.grazing);
        script(c.draws);
        sheep->tick(fences, nullptr);
        EXPECT_TRUE(noneLeft());
        EXPECT_EQ(Access::grazing(*sheep), c.grazingAfter) << c.draws[0];
        // The sheep heads left, so a half-pixel step takes it from 500 to 499.5.
        EXPECT_FLOAT_EQ(sheep->getX(), c.stepped ? 499.5f : 500) << c.draws[0];
    }
}

// Wool below 40 gives stage 1, 40 to 99 stage 2, and 100 or more stage 3; grazing adds 3. Facing
// right, the picture is 2 * stage - 1, so a grazing sheep with 100 wool has stage 6 and animation
// 11.
TEST_F(SheepTest, WoolAndGrazingSetTheStageAndItsAnimation) {
    struct Case {
        int wool;
        bool grazing;
        int stage;
    };
    const Case cases[] = {{0, false, 1}, {39, false, 1}, {39, true, 4}, {40, false, 2},
                          {99, false, 2}, {100, false, 3}, {100, true, 6}};
    for (const Case& c : cases) {
        Sheep* sheep = sheepAt(500, 400, c.grazing);
        Access::wool(*sheep) = c.wool;
        EXPECT_EQ(sheep->getStage(), c.stage) << c.wool;
        // The wool was written straight into the field, so setDirection is called to choose the
        // picture again.
        sheep->setDirection(Animal::right);
        EXPECT_EQ(sheep->getSprite()->getAnimationIndex(), 2 * c.stage - 1) << c.wool;
    }
}

// Facing left, the animation is one less than facing right: 2 * (stage - 1), which gives 0 for
// stage 1 and 6 for stage 4.
TEST_F(SheepTest, ShearingTakesAllTheWoolAndShowsTheSmallSheep) {
    for (bool grazing : {false, true}) {
        Sheep* sheep = sheepAt(500, 400, grazing);
        Access::wool(*sheep) = 120;
        sheep->shear();
        EXPECT_EQ(sheep->getWool(), 0);
        EXPECT_EQ(sheep->getStage(), grazing ? 4 : 1);
        EXPECT_EQ(sheep->getSprite()->getAnimationIndex(), grazing ? 6 : 0);
        sheep->resetWool();
        EXPECT_EQ(sheep->getWool(), Sheep::startWool);
    }
}

// A sheep's wool set back to what a new sheep has shows at once, though it does not move: under
// the tips dialog of the game the tutorial hands over, a woolly sheep does not stay woolly.
TEST_F(SheepTest, WoolSetBackShowsAtOnce) {
    for (bool grazing : {false, true}) {
        Sheep* sheep = sheepAt(500, 400, grazing);
        Access::wool(*sheep) = 120;
        sheep->setDirection(Animal::right);
        // Makes sure the woolly picture is up first (2 * 6 - 1 = 11, or 2 * 3 - 1 = 5); otherwise
        // the checks after the reset would prove nothing.
        ASSERT_EQ(sheep->getSprite()->getAnimationIndex(), grazing ? 11 : 5);
        sheep->resetWool();
        EXPECT_EQ(sheep->getSprite()->getAnimationIndex(), 2 * sheep->getStage() - 1) << grazing;
        EXPECT_LT(sheep->getStage(), grazing ? 6 : 3);
    }
}

// One draw decides both wool and mud: a draw below the mud chance also grows wool, and one exactly
// at it grows wool alone. Only when mud falls does a second draw pick the picture.
TEST_F(SheepTest, GrazingGrowsWoolAndRarelyLeavesMudFirstInTheList) {
    struct Case {
        bool black;
        std::vector<int> draws;
        int woolGrown;
        const char* puddle;  // null: none
    };
    const Case cases[] = {
        {false, {below(Sheep::woolChance)}, 1, nullptr},
        {false, {atLeast(Sheep::woolChance)}, 0, nullptr},
        {true, {below(Sheep::blackWoolChance)}, 1, nullptr},
        {true, {atLeast(Sheep::blackWoolChance)}, 0, nullptr},
        {false, {below(Sheep::mudChance), atLeast(0.66)}, 1, "images\\mud_3.png"},
        {false, {atLeast(Sheep::mudChance), 0}, 1, nullptr},  // the second draw is not asked for
    };
    for (const Case& c : cases) {
        Sheep* sheep = sheepAt(500, 400, true, Animal::left, c.black);
        // Lies far from the sheep, so it does not stop the grazing, and its place in the list
        // shows that new mud goes in front.
        Sprite* older = addPuddle(100, 600);
        script(c.draws);
        sheep->graze(engine.get(), mud);
        EXPECT_EQ(sheep->getWool(), Sheep::startWool + c.woolGrown) << c.draws[0];
        EXPECT_TRUE(Access::grazing(*sheep));
        if (c.puddle) {
            EXPECT_TRUE(noneLeft());
            ASSERT_EQ(mud.size(), 2u);
            // A second sprite made from the expected file; comparing textures tells which picture
            // the puddle got.
            Sprite* sample = engine->addSprite("sample", c.puddle, false, false);
            EXPECT_EQ(mud.front()->getTexture(), sample->getTexture());
            EXPECT_EQ(mud.front()->getX(), sheep->getSprite()->getX());
            EXPECT_EQ(mud.front()->getY(), sheep->getSprite()->getY());
            EXPECT_EQ(mud.front()->getLayer(), 1);
            EXPECT_EQ(mud.back(), older);
        } else {
            // Exactly one draw may be gone, so the case with two scripted draws must have one
            // left.
            EXPECT_EQ(platform::testing::scriptedRandomLeft(), c.draws.size() - 1);
            EXPECT_EQ(mud.size(), 1u);
        }
        // The list must be empty again, because the next case counts one or two puddles in it.
        for (Sprite* puddle : mud)
            engine->deleteSprite(puddle);
        mud.clear();
    }
}

TEST_F(SheepTest, AGrazingSheepOnMudStopsBeforeAnythingIsDrawn) {
    Sheep* sheep = sheepAt(500, 400, true);
    addPuddle(sheep->getSprite()->getX() + 50, sheep->getSprite()->getY() + 30);  // corners touch
    sheep->graze(engine.get(), mud);
    EXPECT_FALSE(Access::grazing(*sheep));
    EXPECT_EQ(sheep->getWool(), Sheep::startWool);
    sheep->graze(engine.get(), mud);  // a walking sheep neither grows wool nor draws
}

TEST_F(SheepTest, SheepNearerThan140PixelsMakeAFlockAndWearHalos) {
    struct Case {
        float gap;
        bool flocked;
    };
    const Case cases[] = {{139.9f, true}, {140, false}, {300, false}};
    for (const Case& c : cases) {
        Sheep* a = sheepAt(200, 400, false, Animal::right);
        Sheep* b = sheepAt(200 + c.gap, 400, false, Animal::left);
        // The halo's offset depends on this flag. The sheep at 200 gets its halo at 202, while the
        // one facing left at 339.9 gets 314.9, cut to 314.
        Access::facingRight(*a) = true;
        EXPECT_EQ(a->isFlocked(sheep), c.flocked) << c.gap;
        EXPECT_EQ(b->isFlocked(sheep), c.flocked) << c.gap;
        a->updateHalo(sheep);
        b->updateHalo(sheep);
        EXPECT_EQ(Access::halo(*a)->isVisible(), c.flocked);
        // The halo is drawn over its sheep.
        EXPECT_GT(Access::halo(*a)->getLayer(), a->getSprite()->getLayer());
        if (c.flocked) {
            EXPECT_EQ(Access::halo(*a)->getX(), 202);  // facing right: x + 2
            EXPECT_EQ(Access::halo(*b)->getX(), static_cast<int>(200 + c.gap - 25));
            EXPECT_EQ(Access::halo(*b)->getY(), 379);
        }
        // A sheep left over at 200 would flock with the next pair's first sheep and spoil the
        // cases with wide gaps.
        removeSheep(a);
        removeSheep(b);
    }
}

TEST_F(SheepTest, ALoneSheepIsNeverFlockedAndAHaloGoesWhenTheFlockDoes) {
    Sheep* lone = sheepAt(500, 400);
    EXPECT_FALSE(lone->isFlocked(sheep));
    Sheep* near = sheepAt(550, 400);
    lone->updateHalo(sheep);
    EXPECT_TRUE(Access::halo(*lone)->isVisible());
    // Now 300 pixels from the lone sheep. Its halo goes only with the next updateHalo.
    near->setPosition(800, 400);
    lone->updateHalo(sheep);
    EXPECT_FALSE(Access::halo(*lone)->isVisible());
    // A third sheep near only one of a pair flocks that one.
    Sheep* third = sheepAt(900, 400);
    // The third sheep is 100 pixels from the one at 800 but 400 from the lone one, so flocking
    // does not pass to the lone sheep.
    EXPECT_TRUE(third->isFlocked(sheep));
    EXPECT_FALSE(lone->isFlocked(sheep));
}

}  // namespace
