// The HUD strip and the level clock: the texts it shows, the red warning of the last ten
// seconds with its sound, the end of the time, untimed play and the frame counter.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TextSprite.h"
#include "game/panels/Hud.h"
#include "tests/economy/EconomyFixture.h"

namespace {

// Builds one Hud on a started engine with no game around it, then drives the clock by hand:
// setTimeLimit and addSeconds set the count, and each tick takes one second off it. A limit is
// stored with one second extra, which the first tick consumes. Results are read three ways: from
// the getters, from the pixels of a drawn frame, and from the loopback sound. Because heard() uses
// up what has sounded, a test must drain old sound before the step it listens to.
class HudTest : public EconomyTest {
protected:
    // The beep has to replace the warning sound before the Hud exists, since the game's own file
    // would otherwise be loaded. The closing heard() discards whatever sounded during the start,
    // so the first check in a test hears only the clock.
    Hud& makeHud() {
        beepInstead("sounds\\warning.wav");
        start();
        hud = std::make_unique<Hud>(engine.get(), headingFont());
        heard();
        return *hud;
    }

    // The time label's pixels: right of (878, 705) to the screen's edge.
    bool timeShows(bool (*colour)(std::uint32_t)) {
        // Draws a new frame on each call, so it reports the label as it stands now, not as it was
        // at the last tick.
        return anyPixel(frame(), 878, 705, 1024, 745, colour);
    }

    // The Hud was built on the engine's pointer, so it is let go here, before the base fixtures
    // are destroyed.
    ~HudTest() override { hud.reset(); }
    std::unique_ptr<Hud> hud;
};

// One tick of the clock. With limit 4 and -10 added seconds the count goes 5, -5, and after the
// tick -6, while the label stops at 0:00.
struct ClockCase {
    const char* name;
    int limit;
    int addedSeconds;
    std::u16string shown;
    int secondsLeft;
    bool warning;  // red, with the warning sound
    bool timeUp;
};

TEST_F(HudTest, ClockSecondShowsTheTimeAndWarnsInTheLastTenSeconds) {
    const std::vector<ClockCase> cases = {
        {"two minutes", 120, 0, u"Time:  2:00", 120, false, false},
        {"minutes and seconds", 125, 0, u"Time:  2:05", 125, false, false},
        {"eleven seconds", 11, 0, u"Time:  0:11", 11, false, false},
        {"ten seconds", 10, 0, u"Time:  0:10", 10, true, false},
        {"nine seconds", 9, 0, u"Time:  0:09", 9, true, false},
        {"the last second", 0, 0, u"Time:  0:00", 0, true, true},
        {"past the end", 4, -10, u"Time:  0:00", -6, true, true},
    };
    // The cases share one Hud, so each must undo what the one before left behind.
    Hud& clock = makeHud();
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The red stays until it is cleared, and would otherwise carry over from a warning case
        // into the next.
        clock.clearTimeWarning();
        clock.setTimeLimit(c.limit);
        if (c.addedSeconds)
            clock.addSeconds(c.addedSeconds);
        EXPECT_EQ(clock.tick(), c.timeUp);
        EXPECT_EQ(clock.getSecondsLeft(), c.secondsLeft);
        EXPECT_EQ(clock.getTimeText(), c.shown);
        // Must be asked once per case: this call also empties the output for the next case.
        EXPECT_EQ(heard(), c.warning);
        EXPECT_EQ(timeShows(isRed), c.warning);
        if (!c.warning) {
            EXPECT_TRUE(timeShows(isWhite));
        }
    }
}

TEST_F(HudTest, WarningColourClearsAndTheLabelsStartAsTheStripExpects) {
    Hud& clock = makeHud();
    EXPECT_EQ(clock.getNextSecond(), 1000u);
    EXPECT_TRUE(clock.getGoalLabel()->isVisible());
    EXPECT_TRUE(clock.getTimeLabel()->isVisible());
    EXPECT_FALSE(clock.getLevelLabel()->isVisible());
    EXPECT_FALSE(clock.getFpsLabel()->isVisible());

    // Limit 3 is held as 4 and the tick brings it to 3, inside the last ten seconds.
    clock.setTimeLimit(3);
    clock.tick();
    EXPECT_TRUE(timeShows(isRed));
    clock.clearTimeWarning();
    EXPECT_FALSE(timeShows(isRed));
    EXPECT_TRUE(timeShows(isWhite));
}

TEST_F(HudTest, TimeLimitPathsLeaveTheSecondsTheLevelStartsWith) {
    Hud& clock = makeHud();
    clock.setTimeLimit(90);
    EXPECT_EQ(clock.getSecondsLeft(), 91);
    // A limit of 0 still applies to the current count, 0 + 1 = 1, but does not replace the 90 that
    // resetTime goes back to.
    clock.setTimeLimit(0);
    EXPECT_EQ(clock.getSecondsLeft(), 1);
    EXPECT_TRUE(clock.tick()) << "a limit of 0 ends the round at the next second";
    clock.resetTime();
    EXPECT_EQ(clock.getSecondsLeft(), 91) << "the last limit above 0 is remembered";

    clock.setGoal(750);
    // Unlike setTimeLimit and resetTime, nextLevel leaves exactly the limit, 90 and not 91.
    clock.nextLevel();
    EXPECT_EQ(clock.getLevel(), 1);
    EXPECT_EQ(clock.getSecondsLeft(), 90);
    EXPECT_EQ(clock.getLevelText(), u"Level 1");
    EXPECT_EQ(clock.getGoalText(), u"Goal: $750");
    EXPECT_EQ(clock.getTimeText(), u"Time:  1:30");
    clock.resetLevel();
    EXPECT_EQ(clock.getLevel(), 0);
    EXPECT_EQ(clock.getLevelText(), u"Level 1") << "the label keeps its text";
}

// The count keeps one second more than the limit for the level's first clock second, which a
// dialog over the level's start may hold off; the clock never shows that second: it shows the
// limit until the first second comes, and that second shows the limit too.
TEST_F(HudTest, TheClockNeverShowsTheSecondMoreThanTheLimit) {
    Hud& clock = makeHud();
    clock.setTimeLimit(90);
    clock.updateTexts();
    EXPECT_EQ(clock.getSecondsLeft(), 91);
    EXPECT_EQ(clock.getTimeText(), u"Time:  1:30");
    EXPECT_FALSE(clock.tick());
    EXPECT_EQ(clock.getTimeText(), u"Time:  1:30");
    clock.tick();
    EXPECT_EQ(clock.getTimeText(), u"Time:  1:29");

    // The full time again, for a restarted level, counted the same way.
    clock.resetTime();
    clock.updateTexts();
    EXPECT_EQ(clock.getTimeText(), u"Time:  1:30");
    // Time added before the first second shows on top of the limit.
    clock.addSeconds(600);
    // The count is 91 + 600 = 691 and the label leaves out the extra second: 690 seconds is 11:30.
    // The next tick makes the count 690, so the text stays the same.
    EXPECT_EQ(clock.getTimeText(), u"Time:  11:30");
    clock.tick();
    EXPECT_EQ(clock.getTimeText(), u"Time:  11:30");
    clock.tick();
    EXPECT_EQ(clock.getTimeText(), u"Time:  11:29");
}

TEST_F(HudTest, UntimedPlayStopsTheClockAndHidesItsLabels) {
    Hud& clock = makeHud();
    clock.setTimeLimit(120);
    // Takes the count from 121 to 120, the value the untimed ticks below must leave alone. It also
    // matters for the level label, which is hidden on a new Hud and is expected back at the end.
    clock.nextLevel();
    clock.toggleFps();
    // One frame is waiting to be shown, so the empty FPS text below proves that an untimed tick
    // does not publish it.
    clock.countFrame();
    clock.setTimed(false);
    EXPECT_FALSE(clock.isTimed());
    for (int second = 0; second < 3; ++second)
        EXPECT_FALSE(clock.tick());
    EXPECT_EQ(clock.getSecondsLeft(), 120);
    EXPECT_EQ(clock.getTimeText(), u"Time:  2:00");
    EXPECT_EQ(clock.getFpsText(), u"");
    EXPECT_FALSE(heard());
    EXPECT_FALSE(clock.getTimeLabel()->isVisible());
    EXPECT_FALSE(clock.getGoalLabel()->isVisible());
    EXPECT_FALSE(clock.getLevelLabel()->isVisible());
    EXPECT_TRUE(clock.getFpsLabel()->isVisible());

    clock.show();
    EXPECT_FALSE(clock.getTimeLabel()->isVisible()) << "untimed, show keeps the clock hidden";
    clock.setTimed(true);
    EXPECT_TRUE(clock.getTimeLabel()->isVisible());
    EXPECT_TRUE(clock.getGoalLabel()->isVisible());
    EXPECT_TRUE(clock.getLevelLabel()->isVisible());
}

TEST_F(HudTest, FrameCounterShowsThePassesOfTheLastSecond) {
    Hud& clock = makeHud();
    clock.setTimeLimit(120);
    for (int pass = 0; pass < 7; ++pass)
        clock.countFrame();
    // The tick starts the frame count again even with the counter off. If the 7 frames were kept,
    // the later text would read FPS: 10 instead of FPS: 3.
    clock.tick();
    EXPECT_EQ(clock.getFpsText(), u"") << "counted, but not shown while the counter is off";

    clock.toggleFps();
    EXPECT_TRUE(clock.getFpsLabel()->isVisible());
    for (int pass = 0; pass < 3; ++pass)
        clock.countFrame();
    clock.tick();
    EXPECT_EQ(clock.getFpsText(), u"FPS: 3");

    // Hiding the strip does not switch the counter off: show brings it back, but only while
    // toggleFps has it on.
    clock.hide();
    EXPECT_FALSE(clock.getFpsLabel()->isVisible());
    clock.show();
    EXPECT_TRUE(clock.getFpsLabel()->isVisible());
    clock.toggleFps();
    EXPECT_FALSE(clock.getFpsLabel()->isVisible());
    clock.show();
    EXPECT_FALSE(clock.getFpsLabel()->isVisible());
}

TEST_F(HudTest, LongLabelTextsAreShownWhole) {
    const std::u16string longLabel = u"Time left before the market closes for the day";
    // Both texts must be changed before makeHud, because the string table is edited on disk and
    // has to be in place before it is first read.
    setString(u"label_time", longLabel);
    setString(u"label_goal", u"Money you need to earn on this farm");
    Hud& clock = makeHud();
    clock.setGoal(123456789);
    clock.setTimeLimit(600);
    clock.nextLevel();
    EXPECT_EQ(clock.getTimeText(), longLabel + u"  10:00");
    EXPECT_EQ(clock.getGoalText(), u"Money you need to earn on this farm $123456789");
    clock.addSeconds(-1000);
    EXPECT_EQ(clock.getTimeText(), longLabel + u"  -6:00");
}

}  // namespace
