// The tutorial never touches the player's saved game: whatever route leaves it, the files the
// player had stay byte for byte. Once the tutorial is over (its last OK, its offer declined, or its
// level won and the store left), it hands over a new game with the starting cash, whatever game was
// played before it: a resumed game offers no tutorial, which a player who resumed one still finds
// under Instructions. Leaving then saves like any other game; before the game handed over has
// begun, what is saved is that game as it will start, never the tutorial's cash nor the cash of a
// game played before it, and no coin of the tutorial's ever reaches it.
#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "game/Dollar.h"
#include "game/panels/Hud.h"
#include "game/panels/Tutorial.h"
#include "tests/flow/FlowTest.h"
#include "tests/panels/PanelProbe.h"

namespace {

// How the tutorial came to run.
enum class Begin {
    instructions,               // Instructions on the title
    offerAccepted,              // a new player's new game, the offer taken
    offerUnanswered,            // a new player's new game, the offer still up
    savedGameThenInstructions,  // a new player's saved game resumed with no offer, left for the
                                // title (which saves it as it was), then Instructions
};
// What happened before the player left.
enum class Then {
    nothing,
    pausedAndResumed,   // the tutorial put aside under the pause menu and taken up again
    levelLost,          // the clock ran out below the goal: the game-over menu
    levelLostPlayAgain, // ... and Play Again
    tutorialFinished,   // its last OK, and the game that follows
    lastStepOnly,       // its last OK, left before the game that follows begins
    tutorialLevelWon,   // its level won and the store left: the game handed over at once, its tips
                        // dialog still up
    offerDeclined,      // No to the offer, and the game that follows
    declinedOnly,       // No to the offer, left before the game that follows begins
};
// How the player left.
enum class Leave {
    mainMenu,
    quit,
    quitAfterAside,  // the quit question put aside under the pause menu and taken up again first
};
// The cash saved: the player's with the coin still on its way, or that of the game the tutorial
// hands over.
enum class Cash { theirs, handedOver };

// The player's saved game, for the routes that resume it.
constexpr int resumedLevel = 2;
constexpr float resumedDifficulty = 1.25f;
constexpr int resumedCash = 1500;

// The game the tutorial hands over: a new game at level 1, Normal, with the starting cash.
constexpr int handedOverCash = startingCash;
constexpr int handedOverLevel = 1;
constexpr float handedOverDifficulty = 1.0f;

// Routes on which the game handed over begins before the player leaves.
bool playsOnAfterHandOver(Then what) { return what == Then::tutorialFinished || what == Then::offerDeclined; }

// Long enough for any coin still on its way to reach the cash.
constexpr Tick coinFlight = 8000;
// A coin of the tutorial's waits this many steps of the coins before it flies: it is still on its
// way when the game is handed over at the next clock second.
constexpr int tutorialCoinDelay = 100;

struct TutorialSaveRow {
    const char* name;
    Begin begin;
    Then then;
    Leave leave;
    bool hadSave;
    int savedLevel;  // the game left was saved at this level; 0: the files stay
    Cash savedCash = Cash::theirs;
};

void PrintTo(const TutorialSaveRow& row, std::ostream* out) { *out << row.name; }

class TutorialSaveTest : public FlowTest, public ::testing::WithParamInterface<TutorialSaveRow> {
protected:
    // Every file of the save folder with its bytes.
    std::map<std::string, std::string> saveFiles() {
        std::map<std::string, std::string> files;
        const std::filesystem::path folder = std::filesystem::path(resolvePath(app().getLevelSavePath())).parent_path();
        if (!std::filesystem::exists(folder))
            return files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    }

    void ok() {
        ASSERT_NE(app().tutorial, nullptr);
        GameTest::clickOption(&PanelProbe::okMenu(*app().tutorial), 0);
    }

    void begin(Begin how) {
        Application& game = app();
        switch (how) {
        case Begin::instructions:
            clickOption(game.mainMenu, 1);
            break;
        case Begin::offerAccepted:
        case Begin::offerUnanswered:
            clickOption(game.mainMenu, 0);
            clickOption(game.difficultyMenu, 1);
            ASSERT_EQ(tutorialState(), 2);
            if (how == Begin::offerAccepted)
                answerPrompt(true, tutorialOfferHeight);
            break;
        case Begin::savedGameThenInstructions:
            clickOption(game.mainMenu, 0);
            answerPrompt(true, loadPromptHeight);
            pass();
            ASSERT_EQ(game.tutorial, nullptr) << "the tutorial is offered over the saved game";
            ASSERT_EQ(game.hud->getLevel(), resumedLevel);
            ASSERT_EQ(game.cash, resumedCash);
            if (game.tipsDialog)
                closeTips();
            escape();
            clickOption(game.mainMenu, 1);
            answerPrompt(true, returnPromptHeight);
            pass();
            ASSERT_EQ(game.mode, modeTitle);
            clickOption(game.mainMenu, 1);
            ASSERT_EQ(tutorialState(), 3);
            break;
        }
        ASSERT_NE(game.tutorial, nullptr);
        ASSERT_EQ(game.mode, modePointer);
    }

    void then(Then what) {
        Application& game = app();
        switch (what) {
        case Then::nothing:
            break;
        case Then::pausedAndResumed:
            escape();
            clickOption(game.mainMenu, 0);
            ASSERT_NE(game.tutorial, nullptr);
            break;
        case Then::levelLost:
        case Then::levelLostPlayAgain:
            runClockOut();
            ASSERT_EQ(game.mode, modeGameOver);
            if (what == Then::levelLostPlayAgain) {
                clickOption(game.mainMenu, 0);
                ASSERT_FALSE(game.noGameInProgress);
            }
            break;
        case Then::tutorialFinished:
        case Then::lastStepOnly:
            ASSERT_NO_FATAL_FAILURE(tutorialsLastOk());
            if (what == Then::lastStepOnly)
                break;
            tutorialCashAndCoin();
            ASSERT_NO_FATAL_FAILURE(untilHandedOver());
            break;
        case Then::tutorialLevelWon:
            ASSERT_NO_FATAL_FAILURE(winIntoTheNextLevel());
            ASSERT_EQ(game.tutorial, nullptr) << "the store's Next Level hands the game over at once";
            ASSERT_NE(game.tipsDialog, nullptr) << "the tips dialog holds the game that follows the tutorial";
            break;
        case Then::offerDeclined:
        case Then::declinedOnly:
            answerPrompt(false, tutorialOfferHeight);
            ASSERT_EQ(tutorialState(), 0);
            if (what == Then::declinedOnly)
                break;
            tutorialCashAndCoin();
            ASSERT_NO_FATAL_FAILURE(untilHandedOver());
            break;
        }
    }

    // Cash of the tutorial's own, and a sale's coin still on its way to it, just before the game
    // the tutorial hands over begins: neither reaches that game.
    void tutorialCashAndCoin() {
        app().cash = 999;
        app().addDollar(50, 500, 400)->setDelay(tutorialCoinDelay);
    }

    // Lets any coin still on its way land; the cash is then whatever the game holds of its own.
    void letCoinsLand() {
        if (app().tipsDialog)
            closeTips();
        advance(coinFlight);
        ASSERT_TRUE(app().dollars.empty());
    }

    // Play on the title and OK to the saved game.
    void loadAgain() {
        clickOption(app().mainMenu, 0);
        ASSERT_EQ(tutorialState(), 38);
        answerPrompt(true, loadPromptHeight);
        pass();
        ASSERT_EQ(app().tutorial, nullptr);
    }

    void leave(Leave how) {
        Application& game = app();
        if (game.noGameInProgress) {
            // The game-over menu asks nothing.
            clickOption(game.mainMenu, how == Leave::mainMenu ? 1 : 2);
            pass();
        } else {
            escape();
            clickOption(game.mainMenu, how == Leave::mainMenu ? 1 : 2);
            if (how == Leave::quitAfterAside) {
                escape();
                ASSERT_EQ(game.tutorial, nullptr);
                escape();
            }
            answerPrompt(true, how == Leave::mainMenu ? returnPromptHeight : quitPromptHeight);
            pass();
        }
        if (how == Leave::mainMenu)
            ASSERT_EQ(game.mode, modeTitle);
        else
            ASSERT_TRUE(quitRequested());
    }
};

TEST_P(TutorialSaveTest, LeavingTheTutorialLeavesTheSavedGameAlone) {
    const TutorialSaveRow& row = GetParam();
    if (row.begin == Begin::instructions)
        markTutorialPlayed();
    // The game handed over after the tutorial's level and its store is held by its tips dialog.
    configure(row.then == Then::tutorialLevelWon, false);
    start();
    if (row.hadSave)
        writeSave(resumedLevel, resumedDifficulty, resumedCash);
    const std::map<std::string, std::string> before = saveFiles();

    ASSERT_NO_FATAL_FAILURE(begin(row.begin));
    if (app().tipsDialog)
        closeTips();
    ASSERT_NO_FATAL_FAILURE(then(row.then));
    if (playsOnAfterHandOver(row.then)) {
        // The game handed over is the one the tutorial was offered in, with none of the tutorial's
        // cash: its coin never lands in it.
        EXPECT_EQ(app().hud->getLevel(), handedOverLevel);
        EXPECT_FLOAT_EQ(app().difficulty, handedOverDifficulty);
        ASSERT_NO_FATAL_FAILURE(letCoinsLand());
        EXPECT_EQ(app().cash, handedOverCash) << "the game handed over has the tutorial's cash or coin";
    }
    // The cash the player has when leaving, and a sale's coin still on its way to it.
    app().cash = 777;
    app().addDollar(50, 500, 400);
    ASSERT_NO_FATAL_FAILURE(leave(row.leave));

    if (row.savedLevel > 0) {
        const int expected = row.savedCash == Cash::handedOver ? handedOverCash : 777 + 50;
        EXPECT_EQ(readSavedInt(app().getLevelSavePath()), row.savedLevel);
        EXPECT_FLOAT_EQ(std::bit_cast<float>(readSavedInt(app().getDifficultySavePath())), handedOverDifficulty);
        EXPECT_EQ(readSavedInt(app().getMoneySavePath()), expected);
        if (row.leave == Leave::mainMenu) {
            // The next game, the one saved, has that cash and no more: no coin of the game left
            // reaches it.
            ASSERT_NO_FATAL_FAILURE(loadAgain());
            EXPECT_EQ(app().hud->getLevel(), row.savedLevel);
            ASSERT_NO_FATAL_FAILURE(letCoinsLand());
            EXPECT_EQ(app().cash, expected) << "the game loaded again has more or less than was saved";
        }
    } else {
        EXPECT_EQ(saveFiles(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Routes, TutorialSaveTest,
    ::testing::Values(
        TutorialSaveRow{"InstructionsMainMenu", Begin::instructions, Then::nothing, Leave::mainMenu, true, 0},
        TutorialSaveRow{"InstructionsQuit", Begin::instructions, Then::nothing, Leave::quit, true, 0},
        TutorialSaveRow{"InstructionsResumedMainMenu", Begin::instructions, Then::pausedAndResumed, Leave::mainMenu,
                        true, 0},
        TutorialSaveRow{"InstructionsLostMainMenu", Begin::instructions, Then::levelLost, Leave::mainMenu, true, 0},
        TutorialSaveRow{"InstructionsLostQuit", Begin::instructions, Then::levelLost, Leave::quit, true, 0},
        TutorialSaveRow{"NewPlayerOfferAcceptedMainMenu", Begin::offerAccepted, Then::nothing, Leave::mainMenu, false, 0},
        TutorialSaveRow{"NewPlayerOfferAcceptedQuit", Begin::offerAccepted, Then::nothing, Leave::quit, false, 0},
        TutorialSaveRow{"NewPlayerOfferUnansweredQuit", Begin::offerUnanswered, Then::nothing, Leave::quit, false, 0},
        TutorialSaveRow{"SavedGameThenInstructionsMainMenu", Begin::savedGameThenInstructions, Then::nothing,
                        Leave::mainMenu, true, 0},
        TutorialSaveRow{"SavedGameThenInstructionsQuit", Begin::savedGameThenInstructions, Then::pausedAndResumed,
                        Leave::quit, true, 0},
        // Once the tutorial is over, the game after it is the player's own.
        TutorialSaveRow{"GameAfterTheTutorialQuit", Begin::instructions, Then::tutorialFinished, Leave::quit, true, 1},
        TutorialSaveRow{"GameAfterTheTutorialMainMenu", Begin::instructions, Then::tutorialFinished, Leave::mainMenu,
                        true, 1},
        TutorialSaveRow{"GameAfterTheDeclinedOfferQuit", Begin::offerUnanswered, Then::offerDeclined, Leave::quit,
                        false, 1},
        TutorialSaveRow{"PlayAgainAfterTheLostTutorialQuit", Begin::instructions, Then::levelLostPlayAgain,
                        Leave::quit, true, 1},
        // ... and left before it begins, it is saved as it will start.
        TutorialSaveRow{"LastStepThenQuitAtOnce", Begin::instructions, Then::lastStepOnly, Leave::quit, true, 1,
                        Cash::handedOver},
        TutorialSaveRow{"LastStepThenMainMenuAtOnce", Begin::instructions, Then::lastStepOnly, Leave::mainMenu, true,
                        1, Cash::handedOver},
        TutorialSaveRow{"LastStepThenQuitPutAsideFirst", Begin::instructions, Then::lastStepOnly,
                        Leave::quitAfterAside, true, 1, Cash::handedOver},
        TutorialSaveRow{"OfferDeclinedThenQuitAtOnce", Begin::offerUnanswered, Then::declinedOnly, Leave::quit,
                        false, 1, Cash::handedOver},
        // The store's Next Level after the tutorial's level hands its game over at once: the
        // player's own game, at the next level, saved as any game is.
        TutorialSaveRow{"TutorialLevelWonQuit", Begin::instructions, Then::tutorialLevelWon, Leave::quit, true, 2},
        TutorialSaveRow{"TutorialLevelWonMainMenu", Begin::instructions, Then::tutorialLevelWon, Leave::mainMenu, true,
                        2},
        // After a resumed game the tutorial from Instructions hands over a new game, with the
        // starting cash, not the cash of the game resumed before it.
        TutorialSaveRow{"SavedGameThenTheTutorialFinishedQuit", Begin::savedGameThenInstructions,
                        Then::tutorialFinished, Leave::quit, true, 1},
        TutorialSaveRow{"SavedGameThenLastStepThenMainMenuAtOnce", Begin::savedGameThenInstructions,
                        Then::lastStepOnly, Leave::mainMenu, true, 1, Cash::handedOver},
        TutorialSaveRow{"SavedGameThenTutorialLevelWonQuit", Begin::savedGameThenInstructions,
                        Then::tutorialLevelWon, Leave::quit, true, 2}),
    [](const ::testing::TestParamInfo<TutorialSaveRow>& info) { return info.param.name; });

}  // namespace
