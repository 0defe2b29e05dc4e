// The level clock through the holds of play: the pause menu, a question asked over it and a tips
// dialog stop the clock where it was, and play goes on with the part of the second that was left.
// The time label's red warning keeps its part of each second, and a level begun after the store
// or a game over begins white.
#include <cstdint>
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "game/panels/Hud.h"
#include "game/panels/Tutorial.h"
#include "tests/flow/FlowTest.h"
#include "tests/panels/PanelProbe.h"

namespace {

class ClockHoldTest : public FlowTest {
public:
    using FlowTest::advance;
    using FlowTest::answerPrompt;
    using FlowTest::app;
    using FlowTest::clickOption;
    using FlowTest::closeTips;
    using FlowTest::configure;
    using FlowTest::escape;
    using FlowTest::newGameFromTitle;
    using FlowTest::pass;
    using FlowTest::playNormalGame;
    using FlowTest::quitPromptHeight;
    using FlowTest::start;
    using FlowTest::tutorialOfferHeight;
    using FlowTest::tutorialState;
    using FlowTest::tutorialsLastOk;
    using FlowTest::untilHandedOver;

    // Plays on to the pass just after the next clock second (at once when one is due), then
    // `after` milliseconds more.
    void toClockSecond(Tick after = 0) {
        const int seconds = secondsLeft();
        const Tick next = app().hud->getNextSecond();
        if (next >= GetTickCount())
            wait(next + 1 - GetTickCount());
        pass();
        ASSERT_EQ(secondsLeft(), seconds - 1);
        advance(after);
    }
    int secondsLeft() { return app().hud->getSecondsLeft(); }
    // How long until the next clock second is due.
    Tick untilNextSecond() { return app().hud->getNextSecond() - GetTickCount(); }

    // Whether the time label, right of (878, 705), shows in the warning's red.
    bool timeLabelRed() {
        const platform::testing::Picture picture = frame();
        for (int y = 705; y < 745; ++y) {
            for (int x = 878; x < 1024; ++x) {
                const std::uint32_t argb = picture.at(x, y);
                if ((argb >> 16 & 0xFF) > 230 && (argb >> 8 & 0xFF) < 30 && (argb & 0xFF) < 30)
                    return true;
            }
        }
        return false;
    }
};

struct HoldRow {
    const char* name;
    // From the title to a level held; then from the hold back to play.
    std::function<void(ClockHoldTest&)> hold;
    std::function<void(ClockHoldTest&)> release;
};

void PrintTo(const HoldRow& row, std::ostream* out) { *out << row.name; }

class ClockHoldTableTest : public ClockHoldTest, public ::testing::WithParamInterface<HoldRow> {};

TEST_P(ClockHoldTableTest, PlayGoesOnWithThePartOfTheSecondLeftWhenItWasHeld) {
    ASSERT_NO_FATAL_FAILURE(GetParam().hold(*this));
    Application& game = app();
    ASSERT_TRUE(game.paused);
    const Tick left = untilNextSecond();
    const int seconds = secondsLeft();
    advance(3000);
    ASSERT_EQ(secondsLeft(), seconds) << "no clock second while play is held";
    ASSERT_NO_FATAL_FAILURE(GetParam().release(*this));
    ASSERT_FALSE(game.paused);
    advance(left);
    EXPECT_EQ(secondsLeft(), seconds) << "the " << left << " ms left when play was held are still to come";
    advance(1);
    EXPECT_EQ(secondsLeft(), seconds - 1);
}

// Held 300 ms after a clock second of a Normal game in play.
void heldByThePauseMenu(ClockHoldTest& test) {
    test.playNormalGame();
    ASSERT_NO_FATAL_FAILURE(test.toClockSecond(299));
    ASSERT_EQ(test.untilNextSecond(), 700u);
    test.escape();
}

INSTANTIATE_TEST_SUITE_P(
    Holds, ClockHoldTableTest,
    ::testing::Values(
        HoldRow{"PauseMenu", heldByThePauseMenu, [](ClockHoldTest& test) { test.escape(); }},
        // The pause menu's Quit, then No: play goes on.
        HoldRow{"Question",
                [](ClockHoldTest& test) {
                    heldByThePauseMenu(test);
                    test.clickOption(test.app().mainMenu, 2);
                    ASSERT_EQ(test.tutorialState(), Tutorial::quitPrompt);
                },
                [](ClockHoldTest& test) {
                    test.answerPrompt(false, ClockHoldTest::quitPromptHeight);
                    test.pass();
                    ASSERT_EQ(test.app().tutorial, nullptr);
                }},
        // A new player with the tips on takes the tutorial, which opens no tips dialog, to its
        // last OK: the second that hands its level over starts the player's own game, held by its
        // tips dialog until its OK.
        HoldRow{"TipsDialog",
                [](ClockHoldTest& test) {
                    test.configure(true, false);
                    Application& game = test.start();
                    test.newGameFromTitle(1);
                    ASSERT_EQ(game.tipsDialog, nullptr);
                    test.answerPrompt(true, ClockHoldTest::tutorialOfferHeight);
                    ASSERT_NO_FATAL_FAILURE(test.tutorialsLastOk());
                    ASSERT_NO_FATAL_FAILURE(test.untilHandedOver());
                    ASSERT_NE(game.tipsDialog, nullptr);
                },
                [](ClockHoldTest& test) { test.closeTips(); }}),
    [](const ::testing::TestParamInfo<HoldRow>& info) { return info.param.name; });

// Ten pauses of a second each, with a moment of play before each, as a player looking over the
// farm makes them: the clock counts the play alone.
TEST_F(ClockHoldTest, TenPausesOfASecondCostTheClockNothing) {
    playNormalGame();
    ASSERT_NO_FATAL_FAILURE(toClockSecond());
    const int before = secondsLeft();
    for (int pause = 0; pause < 10; ++pause) {
        advance(170);
        escape();
        ASSERT_TRUE(app().paused);
        advance(1000);
        escape();
        ASSERT_FALSE(app().paused);
    }
    // 1.7 s of play after a clock second: one more second counted.
    EXPECT_EQ(secondsLeft(), before - 1);
}

// In the last ten seconds the label is red for the first 300 ms of each second; a pause 100 ms
// into a second leaves 200 ms of red after it.
TEST_F(ClockHoldTest, TheRedWarningKeepsItsPartOfTheSecondThroughAPause) {
    playNormalGame();
    app().hud->setTimeLimit(10);
    ASSERT_NO_FATAL_FAILURE(toClockSecond(100));
    ASSERT_EQ(secondsLeft(), 10);
    escape();
    advance(2000);
    EXPECT_TRUE(timeLabelRed());
    escape();
    advance(150);
    EXPECT_TRUE(timeLabelRed());
    advance(100);
    EXPECT_FALSE(timeLabelRed());
    EXPECT_EQ(secondsLeft(), 10);
}

// The last second of a level leaves the label red; the store and the game-over menu take the red
// away, so the level after them begins white.
TEST_F(ClockHoldTest, ALevelBegunAfterTheStoreOrAGameOverShowsItsTimeInWhite) {
    playNormalGame();
    Application& game = app();
    game.cash = 0;
    runClockOut();
    ASSERT_EQ(game.mode, modeGameOver);
    ASSERT_TRUE(timeLabelRed());
    advance(2000);
    clickOption(game.mainMenu, 0);  // Play Again
    ASSERT_FALSE(game.noGameInProgress);
    EXPECT_FALSE(timeLabelRed()) << "after Play Again";


    // The game-over mode lasts until a press on the pasture.
    click(500, 400);
    winIntoTheNextLevel();
    ASSERT_EQ(game.hud->getLevel(), 2);
    EXPECT_FALSE(timeLabelRed()) << "after the store";
}

}  // namespace
