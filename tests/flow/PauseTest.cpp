// The pause menu: opening and closing it, the tutorial put aside meanwhile, and its Main Menu
// and Quit questions with the saved game they write.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/panels/Corral.h"
#include "game/panels/Hud.h"
#include "game/panels/Tutorial.h"
#include "platform/bass.h"
#include "tests/flow/FlowTest.h"

namespace {

class PauseTest : public FlowTest {
protected:
    // A second of what the speakers play.
    static std::vector<float> listen() { return platform::testing::renderAudio(22050); }
    static float loudness(const std::vector<float>& samples) {
        float loudest = 0.0f;
        for (float sample : samples)
            loudest = std::max(loudest, std::fabs(sample));
        return loudest;
    }

    bool pauseMenuOpen() {
        Application& game = app();
        return game.overlay && game.mainMenu && game.mainMenu->getX() == 376 && game.mainMenu->getY() == 236;
    }
};

TEST_F(PauseTest, EscOpensThePauseMenuOverTheDimmedGameAndEscClosesIt) {
    playNormalGame();
    Application& game = app();
    game.mode = modePlaceSheep;
    escape();
    EXPECT_TRUE(pauseMenuOpen());
    EXPECT_EQ(game.overlay->getLayer(), 1000);
    EXPECT_EQ(game.mainMenu->getOptionCount(), 3);
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(game.mode, modePointer);
    ASSERT_NE(game.titleImage, nullptr);
    EXPECT_TRUE(game.titleImage->isVisible());

    escape();
    EXPECT_EQ(game.overlay, nullptr);
    EXPECT_EQ(game.mainMenu, nullptr);
    EXPECT_FALSE(game.paused);
    EXPECT_FALSE(game.titleImage->isVisible());
}

TEST_F(PauseTest, PlayOnThePauseMenuGoesOnAndTheMenuOptionOfTheBarOpensIt) {
    playNormalGame();
    Application& game = app();
    // The bar's Menu option, its first.
    click(30, 230);
    ASSERT_TRUE(pauseMenuOpen());
    clickOption(game.mainMenu, 0);
    EXPECT_EQ(game.mainMenu, nullptr);
    EXPECT_EQ(game.overlay, nullptr);
    EXPECT_FALSE(game.paused);
    EXPECT_EQ(game.tutorial, nullptr);
}

TEST_F(PauseTest, ThePausedGameStandsStillAndTheCorralTitleComesBackOnResuming) {
    playNormalGame();
    Application& game = app();
    HotSpot* corralPanel = game.corral;
    corralPanel->show();
    const int secondsLeft = game.hud->getSecondsLeft();
    escape();
    advance(3000);
    EXPECT_EQ(game.hud->getSecondsLeft(), secondsLeft);
    escape();
    ASSERT_NE(game.titleImage, nullptr);
    EXPECT_NE(std::string(game.titleImage->getName()).find("roundemup"), std::string::npos);
    EXPECT_TRUE(game.titleImage->isVisible());
}

TEST_F(PauseTest, TheLevelTuneFallsSilentWhilePausedAndGoesOnFromWhereItWas) {
    playNormalGame();
    // The game plays its music at volume 0; the test turns it up.
    BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, 100);
    // The rooster's call that greets a new game keeps sounding for a while.
    for (int second = 0; second < 3; ++second)
        listen();
    auto pauseAndResume = [&] {
        escape();
        listen();  // what was already on its way out
        EXPECT_EQ(loudness(listen()), 0.0f);
        escape();
        return listen();
    };
    const std::vector<float> first = pauseAndResume();
    const std::vector<float> second = pauseAndResume();
    EXPECT_GT(loudness(first), 0.0f);
    EXPECT_GT(loudness(second), 0.0f);
    // Started again from its beginning, the tune would sound the same both times.
    EXPECT_NE(first, second);
}

// A question asked from the pause menu holds play, and so does that question put aside under the
// menu and back when the menu closes: the level's tune stays silent until No lets play go on.
struct HeldTuneRow {
    const char* name;
    int option;  // the pause menu's option that asks: 1 Main Menu, 2 Quit
    int prompt;
    int putAside;  // 0: answered at once; else the question is put aside and the menu closed by 1 Esc, 2 Play
};

void PrintTo(const HeldTuneRow& row, std::ostream* out) { *out << row.name; }

class HeldTuneTest : public PauseTest, public ::testing::WithParamInterface<HeldTuneRow> {};

TEST_P(HeldTuneTest, WaitsSilentForTheAnswer) {
    const HeldTuneRow& row = GetParam();
    playNormalGame();
    Application& game = app();
    BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, 100);
    for (int second = 0; second < 3; ++second)
        listen();
    ASSERT_GT(loudness(listen()), 0.0f);
    escape();
    clickOption(game.mainMenu, row.option);
    if (row.putAside) {
        escape();
        if (row.putAside == 2)
            clickOption(game.mainMenu, 0);
        else
            escape();
    }
    ASSERT_EQ(tutorialState(), row.prompt);
    listen();  // what was already on its way out
    EXPECT_EQ(loudness(listen()), 0.0f);

    answerPrompt(false, row.prompt == Tutorial::quitPrompt ? quitPromptHeight : returnPromptHeight);
    pass();
    ASSERT_FALSE(game.paused);
    EXPECT_GT(loudness(listen()), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Questions, HeldTuneTest,
                         ::testing::Values(HeldTuneRow{"Quit", 2, Tutorial::quitPrompt, 0},
                                           HeldTuneRow{"MainMenu", 1, Tutorial::returnPrompt, 0},
                                           HeldTuneRow{"QuitPutAsideThenEsc", 2, Tutorial::quitPrompt, 1},
                                           HeldTuneRow{"MainMenuPutAsideThenPlay", 1, Tutorial::returnPrompt, 2}),
                         [](const ::testing::TestParamInfo<HeldTuneRow>& info) { return info.param.name; });

TEST_F(PauseTest, ATutorialStepPutAsideByThePauseComesBackWithPlay) {
    Application& game = playTutorialAt(12);
    escape();
    EXPECT_EQ(game.tutorial, nullptr);
    ASSERT_NE(game.pendingTutorial, nullptr);
    EXPECT_EQ(game.pendingTutorial->getState(), 12);
    clickOption(game.mainMenu, 0);
    EXPECT_EQ(tutorialState(), 12);
}

TEST_F(PauseTest, MainMenuAsksFirstNoGoesBackToTheTutorialStepAndOkShowsTheTitle) {
    Application& game = playTutorialAt(12);
    escape();
    clickOption(game.mainMenu, 1);
    EXPECT_EQ(game.mainMenu, nullptr);
    EXPECT_EQ(game.overlay, nullptr);
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(tutorialState(), 30);

    answerPrompt(false, returnPromptHeight);
    pass();
    EXPECT_EQ(tutorialState(), 12);
    EXPECT_FALSE(game.paused);

    escape();
    clickOption(game.mainMenu, 1);
    answerPrompt(true, returnPromptHeight);
    pass();
    EXPECT_EQ(game.tutorial, nullptr);
    EXPECT_EQ(game.mode, modeTitle);
    EXPECT_TRUE(game.noGameInProgress);
    EXPECT_TRUE(game.paused);
    ASSERT_NE(game.mainMenu, nullptr);
    EXPECT_EQ(game.mainMenu->getY(), 506);
    EXPECT_NE(game.titleBackground, nullptr);
    EXPECT_FALSE(game.buyToolbar->isVisible());
    EXPECT_EQ(game.hud->getLevel(), 1);
    // The tutorial's game is not saved.
    EXPECT_FALSE(saveFileExists(game.getLevelSavePath()));
}

TEST_F(PauseTest, QuitAsksFirstNoKeepsTheTutorialStepAndOkQuits) {
    Application& game = playTutorialAt(16);
    escape();
    clickOption(game.mainMenu, 2);
    EXPECT_FALSE(quitRequested());
    EXPECT_EQ(tutorialState(), 27);
    EXPECT_TRUE(game.paused);

    answerPrompt(false, quitPromptHeight);
    pass();
    EXPECT_EQ(tutorialState(), 16);
    EXPECT_FALSE(game.paused);

    escape();
    clickOption(game.mainMenu, 2);
    answerPrompt(true, quitPromptHeight);
    pass();
    EXPECT_TRUE(quitRequested());
    EXPECT_EQ(quitCode(), 18);
    EXPECT_FALSE(saveFileExists(game.getLevelSavePath()));
}

// A question put aside, then the other question asked from the pause menu: its No goes back to
// the tutorial's step both were asked over, not to the first question.
TEST_F(PauseTest, AQuestionAskedOverOnePutAsideGoesBackToTheTutorialStep) {
    Application& game = playTutorialAt(12);
    escape();
    clickOption(game.mainMenu, 2);
    ASSERT_EQ(tutorialState(), 27);
    escape();
    clickOption(game.mainMenu, 1);
    ASSERT_EQ(tutorialState(), 30);

    answerPrompt(false, returnPromptHeight);
    pass();
    EXPECT_EQ(tutorialState(), 12);
    EXPECT_FALSE(game.paused);
}

// The open corral's title calls to play: whatever holds play with the corral open (a question
// asked from the pause menu, that question back after a pause menu opened over it, the score card
// of a level the developer's key won) does not show it; No to the question brings play back, and
// the title with it, as the menu's Play does.
class CorralTitleTest;

struct CorralTitleRow {
    const char* name;
    bool developer;
    void (*hold)(CorralTitleTest& test);
    int question;  // the question whose No brings play back, or -1
};

void PrintTo(const CorralTitleRow& row, std::ostream* out) { *out << row.name; }

class CorralTitleTest : public PauseTest, public ::testing::WithParamInterface<CorralTitleRow> {
public:
    void escape() { PauseTest::escape(); }
    void type(const std::string& text) { PauseTest::type(text); }
    void advance(Tick milliseconds) { PauseTest::advance(milliseconds); }
    void pauseMenuOption(int index) { clickOption(app().mainMenu, index); }
    bool corralTitleShown() {
        Application& game = app();
        return game.titleImage && game.titleImage->isVisible() &&
               std::string(game.titleImage->getName()).find("roundemup") != std::string::npos;
    }
};

TEST_P(CorralTitleTest, ShowsOnlyWhilePlayRuns) {
    const CorralTitleRow& row = GetParam();
    configure(false, row.developer);
    playNormalGame();
    Application& game = app();
    game.corral->open();
    game.showTitle(0);
    ASSERT_TRUE(corralTitleShown());
    ASSERT_NO_FATAL_FAILURE(row.hold(*this));
    EXPECT_TRUE(game.paused);
    EXPECT_FALSE(corralTitleShown());
    advance(1000);
    EXPECT_FALSE(corralTitleShown());
    if (row.question == -1)
        return;

    ASSERT_EQ(tutorialState(), row.question);
    answerPrompt(false, row.question == Tutorial::quitPrompt ? quitPromptHeight : returnPromptHeight);
    pass();
    ASSERT_EQ(game.tutorial, nullptr);
    EXPECT_FALSE(game.paused);
    EXPECT_TRUE(corralTitleShown());
}

INSTANTIATE_TEST_SUITE_P(
    Holds, CorralTitleTest,
    ::testing::Values(CorralTitleRow{"TheQuitQuestion", false,
                                     [](CorralTitleTest& t) {
                                         t.escape();
                                         t.pauseMenuOption(2);
                                     },
                                     Tutorial::quitPrompt},
                      CorralTitleRow{"TheReturnQuestion", false,
                                     [](CorralTitleTest& t) {
                                         t.escape();
                                         t.pauseMenuOption(1);
                                     },
                                     Tutorial::returnPrompt},
                      CorralTitleRow{"TheQuestionBackFromUnderThePauseMenu", false,
                                     [](CorralTitleTest& t) {
                                         t.escape();
                                         t.pauseMenuOption(2);
                                         t.escape();
                                         t.escape();
                                     },
                                     Tutorial::quitPrompt},
                      CorralTitleRow{"TheScoreCardOfTheDevelopersWin", true,
                                     [](CorralTitleTest& t) {
                                         t.type("s");
                                         t.advance(1100);
                                     },
                                     -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever holds play and puts the tool away (the pause menu, a question asked from it, the
// score card of a won level, the game-over menu), the tool's hint under the bar goes with it.
struct HintRow {
    const char* name;
    int tool;
    int cash;       // at the end of the level
    int option;     // the pause menu's option that asks a question, or -1
    bool levelEnd;  // the clock runs out instead of a pause
};

void PrintTo(const HintRow& row, std::ostream* out) { *out << row.name; }

class ToolHintTest : public PauseTest, public ::testing::WithParamInterface<HintRow> {};

TEST_P(ToolHintTest, GoesWithTheToolPutAway) {
    const HintRow& row = GetParam();
    playNormalGame();
    Application& game = app();
    game.mode = row.tool;
    pass();
    ASSERT_NE(game.tooltipText, u"");
    if (row.levelEnd) {
        game.cash = row.cash;
        runClockOut();
        ASSERT_TRUE(game.scoreCard || game.mode == modeGameOver);
    } else {
        escape();
        if (row.option >= 0)
            clickOption(game.mainMenu, row.option);
    }
    pass();
    EXPECT_EQ(game.tooltipText, u"");
}

INSTANTIATE_TEST_SUITE_P(Holds, ToolHintTest,
                         ::testing::Values(HintRow{"FenceUnderThePauseMenu", modeFenceHorizontal, 0, -1, false},
                                           HintRow{"RopeUnderTheQuitQuestion", modeRope, 0, 2, false},
                                           HintRow{"ShearsUnderTheScoreCard", modeShears, 5000, -1, true},
                                           HintRow{"SheepUnderTheGameOverMenu", modePlaceSheep, 0, -1, true}),
                         [](const ::testing::TestParamInfo<HintRow>& info) { return info.param.name; });

// A question put aside by Esc comes back when the pause menu closes (by Esc or by its Play), and
// play waits for its answer as it did when it was first asked; its No goes back to the tutorial's
// step it was asked over.
struct QuestionPutAsideRow {
    const char* name;
    int option;  // the pause menu's option that asks: 1 Main Menu, 2 Quit
    int prompt;
    bool closeWithPlay;  // else Esc
    int tutorialStep = -1;  // the step of the tutorial played (Instructions); -1: a game of the player's own
};

void PrintTo(const QuestionPutAsideRow& row, std::ostream* out) { *out << row.name; }

class QuestionPutAsideTest : public PauseTest, public ::testing::WithParamInterface<QuestionPutAsideRow> {};

TEST_P(QuestionPutAsideTest, ComesBackHoldingPlayUntilItsAnswer) {
    const QuestionPutAsideRow& row = GetParam();
    if (row.tutorialStep < 0) {
        playNormalGame();
    } else {
        playTutorialAt(row.tutorialStep);
    }
    Application& game = app();
    escape();
    clickOption(game.mainMenu, row.option);
    ASSERT_EQ(tutorialState(), row.prompt);
    escape();
    ASSERT_TRUE(pauseMenuOpen());
    if (row.closeWithPlay)
        clickOption(game.mainMenu, 0);
    else
        escape();
    ASSERT_EQ(tutorialState(), row.prompt);
    EXPECT_TRUE(game.paused);
    const int seconds = game.hud->getSecondsLeft();
    advance(3000);
    EXPECT_EQ(game.hud->getSecondsLeft(), seconds) << "the clock waits for the answer";

    answerPrompt(false, row.prompt == 27 ? quitPromptHeight : returnPromptHeight);
    pass();
    EXPECT_EQ(tutorialState(), row.tutorialStep);
    EXPECT_FALSE(game.paused);
    advance(3000);
    EXPECT_LT(game.hud->getSecondsLeft(), seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, QuestionPutAsideTest,
    ::testing::Values(QuestionPutAsideRow{"MainMenuThenEsc", 1, 30, false},
                      QuestionPutAsideRow{"MainMenuThenPlay", 1, 30, true},
                      QuestionPutAsideRow{"QuitThenEsc", 2, 27, false},
                      QuestionPutAsideRow{"QuitThenPlay", 2, 27, true},
                      QuestionPutAsideRow{"TutorialStepMainMenuThenEsc", 1, 30, false, 12},
                      QuestionPutAsideRow{"TutorialStepQuitThenPlay", 2, 27, true, 16}),
    [](const ::testing::TestParamInfo<QuestionPutAsideRow>& info) { return info.param.name; });

}  // namespace
