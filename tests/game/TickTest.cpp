// The tick's periodic steps on the test clock: when each is due, how a late one catches up,
// what a pause holds, and what a lost or failed frame does to them.
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "game/EntryPoint.h"
#include "tests/harness/GameHarness.h"

namespace {

class TickTest : public GameTest {
protected:
    // Play on an empty pasture from a known tick: every timer stands at `t0`.
    void startAt() {
        start();
        startPlaying();
        t0 = GetTickCount();
    }
    Tick t0 = 0;
};

struct Period {
    const char* name;
    Tick Application::*timer;
    Tick period;
};

void PrintTo(const Period& period, std::ostream* out) { *out << period.name; }

class PeriodTest : public TickTest, public ::testing::WithParamInterface<Period> {};

// A step is due once the clock has passed its timer: at T + 1, not at T; it then moves its
// timer on by its period, not to the present plus its period.
TEST_P(PeriodTest, RunsOnceTheClockHasPassedItsTimer) {
    const Period& step = GetParam();
    startAt();
    pass();
    EXPECT_EQ(app().*step.timer, t0);
    wait(1);
    pass();
    EXPECT_EQ(app().*step.timer, t0 + step.period);
    wait(step.period - 1);
    pass();
    EXPECT_EQ(app().*step.timer, t0 + step.period);
    wait(1);
    pass();
    EXPECT_EQ(app().*step.timer, t0 + 2 * step.period);
}

INSTANTIATE_TEST_SUITE_P(Each, PeriodTest,
                         ::testing::Values(Period{"pigs", &Application::pigTimer, 25},
                                           Period{"sheep", &Application::sheepTimer, 20},
                                           Period{"wolves", &Application::wolfTimer, 20},
                                           Period{"dog", &Application::dogTimer, 20},
                                           Period{"animation", &Application::animationTimer, 22},
                                           Period{"scoreCard", &Application::scoreCardTimer, 100},
                                           Period{"flash", &Application::flashTimer, 200},
                                           Period{"market", &Application::marketTimer, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MarketPeriod {
    float difficulty;
    Tick period;
};

class MarketPeriodTest : public TickTest, public ::testing::WithParamInterface<MarketPeriod> {};

TEST_P(MarketPeriodTest, TheMarketChargesMoreSlowlyTheHarderTheGame) {
    startAt();
    app().difficulty = GetParam().difficulty;
    wait(1);
    pass();
    EXPECT_EQ(app().marketTimer, t0 + GetParam().period);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, MarketPeriodTest,
                         ::testing::Values(MarketPeriod{1.25f, 500}, MarketPeriod{1.0f, 400},
                                           MarketPeriod{0.75f, 300}));

// A pass that comes 110 ms late runs the animation five times at once, but the pigs once; the
// pigs catch up one step per pass.
TEST_F(TickTest, OnlyTheAnimationCatchesUpWithinOnePass) {
    startAt();
    wait(110);
    pass();
    EXPECT_EQ(app().animationTimer, t0 + 110);
    std::vector<Tick> pigTimes = {app().pigTimer};
    for (int i = 0; i < 5; ++i) {
        pass();
        pigTimes.push_back(app().pigTimer);
    }
    std::vector<Tick> expected = {t0 + 25, t0 + 50, t0 + 75, t0 + 100, t0 + 125, t0 + 125};
    EXPECT_EQ(pigTimes, expected);
    EXPECT_EQ(app().animationTimer, t0 + 110);
}

// While paused the timers stand at the present, so nothing catches up on resuming.
TEST_F(TickTest, APauseHoldsTheTimers) {
    startAt();
    app().paused = true;
    wait(500);
    pass();
    Tick now = t0 + 500;
    for (Tick Application::*timer : {&Application::pigTimer, &Application::sheepTimer, &Application::wolfTimer,
                                     &Application::dogTimer, &Application::marketTimer, &Application::dollarTimer,
                                     &Application::flashTimer, &Application::animationTimer})
        EXPECT_EQ(app().*timer, now);
    // The score card still reveals its lines while the game is paused: one step at each of
    // its two tests in a pass.
    EXPECT_EQ(app().scoreCardTimer, t0 + 200);
    app().paused = false;
    wait(1);
    pass();
    pass();
    EXPECT_EQ(app().pigTimer, now + 25);
    EXPECT_EQ(app().animationTimer, now + 22);
}

TEST_F(TickTest, TheTitleScreenKeepsItsAnimationsRunning) {
    start();
    wait(110);
    pass();
    EXPECT_EQ(app().animationTimer, startTick + 110);
    EXPECT_EQ(app().pigTimer, startTick + 110);
}

// After the device was lost and reset, every timer starts again from the present.
TEST_F(TickTest, TimersRestartAfterALostDevice) {
    startAt();
    platform::testing::setDeviceLost(true);
    wait(300);
    pass();
    EXPECT_EQ(app().pigTimer, t0);
    // The score card's timer follows the clock while there is no device.
    EXPECT_EQ(app().scoreCardTimer, t0 + 300);
    platform::testing::setDeviceLost(false);
    wait(50);
    pass(2);
    // The reset itself takes its time on the clock.
    Tick now = GetTickCount();
    EXPECT_GE(now, t0 + 350);
    for (Tick Application::*timer : {&Application::pigTimer, &Application::sheepTimer, &Application::wolfTimer,
                                     &Application::dogTimer, &Application::marketTimer, &Application::dollarTimer,
                                     &Application::flashTimer, &Application::animationTimer,
                                     &Application::scoreCardTimer})
        EXPECT_EQ(app().*timer, now);
    EXPECT_EQ(app().splashTimer, now + 4000);
}

// A frame that fails is shown in the engine's box and ends the game with the quit of an error;
// nothing more of that pass runs on the failed device.
TEST_F(TickTest, AFailedFrameEndsTheGameAtOnce) {
    startAt();
    wait(30);
    platform::testing::failCall("D3DXCreateSprite");
    pass();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Engine Error");
    // The next turn of the main loop finds the quit.
    pass();
    EXPECT_TRUE(quitRequested());
    EXPECT_EQ(quitCode(), quitOnErrorCode);
    EXPECT_EQ(app().pigTimer, t0);
    EXPECT_EQ(app().animationTimer, t0);
}

// The publisher's splash goes after four seconds and the developer's comes for four more, once.
TEST_F(TickTest, TheSplashPicturesGoByTheSplashTimer) {
    start();
    if (!app().splashPicture)
        app().splashPicture = engine().addSprite("splash_publisher", "images\\en\\splash_publisher.jpg", false, false);
    Sprite* publisher = app().splashPicture;
    wait(4000);
    pass();
    EXPECT_EQ(app().splashPicture, publisher);
    wait(1);
    pass();
    ASSERT_NE(app().splashPicture, nullptr);
    EXPECT_STREQ(app().splashPicture->getName(), "splash_developer");
    EXPECT_EQ(app().splashPicture->getLayer(), 1002);
    EXPECT_TRUE(shows(app().splashPicture, "images\\en\\splash_developer.jpg"));
    EXPECT_EQ(app().splashTimer, startTick + 4001 + 4000);
    wait(4001);
    pass();
    EXPECT_EQ(app().splashPicture, nullptr);
    EXPECT_TRUE(app().developerSplashShown);
}

}  // namespace
