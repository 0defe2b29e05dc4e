// One start of play, one tips dialog, and one dialog at a time. The tutorial is its own lesson:
// its offer and its level open no tips dialog. The game that follows it (the offer declined, the
// last OK, the store left after the tutorial's level) is the start of play that opens one, over
// itself: the player's game with its own level, cash and clock, the tutorial gone.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "game/panels/GeneralStore.h"
#include "game/panels/Hud.h"
#include "game/panels/Tutorial.h"
#include "tests/flow/FlowTest.h"
#include "tests/panels/PanelProbe.h"

namespace {

enum class Route {
    returningPlayer,              // Play, Normal
    resumedGame,                  // Play, OK to the saved game (level 3, $1234)
    offerDeclined,                // a new player: Play, Normal, a moment under the offer, No
    offerTakenToTheLastOk,        // a new player: Play, Normal, OK, the lesson to its last OK
    instructionsToTheLastOk,      // Instructions, the lesson to its last OK
    storeAfterTheTutorialsLevel,  // Instructions, the tutorial's level won, the store's Next Level
};

struct TipsRow {
    const char* name;
    Route route;
    // The game the tips dialog stands over: its level, its cash and its clock.
    int level;
    int cash;
    const char16_t* clock;
};

void PrintTo(const TipsRow& row, std::ostream* out) { *out << row.name; }

class OneTipsDialogTest : public FlowTest, public ::testing::WithParamInterface<TipsRow> {
protected:
    OneTipsDialogTest() { configure(true, false); }

    // The tips dialogs the player closed since the start of play.
    int dialogs = 0;

    // A tips dialog on screen stands alone over the player's game: the player closes it.
    void lookAtTheDialogs() {
        Application& game = app();
        if (!game.tipsDialog)
            return;
        ASSERT_EQ(game.tutorial, nullptr) << "a tips dialog comes with the tutorial at step " << tutorialState();
        const TipsRow& row = GetParam();
        EXPECT_EQ(game.hud->getLevel(), row.level);
        EXPECT_EQ(game.cash, row.cash);
        const std::u16string& time = game.hud->getTimeText();
        const std::u16string clock = std::u16string(u" ") + row.clock;
        EXPECT_TRUE(time.size() >= clock.size() && time.compare(time.size() - clock.size(), clock.size(), clock) == 0)
            << "the clock shows " << std::string(time.begin(), time.end());
        ASSERT_NO_FATAL_FAILURE(closeTips());
        ++dialogs;
    }

    // Play goes on for a while, the dialogs looked at after every pass.
    void playOn(Tick milliseconds) {
        for (Tick played = 0; played < milliseconds; played += 5) {
            ASSERT_NO_FATAL_FAILURE(lookAtTheDialogs());
            advance(5);
        }
        ASSERT_NO_FATAL_FAILURE(lookAtTheDialogs());
    }

    void tutorialOk() {
        ASSERT_NO_FATAL_FAILURE(lookAtTheDialogs());
        GameTest::clickOption(&PanelProbe::okMenu(*app().tutorial), 0);
        ASSERT_NO_FATAL_FAILURE(lookAtTheDialogs());
    }

    // From the title to the start of play looked at.
    void begin(Route route) {
        Application& game = app();
        switch (route) {
        case Route::returningPlayer:
            newGameFromTitle(1);
            break;
        case Route::resumedGame:
            clickOption(game.mainMenu, 0);
            ASSERT_EQ(tutorialState(), Tutorial::loadPrompt);
            answerPrompt(true, loadPromptHeight);
            pass();
            break;
        case Route::offerDeclined:
            newGameFromTitle(1);
            ASSERT_EQ(tutorialState(), 2);
            ASSERT_NO_FATAL_FAILURE(playOn(1500));
            ASSERT_EQ(tutorialState(), 2);
            answerPrompt(false, tutorialOfferHeight);
            break;
        case Route::offerTakenToTheLastOk:
        case Route::instructionsToTheLastOk:
            if (route == Route::offerTakenToTheLastOk) {
                newGameFromTitle(1);
                ASSERT_EQ(tutorialState(), 2);
                ASSERT_NO_FATAL_FAILURE(lookAtTheDialogs());
                answerPrompt(true, tutorialOfferHeight);
            } else {
                clickOption(game.mainMenu, 1);
            }
            ASSERT_EQ(tutorialState(), 3);
            ASSERT_NO_FATAL_FAILURE(tutorialOk());
            ASSERT_EQ(tutorialState(), 4);
            ASSERT_NO_FATAL_FAILURE(playOn(1500));
            ASSERT_NO_FATAL_FAILURE(tutorialsLastOk());
            break;
        case Route::storeAfterTheTutorialsLevel:
            clickOption(game.mainMenu, 1);
            ASSERT_EQ(tutorialState(), 3);
            ASSERT_NO_FATAL_FAILURE(tutorialOk());
            ASSERT_NO_FATAL_FAILURE(playOn(1500));
            ASSERT_NO_FATAL_FAILURE(winIntoTheStore());
            GameTest::clickOption(&PanelProbe::nextLevelMenu(*game.generalStore), 0);
            ASSERT_TRUE(game.generalStore->isClosed());
            // The game handed over is there at once, under its dialog.
            ASSERT_NE(game.tipsDialog, nullptr);
            break;
        }
        ASSERT_NO_FATAL_FAILURE(lookAtTheDialogs());
    }
};

TEST_P(OneTipsDialogTest, EachStartOfPlayOpensOneOverItsOwnGame) {
    const TipsRow& row = GetParam();
    const bool newPlayer = row.route == Route::offerDeclined || row.route == Route::offerTakenToTheLastOk;
    if (!newPlayer)
        markTutorialPlayed();
    Application& game = start();
    if (row.route == Route::resumedGame)
        writeSave(3, 1.0f, 1234);
    ASSERT_NO_FATAL_FAILURE(begin(row.route));
    // Play goes on; the player closes every tips dialog that comes up.
    ASSERT_NO_FATAL_FAILURE(playOn(3000));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(game.tutorial, nullptr);
    EXPECT_FALSE(game.paused);
}

// Every level of the flow tests' level file lasts 2:30; the game the tutorial hands over has 2:00.
INSTANTIATE_TEST_SUITE_P(
    Routes, OneTipsDialogTest,
    ::testing::Values(TipsRow{"ReturningPlayer", Route::returningPlayer, 1, startingCash, u"2:30"},
                      TipsRow{"ResumedGame", Route::resumedGame, 3, 1234, u"2:30"},
                      TipsRow{"OfferDeclined", Route::offerDeclined, 1, startingCash, u"2:00"},
                      TipsRow{"OfferTakenToTheLastOk", Route::offerTakenToTheLastOk, 1, startingCash, u"2:00"},
                      TipsRow{"InstructionsToTheLastOk", Route::instructionsToTheLastOk, 1, startingCash, u"2:00"},
                      TipsRow{"StoreAfterTheTutorialsLevel", Route::storeAfterTheTutorialsLevel, 2, startingCash,
                              u"2:00"}),
    [](const ::testing::TestParamInfo<TipsRow>& info) { return info.param.name; });

}  // namespace
