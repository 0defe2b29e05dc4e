// The level clock's second and the end of a level: game over below the goal, the score card at it.
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/animals/Sheep.h"
#include "game/panels/Corral.h"
#include "game/panels/Hud.h"
#include "tests/harness/GameHarness.h"

namespace {

class ClockTest : public GameTest {
protected:
    void SetUp() override {
        start();
        startPlaying();
        t0 = GetTickCount();
    }
    // A timed level with that many seconds on the clock and that goal.
    void timedLevel(int seconds, int goal) {
        app().hud->setTimed(true);
        app().hud->setTimeLimit(seconds);
        app().hud->setGoal(goal);
    }
    // Moves the clock just past the next clock second and runs one pass.
    void nextSecond() {
        setClock(app().hud->getNextSecond() + 1);
        pass();
    }
    static void setClock(Tick now) { platform::testing::setClock(now); }
    Tick t0 = 0;
};

TEST_F(ClockTest, TheClockCountsOnceASecond) {
    timedLevel(60, 100);
    wait(1000);
    pass();
    EXPECT_EQ(app().hud->getSecondsLeft(), 61);
    wait(1);
    pass();
    EXPECT_EQ(app().hud->getSecondsLeft(), 60);
    EXPECT_EQ(app().hud->getNextSecond(), t0 + 2000);
    pass();
    EXPECT_EQ(app().hud->getSecondsLeft(), 60);
}

// A hold, however long, keeps the part of the second that was left when play was held. The hold
// counts from the first pass that ends with play held, and lasts until a pass ends with it going on.
TEST_F(ClockTest, AfterALongHoldTheClockGoesOnWithThePartOfTheSecondLeft) {
    timedLevel(60, 100);
    wait(300);
    pass();
    app().paused = true;
    pass();
    wait(5000);
    pass();
    EXPECT_EQ(app().hud->getSecondsLeft(), 61);
    app().paused = false;
    pass();
    wait(699);
    pass();
    EXPECT_EQ(app().hud->getSecondsLeft(), 61) << "700 ms were left when play was held";
    wait(2);
    pass();
    EXPECT_EQ(app().hud->getSecondsLeft(), 60);
    EXPECT_EQ(app().hud->getNextSecond(), t0 + 7000);
}

// A pass more than a second late counts one second, and the clock takes up its rhythm from then.
TEST_F(ClockTest, APassMoreThanASecondLateTakesUpTheRhythmFromThen) {
    timedLevel(60, 100);
    wait(2500);
    pass();
    EXPECT_EQ(app().hud->getSecondsLeft(), 60);
    EXPECT_EQ(app().hud->getNextSecond(), t0 + 3500);
    wait(1000);
    pass();
    EXPECT_EQ(app().hud->getSecondsLeft(), 60);
    wait(1);
    pass();
    EXPECT_EQ(app().hud->getSecondsLeft(), 59);
}

TEST_F(ClockTest, TheMessageGoesWhenItsSecondsAreOver) {
    app().messageSeconds = 2;
    app().messageLabel->show();
    app().showTitle(1);
    nextSecond();
    EXPECT_TRUE(app().messageLabel->isVisible());
    nextSecond();
    EXPECT_FALSE(app().messageLabel->isVisible());
    EXPECT_FALSE(app().titleImage->isVisible());
    EXPECT_EQ(app().messageSeconds, 0);
}

TEST_F(ClockTest, TheCorralOpensWhenTheClockReachesItsTime) {
    timedLevel(31, 100);
    app().corral->setThreshold(30);
    nextSecond();
    EXPECT_FALSE(app().corral->isVisible());
    nextSecond();
    EXPECT_TRUE(app().corral->isVisible());
    ASSERT_NE(app().titleImage, nullptr);
    EXPECT_TRUE(shows(app().titleImage, "images\\titles\\en\\roundemup.png"));
}

// With a second left the time's-up picture comes, and the level ends in that same second.
TEST_F(ClockTest, BelowTheGoalWhenTimeRunsOutTheGameIsOver) {
    timedLevel(1, 1000);
    Sheep* carried = placeSheep(400, 300);
    moveTo(400, 300);
    app().carriedAnimal = carried;
    app().mode = modeCarrying;
    nextSecond();
    EXPECT_EQ(app().mode, modeCarrying);
    nextSecond();
    EXPECT_EQ(app().mode, modeGameOver);
    EXPECT_TRUE(app().paused);
    EXPECT_TRUE(app().noGameInProgress);
    EXPECT_FALSE(app().active);
    ASSERT_NE(app().titleImage, nullptr);
    EXPECT_TRUE(shows(app().titleImage, "images\\titles\\en\\gameover.png"));
    EXPECT_EQ(app().titleImage->getLayer(), 1002);
    EXPECT_NE(app().overlay, nullptr);
    EXPECT_NE(app().mainMenu, nullptr);
    EXPECT_EQ(app().scoreCard, nullptr);
    // The game is over: the animal on the rope is put down where it stands.
    EXPECT_EQ(app().carriedAnimal, nullptr);
    ASSERT_EQ(app().sheep.size(), 1u);
    EXPECT_EQ(app().sheep.front(), carried);
    EXPECT_NEAR(carried->getX(), 400.0f, 2.0f) << "where it stands, not back where it was taken";
}

TEST_F(ClockTest, AtTheGoalWhenTimeRunsOutTheLevelIsWon) {
    timedLevel(1, 400);
    Sheep* carried = placeSheep(400, 300);
    app().carriedAnimal = carried;
    app().hoveredAnimal = carried;
    app().mode = modeCarrying;
    app().messageLabel->show();
    nextSecond();
    nextSecond();
    EXPECT_NE(app().scoreCard, nullptr);
    EXPECT_TRUE(app().paused);
    EXPECT_EQ(app().mode, modePointer);
    EXPECT_FALSE(app().messageLabel->isVisible());
    // The animal on the rope stays on the pasture, no longer carried.
    EXPECT_EQ(app().carriedAnimal, nullptr);
    EXPECT_EQ(app().hoveredAnimal, nullptr);
    ASSERT_EQ(app().sheep.size(), 1u);
    EXPECT_EQ(app().sheep.front(), carried);
}

// A coin still flying when the clock runs out counts: the last delivery's reward often is one.
TEST_F(ClockTest, CoinsStillFlyingCountTowardsTheGoal) {
    timedLevel(1, 500);
    app().cash = 450;
    app().addDollar(50, 400, 300);
    nextSecond();
    nextSecond();
    EXPECT_NE(app().scoreCard, nullptr);
    EXPECT_EQ(app().cash, 500);
    EXPECT_TRUE(app().dollars.empty());
}

// The developer's skip wins the level at the next second, whatever the cash, clock or no clock.
TEST_F(ClockTest, SkippingALevelWinsIt) {
    app().cash = 0;
    app().hud->setGoal(1000);
    app().skipLevel = true;
    nextSecond();
    EXPECT_NE(app().scoreCard, nullptr);
    EXPECT_NE(app().mode, modeGameOver);
}

// The score card types its lines every 100 ms while the game is paused after a won level.
TEST_F(ClockTest, TheScoreCardGoesOnWhilePaused) {
    app().skipLevel = true;
    nextSecond();
    ASSERT_NE(app().scoreCard, nullptr);
    Tick before = app().scoreCardTimer;
    wait(201);
    pass();
    EXPECT_EQ(app().scoreCardTimer, before + 200);
}

}  // namespace
