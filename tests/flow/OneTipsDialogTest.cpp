// One start of play, one tips dialog. The game that the tutorial hands over opens none when one
// was shown for the same start with no step of the lesson taken since (the offer declined, the
// store left after the tutorial's level); after the tutorial's last OK in the middle of its
// level it opens its own, once.
#include <ostream>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "game/panels/Tutorial.h"
#include "tests/flow/FlowTest.h"
#include "tests/panels/PanelProbe.h"

namespace {

enum class Route {
    offerDeclined,  // a new player: Play, Normal; No on the offer, OK on the tips
    storeAfterTheTutorialsLevel,  // the tutorial's level won: the score card, the store, Next Level
    resumedGame,  // a saved game resumed with no record of the offer: No on any offer, OK on the tips
    tutorialsLastOk,  // the offer taken, the lesson to its end: the last OK in the middle of the level
};

struct TipsRow {
    const char* name;
    Route route;
    int dialogs;
};

void PrintTo(const TipsRow& row, std::ostream* out) { *out << row.name; }

class OneTipsDialogTest : public FlowTest, public ::testing::WithParamInterface<TipsRow> {
protected:
    OneTipsDialogTest() { configure(true, false); }

    // The tips dialogs the player closed since the start of play looked at.
    int dialogs = 0;

    void okOnTips() {
        ASSERT_NO_FATAL_FAILURE(closeTips());
        ++dialogs;
    }
    void tutorialOk() { GameTest::clickOption(&PanelProbe::okMenu(*app().tutorial), 0); }

    // From the program's start to just before the start of play looked at.
    void prepare(Route route) {
        Application& game = app();
        switch (route) {
        case Route::offerDeclined:
        case Route::resumedGame:
            break;
        case Route::storeAfterTheTutorialsLevel:
            clickOption(game.mainMenu, 1);
            ASSERT_EQ(tutorialState(), 3);
            ASSERT_NO_FATAL_FAILURE(closeTips());
            tutorialOk();
            ASSERT_EQ(tutorialState(), 4);
            // The level is won and the store opened, its Next Level still to click.
            ASSERT_NO_FATAL_FAILURE(winIntoTheStore());
            break;
        case Route::tutorialsLastOk:
            newGameFromTitle(1);
            ASSERT_EQ(tutorialState(), 2);
            ASSERT_NO_FATAL_FAILURE(closeTips());
            answerPrompt(true, tutorialOfferHeight);
            ASSERT_EQ(tutorialState(), 3);
            tutorialOk();
            game.tutorial->setState(26);
            pass();
            break;
        }
    }

    // The start of play looked at, up to the player's OK on what it opened.
    void begin(Route route) {
        Application& game = app();
        switch (route) {
        case Route::offerDeclined:
            newGameFromTitle(1);
            ASSERT_EQ(tutorialState(), 2);
            answerPrompt(false, tutorialOfferHeight);
            ASSERT_EQ(tutorialState(), 0);
            ASSERT_NO_FATAL_FAILURE(okOnTips());
            break;
        case Route::storeAfterTheTutorialsLevel:
            GameTest::clickOption(&PanelProbe::nextLevelMenu(*game.generalStore), 0);
            ASSERT_EQ(tutorialState(), 0);
            ASSERT_NO_FATAL_FAILURE(okOnTips());
            break;
        case Route::resumedGame:
            clickOption(game.mainMenu, 0);
            ASSERT_EQ(tutorialState(), Tutorial::loadPrompt);
            answerPrompt(true, loadPromptHeight);
            pass();
            if (tutorialState() == 2)
                answerPrompt(false, tutorialOfferHeight);
            ASSERT_NO_FATAL_FAILURE(okOnTips());
            break;
        case Route::tutorialsLastOk:
            tutorialOk();
            ASSERT_EQ(tutorialState(), 0);
            break;
        }
    }
};

TEST_P(OneTipsDialogTest, EachStartOfPlayOpensItsOwn) {
    const TipsRow& row = GetParam();
    if (row.route == Route::storeAfterTheTutorialsLevel)
        markTutorialPlayed();
    Application& game = start();
    if (row.route == Route::resumedGame)
        writeSave(3, 1.0f, 1500);
    ASSERT_NO_FATAL_FAILURE(prepare(row.route));
    ASSERT_NO_FATAL_FAILURE(begin(row.route));
    // Play goes on; the player closes every tips dialog that comes up.
    for (int step = 0; step < 150; ++step) {
        if (game.tipsDialog) {
            ASSERT_NO_FATAL_FAILURE(okOnTips());
        }
        advance(20);
    }
    EXPECT_EQ(dialogs, row.dialogs);
    EXPECT_EQ(game.tutorial, nullptr) << "the tutorial handed its game over";
    EXPECT_FALSE(game.paused);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, OneTipsDialogTest,
    ::testing::Values(TipsRow{"OfferDeclined", Route::offerDeclined, 1},
                      TipsRow{"StoreAfterTheTutorialsLevel", Route::storeAfterTheTutorialsLevel, 1},
                      TipsRow{"ResumedGame", Route::resumedGame, 1},
                      // Steps of the lesson came since the game's own dialog.
                      TipsRow{"TutorialsLastOk", Route::tutorialsLastOk, 1}),
    [](const ::testing::TestParamInfo<TipsRow>& info) { return info.param.name; });

}  // namespace
