// What every animal shares: the random walk with its turns, bounds and fences, the headings and
// facing, turning away from a point, and where the sprite sits around the centre.
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Sample.h"
#include "game/animals/Distance.h"
#include "tests/animals/PastureFixture.h"

namespace {

TEST(DistanceTest, IsTheWholePartOfTheStraightLine) {
    struct Case {
        int x1, y1, x2, y2, expected;
    };
    // Results are cut, not rounded: (50, 50) lies 70.71 away and gives 70, (49, 49) lies 69.30
    // away and gives 69. Negative coordinates matter through the difference alone, so (-3, 0) to
    // (0, -4) is 5.
    const Case cases[] = {{0, 0, 3, 4, 5}, {0, 0, 1, 1, 1}, {10, 10, 10, 10, 0}, {-3, 0, 0, -4, 5}, {0, 0, 69, 0, 69},
                          {0, 0, 49, 49, 69}, {0, 0, 50, 50, 70}};
    for (const Case& c : cases)
        EXPECT_EQ(distance(c.x1, c.y1, c.x2, c.y2), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST_F(PastureTest, AFreshAnimalWalksSixStepsStraightAndMayTurnOnTheSeventh) {
    Sheep* sheep = addSheep(500, 400, Animal::right);
    for (int step = 1; step <= 6; ++step)
        EXPECT_FALSE(sheep->wander(fences, false, false)) << step;  // nothing scripted: no draw
    script({atLeast(Animal::turnChance)});
    EXPECT_FALSE(sheep->wander(fences, false, false));
    EXPECT_TRUE(noneLeft());
    EXPECT_FLOAT_EQ(sheep->getX(), 500 + 7 * Sheep::walkingSpeed);
    EXPECT_EQ(Access::direction(*sheep), Animal::right);
    // A declined turn leaves the count at 6 instead of restarting it, so the following step draws
    // again.
    EXPECT_EQ(Access::steps(*sheep), 6);
}

TEST_F(PastureTest, ATurnGoesLeftUpToAnEvenChanceAndTakesEffectInItsOwnStep) {
    struct Case {
        int heading, side, expected;
    };
    // The second draw picks the side: 16384 is half of 32768 and still goes left, one more goes
    // right. Headings run clockwise from upLeft, 0, to left, 7, so a left turn subtracts one and a
    // right turn adds one, modulo 8.
    const Case cases[] = {
        {Animal::up, 16384, Animal::upLeft},  // exactly 0.5 turns left
        {Animal::up, 16385, Animal::upRight},
        {Animal::upLeft, 0, Animal::left},    // 0 turning left wraps to 7
        {Animal::left, never, Animal::upLeft},  // 7 turning right wraps to 0
    };
    // Both tables are indexed by heading, with y growing downward. A diagonal moves a whole pixel
    // on each axis: up with side 16385 becomes heading 2 and ends at (501, 399).
    const float dx[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
    const float dy[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
    for (const Case& c : cases) {
        Pig* pig = addPig(500, 400, c.heading);
        walkStraightSteps(*pig);
        script({below(Animal::turnChance), c.side});
        EXPECT_TRUE(pig->wander(fences, false, false));
        EXPECT_TRUE(noneLeft());
        EXPECT_EQ(Access::direction(*pig), c.expected) << c.heading << " " << c.side;
        // The step that turns is not counted itself, which is why six further steps pass without a
        // draw.
        EXPECT_EQ(Access::steps(*pig), 0);
        EXPECT_FLOAT_EQ(pig->getX(), 500 + dx[c.expected]);
        EXPECT_FLOAT_EQ(pig->getY(), 400 + dy[c.expected]);
        // Six straight steps again before the next chance of a turn.
        for (int step = 0; step < 6; ++step)
            EXPECT_FALSE(pig->wander(fences, false, false));
    }
}

TEST_F(PastureTest, AStepOutOfBoundsIsTakenBackOnThatAxisAlone) {
    struct Case {
        bool wholeScreen;
        bool keepOut;
        float x, y;
        int heading;
        float expectedX, expectedY;
    };
    // The cases put the pasture's limits at 98 to 910 across and 140 to 660 down. A step beyond is
    // undone, not clamped: 909.5 + 1 is out and returns to 909.5, not to 910. An animal already in
    // the forbidden band, as at y 76, is held there and not moved out.
    const Case cases[] = {
        // The pasture, bounds inclusive.
        {false, false, 99, 300, Animal::left, 98, 300},
        {false, false, 98, 300, Animal::left, 98, 300},
        {false, false, 909, 300, Animal::right, 910, 300},
        {false, false, 909.5f, 300, Animal::right, 909.5f, 300},  // 910.5 is out
        {false, false, 300, 141, Animal::up, 300, 140},
        {false, false, 300, 140, Animal::up, 300, 140},
        {false, false, 300, 659, Animal::down, 300, 660},
        {false, false, 300, 660, Animal::down, 300, 660},
        {false, false, 98, 300, Animal::upLeft, 98, 299},  // x back, y goes on
        {false, false, 300, 140, Animal::downRight, 301, 141},
        // The whole screen.
        {true, false, 1, 300, Animal::left, 0, 300},
        {true, false, 0, 300, Animal::left, 0, 300},
        {true, false, 1023, 300, Animal::right, 1024, 300},
        {true, false, 1024, 300, Animal::right, 1024, 300},
        {true, false, 300, 1, Animal::up, 300, 0},
        {true, false, 300, 768, Animal::down, 300, 768},
        {true, false, 300, 200, Animal::down, 300, 201},
        // Kept out of the pasture: above 75 or from 660 down.
        {true, true, 300, 661, Animal::up, 300, 660},
        {true, true, 300, 74, Animal::down, 300, 74},
        {true, true, 300, 73, Animal::down, 300, 74},
        {true, true, 300, 76, Animal::up, 300, 76},
        {true, true, 300, 74, Animal::downRight, 301, 74},
    };
    for (const Case& c : cases) {
        // The kind of animal selects the bounds, as the call passes only keepOut: the wolf has the
        // whole screen, the pig the pasture. A new animal for each case is still in its six
        // straight steps, so no draw needs scripting.
        Animal* animal = c.wholeScreen ? static_cast<Animal*>(addWolf(c.x, c.y, c.heading))
                                       : static_cast<Animal*>(addPig(c.x, c.y, c.heading));
        animal->wander(fences, false, c.keepOut);
        EXPECT_FLOAT_EQ(animal->getX(), c.expectedX) << c.x << "," << c.y << " heading " << c.heading;
        EXPECT_FLOAT_EQ(animal->getY(), c.expectedY) << c.x << "," << c.y << " heading " << c.heading;
    }
}

// A pig at (300, 300) whose sprite's right edge (x 324) comes onto a piece at x 325 with a step right.
TEST_F(PastureTest, APushingPigBreaksAWoodenPieceOnThePushThatWearsItToNothingAndAMetalOneLater) {
    for (bool metal : {false, true}) {
        Pig* pig = addPig(300, 300, Animal::right);
        Fence* fence = addFence(325, 290, false, metal);
        walkStraightSteps(*pig);
        // Each push takes the pig's value off the piece's strength. The check below for exactly
        // one value left before the last push needs a strength that is a multiple of that value.
        const int pushes = (metal ? Fence::metalStrength : Fence::woodStrength) / pig->getValue();
        for (int push = 1; push < pushes; ++push) {
            // walkStraightSteps has used up the steps without a draw, so each push draws once;
            // never declines the turn, which would lead the pig away from the piece.
            script({never});
            pig->wander(fences, true, false);
        }
        EXPECT_FLOAT_EQ(pig->getX(), 300);
        ASSERT_EQ(fences.size(), 1u);
        EXPECT_EQ(Access::strength(*fence), pig->getValue());
        script({never});
        // The push that breaks the piece is itself taken back: the pig is still at 300 afterwards
        // and gets through with the next step.
        pig->wander(fences, true, false);
        EXPECT_TRUE(fences.empty()) << (metal ? "metal" : "wood") << " after " << pushes << " pushes";
        EXPECT_FLOAT_EQ(pig->getX(), 300);
        script({never});
        pig->wander(fences, true, false);
        EXPECT_FLOAT_EQ(pig->getX(), 301);  // nothing in the way now
    }
}

TEST_F(PastureTest, ASheepBouncesOffAFenceWithoutHarmingIt) {
    Sheep* sheep = addSheep(300, 300, Animal::right);
    Fence* fence = addFence(328, 290);  // the sheep is 56 wide: its right edge is at 328
    sheep->wander(fences, false, false);
    EXPECT_FLOAT_EQ(sheep->getX(), 300);
    EXPECT_EQ(Access::strength(*fence), Fence::woodStrength);
}

TEST_F(PastureTest, OnePushWearsEveryPieceItTouchesUntilOneBreaks) {
    struct Case {
        int firstStrength;
        bool firstBreaks;
        int secondStrengthAfter;
    };
    // A push of 50 meets the pieces in list order. Strength 100 falls to 50 and the second piece
    // also loses 50; strength 50 falls to 0, the first piece breaks, and the second keeps its
    // 1000.
    const Case cases[] = {{100, false, 950}, {50, true, 1000}};
    for (const Case& c : cases) {
        Pig* pig = addPig(300, 300, Animal::right);
        Fence* first = addFence(325, 280);
        Fence* second = addFence(325, 300);
        Access::strength(*first) = c.firstStrength;
        Access::strength(*second) = 1000;
        pig->wander(fences, true, false);
        EXPECT_EQ(fences.size(), c.firstBreaks ? 1u : 2u);
        EXPECT_EQ(Access::strength(*second), c.secondStrengthAfter);
        if (!c.firstBreaks) {
            EXPECT_EQ(Access::strength(*first), c.firstStrength - 50);
        }
        // The next case puts new pieces in the same places, so these must be gone first. Clearing
        // the list afterwards leaves no deleted pointers in it.
        for (Fence* fence : fences) {
            fence->remove();
            delete fence;
        }
        fences.clear();
    }
}

TEST_F(PastureTest, FacingAwayFromAPointUsesADeadZoneOf35PixelsAndLeavesTheFacingAlone) {
    struct Case {
        float px, py;
        int expected;
    };
    // Offsets from the sheep at (500, 400) count from 36 pixels: (536, 435) is 36 across but 35
    // down, so the heading is plain left, while (535, 500) is 35 across and gives plain up.
    const Case cases[] = {
        {536, 436, Animal::upLeft},    {536, 364, Animal::downLeft},  {536, 400, Animal::left},
        {536, 435, Animal::left},      {464, 436, Animal::upRight},   {464, 364, Animal::downRight},
        {464, 400, Animal::right},     {535, 500, Animal::up},        {465, 300, Animal::down},
        {500, 400, Animal::down},  // level in the centre column
    };
    Sheep* sheep = addSheep(500, 400, Animal::right);
    Access::facingRight(*sheep) = true;
    for (const Case& c : cases) {
        sheep->faceAwayFrom(c.px, c.py);
        EXPECT_EQ(Access::direction(*sheep), c.expected) << c.px << "," << c.py;
        EXPECT_TRUE(Access::facingRight(*sheep));
    }
}

TEST_F(PastureTest, HeadingsSetTheFacingExceptStraightUpAndDown) {
    // Expected facing per heading: 1 right, 0 left, -1 unchanged.
    const int facing[8] = {0, -1, 1, 1, 1, -1, 0, 0};
    Pig* pig = addPig(500, 400);
    // Both starting values are tried, to tell a heading that leaves the facing alone from one that
    // happens to set the same value.
    for (bool before : {false, true}) {
        for (int heading = 0; heading < 8; ++heading) {
            // The facing is assigned directly, past setDirection, so even a heading straight up or
            // down must bring the animation back in line with it.
            Access::facingRight(*pig) = before;
            pig->setDirection(heading);
            const bool expected = facing[heading] < 0 ? before : facing[heading] == 1;
            EXPECT_EQ(Access::facingRight(*pig), expected) << heading;
            // A small pig shows animation 0 facing left, 1 facing right.
            EXPECT_EQ(pig->getSprite()->getAnimationIndex(), expected ? 1 : 0) << heading;
        }
    }
}

// The corner is the centre less half the size: 10.5 - 24 = -13.5 gives -13, where rounding down
// would give -14. The centre itself keeps its fraction.
TEST_F(PastureTest, TheSpriteSitsAroundTheCentreRoundedTowardZero) {
    struct Case {
        float x, y;
        int spriteX, spriteY;
    };
    // A small pig is 48 by 32.
    const Case cases[] = {{100.7f, 50.2f, 76, 34}, {10.5f, 5.5f, -13, -10}, {24, 16, 0, 0}};
    Pig* pig = addPig(0, 0);
    for (const Case& c : cases) {
        pig->setPosition(c.x, c.y);
        EXPECT_EQ(pig->getSprite()->getX(), c.spriteX) << c.x;
        EXPECT_EQ(pig->getSprite()->getY(), c.spriteY) << c.y;
        EXPECT_FLOAT_EQ(pig->getX(), c.x);
    }
}

// An animal's call is heard from its side of the screen: a pig at x sounds as its call panned to
// trunc(x * 160 / 1024) - 80, from -80 at the left edge to +80 at the right.
TEST_F(PastureTest, AnAnimalsCallIsPannedByItsPlace) {
    constexpr int callFrames = 2000;
    // The samples hold one constant level, so the loudness of a side depends on the pan and not on
    // the moment of listening.
    platform::testing::writeWaveFile("sounds\\pig.wav", 44100, 1, std::vector<std::int16_t>(callFrames, 16384));
    // The loudness of each side while a call plays; then the call is let play out.
    struct Sides {
        float left = 0, right = 0;
    };
    const auto listen = [] {
        const std::vector<float> heard = platform::testing::renderAudio(1000);
        Sides sides;
        for (std::size_t frame = 200; frame < 700; ++frame) {
            sides.left += std::fabs(heard[frame * 2]);
            sides.right += std::fabs(heard[frame * 2 + 1]);
        }
        // 4000 further frames outlast the 2000-frame call, so the next sound is not mixed with
        // this one.
        platform::testing::renderAudio(2 * callFrames);
        return sides;
    };
    // The same file played at a known pan is the measure, so the test need not know how a pan
    // turns into loudness.
    Sample reference("sounds\\pig.wav", "reference", false);
    struct Case {
        float x;
        int pan;
    };
    // 100 * 160 / 1024 is 15.6, cut to 15, which gives -65; rounding would give -64.
    const Case cases[] = {{0, -80}, {100, -65}, {512, 0}, {1024, 80}};
    for (const Case& c : cases) {
        Pig* pig = addPig(c.x, 400);
        pig->playSound();
        const Sides heard = listen();
        reference.setPan(c.pan);
        reference.play();
        const Sides expected = listen();
        // Without this check, silence from both sounds would pass the comparisons below.
        ASSERT_GT(expected.left + expected.right, 1.0f);
        EXPECT_NEAR(heard.left, expected.left, 0.01f) << c.x;
        EXPECT_NEAR(heard.right, expected.right, 0.01f) << c.x;
    }
}

}  // namespace
