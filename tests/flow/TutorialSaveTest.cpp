// The tutorial never touches the player's saved game: whatever route leaves it, the files the
// player had stay byte for byte. Once the tutorial is over (its last OK, or its level won and the
// store left), leaving saves like any other game; before the game after it has begun, what is
// saved is that game as it will start, with the starting cash, not the tutorial's.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "game/panels/Hud.h"
#include "game/panels/Tutorial.h"
#include "tests/flow/FlowTest.h"
#include "tests/panels/PanelProbe.h"

namespace {

// How the tutorial came to run.
enum class Begin {
    instructions,             // Instructions on the title
    offerAccepted,            // a new player's new game, the offer taken
    offerUnanswered,          // a new player's new game, the offer still up
    savedGameOfferAccepted,   // a new player's saved game resumed, the offer taken
};
// What happened before the player left.
enum class Then {
    nothing,
    pausedAndResumed,   // the tutorial put aside under the pause menu and taken up again
    levelLost,          // the clock ran out below the goal: the game-over menu
    levelLostPlayAgain, // ... and Play Again
    tutorialFinished,   // its last OK, and the game that follows
    lastStepOnly,       // its last OK, left before the game that follows begins
    tutorialLevelWon,   // its level won and the store left, the next level's tips dialog still up
    offerDeclined,      // No to the offer, and the game that follows
    declinedOnly,       // No to the offer, left before the game that follows begins
};
// How the player left.
enum class Leave {
    mainMenu,
    quit,
    quitAfterAside,  // the quit question put aside under the pause menu and taken up again first
};
// The cash saved: the player's with the coin still on its way, or the starting cash of the game
// after the tutorial.
enum class Cash { theirs, starting };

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
        case Begin::savedGameOfferAccepted:
            clickOption(game.mainMenu, 0);
            answerPrompt(true, loadPromptHeight);
            pass();
            ASSERT_EQ(tutorialState(), 2);
            answerPrompt(true, tutorialOfferHeight);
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
            game.tutorial->setState(26);
            ok();
            ASSERT_EQ(tutorialState(), 0);
            if (what == Then::lastStepOnly)
                break;
            for (int step = 0; step < 300 && game.tutorial; ++step)
                advance(5);
            ASSERT_EQ(game.tutorial, nullptr);
            break;
        case Then::tutorialLevelWon:
            ASSERT_NO_FATAL_FAILURE(winIntoTheNextLevel());
            ASSERT_EQ(tutorialState(), 0);
            ASSERT_NE(game.tipsDialog, nullptr) << "the tips dialog holds the game that follows the tutorial";
            break;
        case Then::offerDeclined:
        case Then::declinedOnly:
            answerPrompt(false, tutorialOfferHeight);
            ASSERT_EQ(tutorialState(), 0);
            if (what == Then::declinedOnly)
                break;
            for (int step = 0; step < 300 && game.tutorial; ++step)
                advance(5);
            ASSERT_EQ(game.tutorial, nullptr);
            break;
        }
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
    // After the tutorial's level the next level's tips dialog holds play.
    configure(row.then == Then::tutorialLevelWon, false);
    start();
    if (row.hadSave)
        writeSave(2, 1.25f, 1500);
    const std::map<std::string, std::string> before = saveFiles();

    begin(row.begin);
    if (app().tipsDialog)
        closeTips();
    then(row.then);
    // The cash the player has when leaving, and a sale's coin still on its way to it.
    app().cash = 777;
    app().addDollar(50, 500, 400);
    leave(row.leave);

    if (row.savedLevel > 0) {
        EXPECT_EQ(readSavedInt(app().getLevelSavePath()), row.savedLevel);
        EXPECT_EQ(readSavedInt(app().getMoneySavePath()), row.savedCash == Cash::starting ? startingCash : 777 + 50);
        EXPECT_TRUE(app().dollars.empty()) << "no coin is left to reach the next game's cash";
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
        TutorialSaveRow{"SavedGameOfferAcceptedMainMenu", Begin::savedGameOfferAccepted, Then::nothing,
                        Leave::mainMenu, true, 0},
        TutorialSaveRow{"SavedGameOfferAcceptedQuit", Begin::savedGameOfferAccepted, Then::pausedAndResumed,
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
                        Cash::starting},
        TutorialSaveRow{"LastStepThenMainMenuAtOnce", Begin::instructions, Then::lastStepOnly, Leave::mainMenu, true,
                        1, Cash::starting},
        TutorialSaveRow{"LastStepThenQuitPutAsideFirst", Begin::instructions, Then::lastStepOnly,
                        Leave::quitAfterAside, true, 1, Cash::starting},
        TutorialSaveRow{"OfferDeclinedThenQuitAtOnce", Begin::offerUnanswered, Then::declinedOnly, Leave::quit,
                        false, 1, Cash::starting},
        TutorialSaveRow{"TutorialLevelWonQuit", Begin::instructions, Then::tutorialLevelWon, Leave::quit, true, 2,
                        Cash::starting},
        TutorialSaveRow{"TutorialLevelWonMainMenu", Begin::instructions, Then::tutorialLevelWon, Leave::mainMenu, true,
                        2, Cash::starting}),
    [](const ::testing::TestParamInfo<TutorialSaveRow>& info) { return info.param.name; });

}  // namespace
