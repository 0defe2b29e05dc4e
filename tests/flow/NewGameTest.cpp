// Starting a game from the title: Play, the difficulty, the tutorial's offer, Instructions, tips.
#include <ostream>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/panels/Corral.h"
#include "game/panels/Hud.h"
#include "game/panels/Tutorial.h"
#include "tests/flow/FlowTest.h"
#include "tests/panels/PanelProbe.h"

namespace {

class NewGameTest : public FlowTest {
protected:
    NewGameTest() { writeAsset("data\\goals.txt", "1250\r\n1300\r\n1350\r\n1400\r\n1450\r\n"); }

    // Play on the title, No to the saved game, then a difficulty.
    void newGameDecliningTheSave(int difficultyIndex) {
        clickOption(app().mainMenu, 0);
        answerPrompt(false, loadPromptHeight);
        pass();
        clickOption(app().difficultyMenu, difficultyIndex);
    }
};

struct DifficultyRow {
    const char* name;
    int choice;
    float difficulty;
    int goal;
    bool timed;
    int level;
};

void PrintTo(const DifficultyRow& row, std::ostream* out) { *out << row.name; }

class DifficultyTest : public NewGameTest, public ::testing::WithParamInterface<DifficultyRow> {};

TEST_P(DifficultyTest, EachDifficultyStartsItsGame) {
    const DifficultyRow& row = GetParam();
    markTutorialPlayed();
    Application& game = start();
    // The level behind the title brought its own time.
    const int levelSeconds = game.hud->getSecondsLeft();
    clickOption(game.mainMenu, 0);
    ASSERT_EQ(game.mainMenu, nullptr);
    ASSERT_NE(game.difficultyMenu, nullptr);
    EXPECT_EQ(game.difficultyMenu->getX(), 371);
    EXPECT_EQ(game.difficultyMenu->getY(), 457);
    EXPECT_EQ(game.difficultyMenu->getOptionCount(), 4);
    clickOption(game.difficultyMenu, row.choice);

    EXPECT_EQ(game.difficultyMenu, nullptr);
    EXPECT_FLOAT_EQ(game.difficulty, row.difficulty);
    EXPECT_EQ(game.hud->getGoal(), row.goal);
    EXPECT_EQ(game.hud->isTimed(), row.timed);
    EXPECT_EQ(game.hud->getLevel(), row.level);
    EXPECT_EQ(game.cash, 400);
    EXPECT_EQ(game.mode, modePointer);
    EXPECT_FALSE(game.paused);
    EXPECT_FALSE(game.noGameInProgress);
    EXPECT_TRUE(game.buyToolbar->isVisible());
    EXPECT_EQ(game.titleBackground, nullptr);
    EXPECT_EQ(game.wolfEyes, nullptr);
    EXPECT_EQ(game.tutorial, nullptr);
    EXPECT_EQ(game.levelMusic, row.level % 2 ? game.barnyardBluesMusic : game.farmFreshMusic);
    // A player who has seen the tutorial keeps the level's own time.
    if (row.timed) {
        EXPECT_EQ(game.hud->getSecondsLeft(), levelSeconds);
    }
    EXPECT_FALSE(quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Choices, DifficultyTest,
                         ::testing::Values(DifficultyRow{"Hard", 0, 1.25f, 1562, true, 1},  // 1250 x 1.25, truncated
                                           DifficultyRow{"Normal", 1, 1.0f, 1250, true, 1},
                                           DifficultyRow{"Easy", 2, 0.75f, 937, true, 1},  // 1250 x 0.75, truncated
                                           DifficultyRow{"Untimed", 3, 1.0f, 1400, false, 3}),  // level 3, no clock
                         [](const ::testing::TestParamInfo<DifficultyRow>& info) { return info.param.name; });

TEST_F(NewGameTest, AGameAfterAnEarlierOneScalesTheGoalByTheNewDifficultyOnce) {
    playNormalGame();
    // Hard after going back to the title, then Easy after going back again.
    backToTitle();
    newGameDecliningTheSave(0);
    EXPECT_EQ(app().hud->getGoal(), 1562);
    backToTitle();
    newGameDecliningTheSave(2);
    EXPECT_FLOAT_EQ(app().difficulty, 0.75f);
    EXPECT_EQ(app().hud->getGoal(), 937);
}

TEST_F(NewGameTest, AHugeGoalScaledByTheDifficultyStopsAtTheLargestGoal) {
    // 2000000000 x 1.25 lies past the largest int.
    writeAsset("data\\goals.txt", "2000000000\r\n");
    markTutorialPlayed();
    start();
    newGameFromTitle(0);
    EXPECT_EQ(app().hud->getGoal(), 2147483647);
}

TEST_F(NewGameTest, ANewPlayerIsOfferedTheTutorialWhichGives600SecondsOr120AfterItIsDeclined) {
    Application& game = start();
    EXPECT_EQ(tutorialFlag(), "");
    newGameFromTitle(1);
    EXPECT_EQ(tutorialState(), 2);
    EXPECT_EQ(tutorialFlag(), "true");
    EXPECT_EQ(game.hud->getSecondsLeft(), 601);

    // No: the tutorial is over, and at the next clock second a new game starts without it.
    answerPrompt(false, tutorialOfferHeight);
    EXPECT_EQ(tutorialState(), 0);
    game.cash = 1000;
    ASSERT_NO_FATAL_FAILURE(untilHandedOver());
    EXPECT_EQ(game.cash, 400);
    EXPECT_EQ(game.hud->getSecondsLeft(), 121);
}

// The second that hands the tutorial's level over to the player's own game does not end the new
// game for the level that went (the developer's skip asked for the tutorial's level).
TEST_F(NewGameTest, TheSecondThatHandsOverFromTheTutorialEndsNoLevel) {
    configure(false, true);
    Application& game = start();
    newGameFromTitle(1);
    answerPrompt(false, tutorialOfferHeight);
    ASSERT_EQ(tutorialState(), 0);
    type("s");
    ASSERT_NO_FATAL_FAILURE(untilHandedOver());
    advance(3000);
    EXPECT_EQ(game.scoreCard, nullptr);
    EXPECT_EQ(game.mode, modePointer);
    EXPECT_LT(game.hud->getSecondsLeft(), 121);
    EXPECT_GT(game.hud->getSecondsLeft(), 110);
}

// The tutorial's corral, opened by its cleaver step, left open when the developer's key steps on to
// the end: the game the tutorial hands over starts with its corral closed and out of sight, and
// without the corral's title.
TEST_F(NewGameTest, TheGameHandedOverHasNoCorralOfTheTutorials) {
    configure(false, true);
    Application& game = playTutorialAt(23);
    game.corral->open();
    game.showTitle(0);
    type("lll");
    ASSERT_EQ(tutorialState(), 26);
    ASSERT_NO_FATAL_FAILURE(tutorialsLastOk());
    ASSERT_NO_FATAL_FAILURE(untilHandedOver());
    EXPECT_FALSE(game.corral->isVisible());
    EXPECT_FALSE(game.corral->getOption(Corral::ropeOption)->enabled);
    EXPECT_FALSE(game.titleImage && game.titleImage->isVisible());
    EXPECT_FALSE(game.paused);
}

TEST_F(NewGameTest, InstructionsStartAGameWithTheTutorialFromItsWelcome) {
    markTutorialPlayed();
    Application& game = start();
    clickOption(game.mainMenu, 1);
    EXPECT_EQ(game.mainMenu, nullptr);
    EXPECT_EQ(game.difficultyMenu, nullptr);
    EXPECT_EQ(tutorialState(), 3);
    EXPECT_EQ(game.mode, modePointer);
    EXPECT_TRUE(game.buyToolbar->isVisible());
    EXPECT_EQ(game.hud->getSecondsLeft(), 601);
    EXPECT_FALSE(game.paused);
}

TEST_F(NewGameTest, TipsHoldTheNewGameUntilTheirDialogCloses) {
    configure(true, false);
    markTutorialPlayed();
    Application& game = start();
    newGameFromTitle(1);
    ASSERT_NE(game.tipsDialog, nullptr);
    EXPECT_TRUE(game.paused);
    ASSERT_NE(game.titleImage, nullptr);
    EXPECT_TRUE(game.titleImage->isVisible());
}

// Wherever a level starts under a dialog (the tutorial's offer or welcome, a tips dialog), the HUD
// shows the level's own time: that of the game started, not that of the level behind the title nor
// of the tutorial that hands the game over, and never the second more that the count keeps for the
// level's first clock second. That second shows the level's time too; the next one a second less.
enum class ClockStart {
    offer,                 // a new player: Play, Normal; play runs under the offer
    instructions,          // the tutorial's welcome; play runs under it
    tipsAfterTheDeclined,  // a new player with the tips on: No to the offer, the game handed over
    tipsAfterTheLastOk,    // Instructions with the tips on: the last OK, the game handed over
};

struct ClockStartRow {
    const char* name;
    ClockStart start;
    int seconds;
    const char16_t* full;
    const char16_t* secondLess;
};

void PrintTo(const ClockStartRow& row, std::ostream* out) { *out << row.name; }

class ClockAtTheStartTest : public NewGameTest, public ::testing::WithParamInterface<ClockStartRow> {
protected:
    ::testing::AssertionResult clockShows(const char16_t* time) {
        const std::u16string& text = app().hud->getTimeText();
        const std::u16string shown = std::u16string(u" ") + time;
        if (text.size() >= shown.size() && text.compare(text.size() - shown.size(), shown.size(), shown) == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the clock shows \"" << std::string(text.begin(), text.end()) << "\"";
    }
};

TEST_P(ClockAtTheStartTest, TheClockShowsTheLevelsTimeFromItsStart) {
    const ClockStartRow& row = GetParam();
    const bool tips = row.start != ClockStart::offer && row.start != ClockStart::instructions;
    configure(tips, false);
    if (row.start != ClockStart::offer && row.start != ClockStart::tipsAfterTheDeclined)
        markTutorialPlayed();
    Application& game = start();
    switch (row.start) {
    case ClockStart::offer:
        newGameFromTitle(1);
        break;
    case ClockStart::instructions:
        clickOption(game.mainMenu, 1);
        break;
    case ClockStart::tipsAfterTheDeclined:
        newGameFromTitle(1);
        answerPrompt(false, tutorialOfferHeight);
        ASSERT_EQ(tutorialState(), 0);
        ASSERT_NO_FATAL_FAILURE(untilHandedOver());
        break;
    case ClockStart::tipsAfterTheLastOk:
        clickOption(game.mainMenu, 1);
        advance(5000);
        ASSERT_NO_FATAL_FAILURE(tutorialsLastOk());
        ASSERT_NO_FATAL_FAILURE(untilHandedOver());
        break;
    }
    ASSERT_EQ(game.tipsDialog != nullptr, tips);
    EXPECT_TRUE(clockShows(row.full));
    if (tips) {
        // The dialog holds the level: its first second waits for the dialog's OK.
        advance(1500);
        EXPECT_TRUE(clockShows(row.full));
        ASSERT_NO_FATAL_FAILURE(closeTips());
    }
    // Play goes on: the clock shows the full time until the second after the first one.
    for (int step = 0; step < 500 && clockShows(row.full); ++step)
        advance(5);
    EXPECT_TRUE(clockShows(row.secondLess));
    EXPECT_EQ(game.hud->getSecondsLeft(), row.seconds - 1) << "the first clock second shows the full time";
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ClockAtTheStartTest,
    ::testing::Values(ClockStartRow{"Offer", ClockStart::offer, 600, u"10:00", u"9:59"},
                      ClockStartRow{"Instructions", ClockStart::instructions, 600, u"10:00", u"9:59"},
                      ClockStartRow{"TipsAfterTheDeclinedOffer", ClockStart::tipsAfterTheDeclined, 120, u"2:00",
                                     u"1:59"},
                      ClockStartRow{"TipsAfterTheLastOk", ClockStart::tipsAfterTheLastOk, 120, u"2:00", u"1:59"}),
    [](const ::testing::TestParamInfo<ClockStartRow>& info) { return info.param.name; });

// Untimed is chosen for one game only: a later game that does not pass the difficulty menu has
// its clock, its labels and a save of its own level.
struct AfterUntimedRow {
    const char* name;
    bool developer;  // the developer's any key on the title, else Instructions
};

void PrintTo(const AfterUntimedRow& row, std::ostream* out) { *out << row.name; }

class AfterUntimedTest : public NewGameTest, public ::testing::WithParamInterface<AfterUntimedRow> {};

TEST_P(AfterUntimedTest, TheNextGameIsTimed) {
    const AfterUntimedRow& row = GetParam();
    configure(false, row.developer);
    markTutorialPlayed();
    Application& game = start();
    newGameFromTitle(3);
    ASSERT_FALSE(game.hud->isTimed());
    backToTitle();
    ASSERT_EQ(readSavedInt(game.getLevelSavePath()), -1);
    EXPECT_FALSE(game.hud->getTimeLabel()->isVisible()) << "the title shows no clock";

    if (row.developer)
        type("a");
    else
        clickOption(game.mainMenu, 1);
    ASSERT_EQ(game.mode, modePointer);
    EXPECT_TRUE(game.hud->isTimed());
    EXPECT_EQ(game.hud->getLevel(), 1);
    EXPECT_TRUE(game.hud->getTimeLabel()->isVisible());
    EXPECT_TRUE(game.hud->getGoalLabel()->isVisible());
    const int secondsLeft = game.hud->getSecondsLeft();
    advance(2000);
    EXPECT_LT(game.hud->getSecondsLeft(), secondsLeft);

    if (row.developer) {
        escape();
        clickOption(game.mainMenu, 2);
        answerPrompt(true, quitPromptHeight);
        pass();
        ASSERT_TRUE(quitRequested());
        EXPECT_EQ(readSavedInt(game.getLevelSavePath()), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, AfterUntimedTest,
                         ::testing::Values(AfterUntimedRow{"Instructions", false},
                                           AfterUntimedRow{"DeveloperKey", true}),
                         [](const ::testing::TestParamInfo<AfterUntimedRow>& info) { return info.param.name; });

// Whatever closes a menu or a question over it, play waits while a tips dialog is open; its OK
// lets play go on. (Under the menu and its question the dialog is out of sight and takes no press:
// TipsUnderPauseMenuTest.)
enum OverTheTips { escTwice, pauseMenuPlay, quitAnsweredNo };

const char* const overTheTipsNames[] = {"EscTwice", "PauseMenuPlay", "QuitAnsweredNo"};

class TipsHoldTest : public NewGameTest, public testing::WithParamInterface<OverTheTips> {};

TEST_P(TipsHoldTest, PlayWaitsUntilTheDialogIsClosed) {
    configure(true, false);
    markTutorialPlayed();
    Application& game = start();
    newGameFromTitle(1);
    ASSERT_NE(game.tipsDialog, nullptr);
    const int seconds = game.hud->getSecondsLeft();
    escape();
    switch (GetParam()) {
    case escTwice:
        escape();
        break;
    case pauseMenuPlay:
        clickOption(game.mainMenu, 0);
        break;
    case quitAnsweredNo:
        clickOption(game.mainMenu, 2);
        answerPrompt(false, quitPromptHeight);
        pass();
        break;
    }
    EXPECT_EQ(game.mainMenu, nullptr);
    EXPECT_TRUE(game.paused);
    advance(2000);
    EXPECT_EQ(game.hud->getSecondsLeft(), seconds);

    ASSERT_NO_FATAL_FAILURE(closeTips());
    EXPECT_FALSE(game.paused);
    advance(2000);
    EXPECT_LT(game.hud->getSecondsLeft(), seconds);
}

INSTANTIATE_TEST_SUITE_P(Routes, TipsHoldTest,
                         testing::Values(escTwice, pauseMenuPlay, quitAnsweredNo),
                         [](const testing::TestParamInfo<OverTheTips>& info) { return std::string(overTheTipsNames[info.param]); });

}  // namespace
