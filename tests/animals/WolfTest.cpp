// Wolves: lurking along the edges, choosing a stray sheep, the chase through fences, the catch,
// fleeing from the dog or for good, and the headings that follow their steps.
#include <gtest/gtest.h>

#include "tests/animals/PastureFixture.h"

namespace {

class WolfTest : public PastureTest {
protected:
    // One tick of a lurking wolf draws at most a turn and then the give-up chance.
    bool tick(Wolf* wolf) { return wolf->tick(sheep, fences, dog, &carried); }
};

TEST_F(WolfTest, AStraySheepNearerThan400PixelsIsHunted) {
    struct Case {
        float sheepY;
        bool hunted;
    };
    // The wolf lurks at the bottom at (500, 700).
    const Case cases[] = {{301, true}, {300.5f, true}, {300, false}};
    for (const Case& c : cases) {
        Sheep* prey = addSheep(500, c.sheepY);
        Wolf* wolf = addWolf(500, 700, Animal::left);
        if (!c.hunted)
            script({never});  // the give-up chance of a lurking wolf
        EXPECT_FALSE(tick(wolf));
        EXPECT_TRUE(noneLeft());
        EXPECT_FLOAT_EQ(Access::speed(*wolf), c.hunted ? Wolf::huntingSpeed : Wolf::lurkingSpeed) << c.sheepY;
        EXPECT_FLOAT_EQ(wolf->getY(), c.hunted ? 697 : 700) << c.sheepY;
        EXPECT_FLOAT_EQ(wolf->getX(), c.hunted ? 500 : 499) << c.sheepY;
        removeSheep(prey);
    }
}

TEST_F(WolfTest, TheNearestStrayIsChosenNeverAFlockedOrCarriedOne) {
    // The wolf at (500, 700); a flocked pair straight above it, a carried sheep nearer still,
    // and a stray to the left that is farther than all of them.
    Wolf* wolf = addWolf(500, 700);
    addSheep(500, 600);
    addSheep(560, 600);
    Sheep* onRope = addSheep(520, 650);
    addSheep(200, 700);
    carried = onRope;
    tick(wolf);
    EXPECT_FLOAT_EQ(wolf->getX(), 497);  // left, toward the stray
    EXPECT_FLOAT_EQ(wolf->getY(), 700);
    carried = nullptr;
}

TEST_F(WolfTest, ADogNearerThan180PixelsScaresAHuntingWolfBeforeItMoves) {
    struct Case {
        float dogX;
        bool scared;
    };
    const Case cases[] = {{679, true}, {680, false}};
    for (const Case& c : cases) {
        Sheep* prey = addSheep(300, 700);
        Wolf* wolf = addWolf(500, 700);
        addDog(c.dogX, 700, 0, 0);
        EXPECT_FALSE(tick(wolf));
        EXPECT_EQ(Access::fleeing(*wolf), c.scared) << c.dogX;
        EXPECT_FLOAT_EQ(wolf->getX(), c.scared ? 500 : 497) << c.dogX;
        if (c.scared) {
            EXPECT_EQ(Access::direction(*wolf), Animal::left);  // away from the dog on its right
        }
        delete dog;
        dog = nullptr;
        removeSheep(prey);
    }
}

TEST_F(WolfTest, ADogNearALurkingWolfSendsItAwayAfterItsLastStep) {
    Wolf* wolf = addWolf(500, 40, Animal::down);
    addDog(600, 40, 0, 0);
    script({never});
    tick(wolf);
    EXPECT_TRUE(Access::fleeing(*wolf));
    EXPECT_EQ(Access::direction(*wolf), Animal::left);
    EXPECT_FLOAT_EQ(wolf->getX(), 499);
}

TEST_F(WolfTest, AWolfCatchesASheepWithin15PixelsAcrossAnd5Along) {
    struct Case {
        float dx, dy;  // the wolf's centre from the sheep's after its step
        bool caught;
    };
    // The chase takes 3 pixels straight toward the sheep first, so the wolf starts 3 pixels farther.
    const Case cases[] = {{14, 0, true}, {15, 0, false}, {-14, 0, true}, {0, -4, true}, {0, -5, false}, {0, 4, true}};
    for (const Case& c : cases) {
        Sheep* prey = addSheep(500, 500);
        const float startX = c.dx > 0 ? c.dx + 3 : c.dx < 0 ? c.dx - 3 : 0;
        const float startY = c.dy > 0 ? c.dy + 3 : c.dy < 0 ? c.dy - 3 : 0;
        Wolf* wolf = addWolf(500 + startX, 500 + startY);
        const bool ate = tick(wolf);
        EXPECT_EQ(ate, c.caught) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(wolf->getX(), 500 + c.dx);
        EXPECT_FLOAT_EQ(wolf->getY(), 500 + c.dy);
        EXPECT_EQ(hasSheep(prey), !c.caught);
        EXPECT_EQ(Access::fleeing(*wolf), c.caught);
        if (c.caught) {
            EXPECT_EQ(wolf->getSprite()->getAnimationIndex(), Wolf::eatingAnimation);
        } else {
            removeSheep(prey);
        }
        wolves.remove(wolf);
        delete wolf;
    }
}

TEST_F(WolfTest, AnEatingWolfWaitsForItsMealThenRunsOff) {
    Sheep* prey = addSheep(500, 500);
    Wolf* wolf = addWolf(517, 500);
    ASSERT_TRUE(tick(wolf));
    EXPECT_FALSE(hasSheep(prey));
    tick(wolf);  // eating: no draw, no step
    EXPECT_FLOAT_EQ(wolf->getX(), 514);
    for (int step = 0; step < 40; ++step)  // four frames of ten steps
        engine->incrementAnimations();
    ASSERT_TRUE(wolf->getSprite()->isAnimationFinished());
    tick(wolf);
    EXPECT_FLOAT_EQ(wolf->getX(), 517);  // away from the middle of the screen at hunting speed
    EXPECT_FLOAT_EQ(wolf->getY(), 503);
    EXPECT_NE(wolf->getSprite()->getAnimationIndex(), Wolf::eatingAnimation);
}

TEST_F(WolfTest, AChasingWolfStopsHalfItsWidthRightOfItsPrey) {
    Sheep* prey = addSheep(500, 500);
    Wolf* wolf = addWolf(533, 501);  // 64 wide: the stop point is 32 to the right
    tick(wolf);
    EXPECT_FLOAT_EQ(wolf->getX(), 533);
    EXPECT_TRUE(hasSheep(prey));
    EXPECT_FLOAT_EQ(Access::speed(*wolf), Wolf::huntingSpeed);
}

// The wolf stands still while it is less than 3 whole pixels from the stop point on both axes.
TEST_F(WolfTest, AChasingWolfStopsWithinThreePixelsOfTheStopPoint) {
    struct Case {
        float dx, dy;  // the wolf's centre from the stop point, (532, 500)
        bool stays;
    };
    const Case cases[] = {{2.9f, 0, true},   {3, 0, false},   {-2.9f, 0, true}, {-3, 0, false},
                          {0, 2.9f, true},   {0, 3, false},   {0, -2.9f, true}, {0, -3, false}};
    for (const Case& c : cases) {
        Sheep* prey = addSheep(500, 500);
        Wolf* wolf = addWolf(532 + c.dx, 500 + c.dy);
        tick(wolf);
        const bool stayed = wolf->getX() == 532 + c.dx && wolf->getY() == 500 + c.dy;
        EXPECT_EQ(stayed, c.stays) << c.dx << "," << c.dy;
        removeSheep(prey);
        wolves.remove(wolf);
        delete wolf;
    }
}

// The heading, and with it the running picture, follows the wolf's own steps: a hunting wolf
// weighs each step twice, so one diagonal step turns it; a fleeing one weighs it once a step.
TEST_F(WolfTest, TheRunningPictureTurnsWithTheRun) {
    struct Case {
        const char* name;
        bool fleeing;
        std::vector<int> headings;  // after each tick
    };
    // From (500, 500), heading left: a stray sheep up and to the right, or flight toward the
    // bottom-left corner.
    const Case cases[] = {
        {"hunting", false, {Animal::upRight}},
        {"fleeing", true, {Animal::left, Animal::downLeft}},
    };
    for (const Case& c : cases) {
        Sheep* prey = c.fleeing ? nullptr : addSheep(700, 300);
        Wolf* wolf = addWolf(500, 500, Animal::left);
        Access::fleeing(*wolf) = c.fleeing;
        for (std::size_t i = 0; i < c.headings.size(); ++i) {
            tick(wolf);
            EXPECT_EQ(Access::direction(*wolf), c.headings[i]) << c.name << " tick " << i;
            EXPECT_EQ(wolf->getSprite()->getAnimationIndex(), c.headings[i]) << c.name << " tick " << i;
        }
        if (prey)
            removeSheep(prey);
        wolves.remove(wolf);
        delete wolf;
    }
}

TEST_F(WolfTest, AChasingWolfBreaksEveryFenceItStandsOnAndTurnsBackAtOneItRunsInto) {
    addSheep(200, 700);
    Wolf* wolf = addWolf(500, 700);  // sprite from (468, 678) to (532, 722)
    addFence(520, 690, true);
    addFence(450, 700);
    wolf->tick(sheep, fences, nullptr, &carried);
    EXPECT_TRUE(fences.empty());
    EXPECT_FLOAT_EQ(wolf->getX(), 497);
    EXPECT_FALSE(Access::fleeing(*wolf));

    addFence(448, 650, true);  // ends a pixel short of the wolf, within its next step
    wolf->tick(sheep, fences, nullptr, &carried);
    EXPECT_EQ(fences.size(), 1u);
    EXPECT_FLOAT_EQ(wolf->getX(), 497);
    EXPECT_TRUE(Access::fleeing(*wolf));
}

TEST_F(WolfTest, AFleeingWolfRunsForTheNearestCornerBreakingOnePieceAStep) {
    struct Case {
        float x, y;
        float expectedX, expectedY;
    };
    const Case cases[] = {{300, 200, 299, 199}, {700, 200, 701, 199}, {512, 384, 513, 385}, {-5, 900, -6, 901}};
    for (const Case& c : cases) {
        Wolf* wolf = addWolf(c.x, c.y);
        Access::fleeing(*wolf) = true;
        tick(wolf);
        EXPECT_FLOAT_EQ(wolf->getX(), c.expectedX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(wolf->getY(), c.expectedY) << c.x << "," << c.y;
        EXPECT_EQ(Access::facingRight(*wolf), c.expectedX > c.x);
    }
    Wolf* wolf = addWolf(300, 300);
    Access::fleeing(*wolf) = true;
    Fence* first = addFence(270, 290);
    addFence(290, 300, true);
    tick(wolf);
    ASSERT_EQ(fences.size(), 1u);
    EXPECT_NE(fences.front(), first);
    tick(wolf);
    EXPECT_TRUE(fences.empty());
}

TEST_F(WolfTest, ALurkingWolfGivesUpWithAChanceOf1In500) {
    for (bool givesUp : {true, false}) {
        Wolf* wolf = addWolf(500, 700);
        script({givesUp ? below(Wolf::giveUpChance) : atLeast(Wolf::giveUpChance)});
        tick(wolf);
        EXPECT_TRUE(noneLeft());
        EXPECT_EQ(Access::fleeing(*wolf), givesUp);
    }
}

TEST_F(WolfTest, TheTopStripHidesTheWolfBehindTheScenery) {
    struct Case {
        float y;
        int layer;
        int animation;
    };
    // Heading left (7) along the strip.
    const Case cases[] = {{40, -1, Wolf::topStripAnimation}, {74.5f, -1, Wolf::topStripAnimation},
                          {75, 10, Wolf::topStripAnimation}, {700, 10, Animal::left}};
    for (const Case& c : cases) {
        Wolf* wolf = addWolf(500, c.y);
        script({never});
        tick(wolf);
        EXPECT_EQ(wolf->getSprite()->getLayer(), c.layer) << c.y;
        EXPECT_EQ(wolf->getSprite()->getAnimationIndex(), c.animation) << c.y;
    }
}

TEST_F(WolfTest, ALurkingWolfAtTheTopNeverWandersDownTo75) {
    Wolf* wolf = addWolf(300, 70, Animal::down);
    for (int step = 0; step < 200; ++step) {
        // Turns come often; every one picks the side by the step number.
        if (Access::steps(*wolf) >= Animal::straightSteps)
            script({below(Animal::turnChance), step % 3 == 0 ? never : 0, never});
        else
            script({never});
        tick(wolf);
        ASSERT_LT(wolf->getY(), 75) << step;
    }
    EXPECT_FALSE(Access::fleeing(*wolf));
}

TEST_F(WolfTest, HeadingsFollowTheStepsAfterTheCounterAgrees) {
    // Steps as (dx, dy) in whole pixels; the heading after each.
    struct Case {
        std::vector<std::pair<int, int>> steps;
        std::vector<int> headings;
    };
    const int start = Animal::left;
    const Case cases[] = {
        // From counter 0 a diagonal changes the heading on the second step...
        {{{1, -1}, {1, -1}}, {start, Animal::upRight}},
        // ...and after that a straight heading on the third.
        {{{1, 1}, {1, 1}, {0, 1}, {0, 1}, {0, 1}}, {start, Animal::downRight, Animal::downRight, Animal::downRight, Animal::down}},
        // Straight first: counter 0 goes to 1, the second step sets it.
        {{{-1, 0}, {-1, 0}, {0, -1}}, {start, Animal::left, Animal::up}},
        {{{-1, -1}, {-1, -1}, {-1, 1}, {0, 0}}, {start, Animal::upLeft, Animal::downLeft, Animal::downLeft}},
    };
    for (const Case& c : cases) {
        Wolf* wolf = addWolf(500, 500);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const int oldX = static_cast<int>(wolf->getX());
            const int oldY = static_cast<int>(wolf->getY());
            wolf->setPosition(wolf->getX() + c.steps[i].first, wolf->getY() + c.steps[i].second);
            wolf->updateHeading(oldX, oldY);
            EXPECT_EQ(Access::direction(*wolf), c.headings[i]) << "step " << i;
        }
    }
}

}  // namespace
