// Play on the title with a saved game: the question, and what Yes and No lead to.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "game/panels/Hud.h"
#include "tests/flow/FlowTest.h"

namespace {

class SavedGameTest : public FlowTest {
protected:
    // Back to the title, Play, No to the saved game, Normal.
    void newGameOverTheSave() {
        backToTitle();
        clickOption(app().mainMenu, 0);
        answerPrompt(false, loadPromptHeight);
        pass();
        clickOption(app().difficultyMenu, 1);
    }
    // On the title screen with a saved game of level 3 at Easy with 1234 dollars.
    void startWithSave() {
        markTutorialPlayed();
        start();
        writeSave(3, 0.75f, 1234);
        ASSERT_TRUE(app().hasSavedGame());
    }
};

TEST_F(SavedGameTest, PlayAsksWhetherToLoadAndTheMenuWaitsInertMeanwhile) {
    startWithSave();
    Application& game = app();
    clickOption(game.mainMenu, 0);
    EXPECT_EQ(tutorialState(), 38);
    ASSERT_NE(game.mainMenu, nullptr);
    EXPECT_TRUE(game.mainMenu->isVisible());
    for (int option = 0; option < 3; ++option)
        EXPECT_FALSE(game.mainMenu->getOption(option)->enabled) << option;
    EXPECT_EQ(game.difficultyMenu, nullptr);
    // Quit on the inert menu does nothing.
    clickOption(game.mainMenu, 2);
    EXPECT_FALSE(quitRequested());
}

// The player's record of the tutorial's offer: kept; gone with a settings folder that was cleared
// while the saves were kept; or out of reach, the settings folder a plain file that no record can
// be written in.
enum class Record { kept, cleared, unwritable };

const char* const recordNames[] = {"Kept", "Cleared", "Unwritable"};

class ResumeTest : public SavedGameTest, public ::testing::WithParamInterface<Record> {};

// The saved game goes on as it was left, with its level's own time: a saved game shows that its
// player has played, so no tutorial is offered over it, and the record is written as the offer
// writes it, where it can be.
TEST_P(ResumeTest, YesResumesTheSavedLevelCashAndDifficultyWithNoOffer) {
    if (GetParam() == Record::kept)
        markTutorialPlayed();
    if (GetParam() == Record::unwritable)
        std::ofstream(userConfigFolder() / "pigs") << "not a folder";
    start();
    writeSave(3, 0.75f, 1234);
    Application& game = app();
    clickOption(game.mainMenu, 0);
    answerPrompt(true, loadPromptHeight);
    pass();
    EXPECT_EQ(game.tutorial, nullptr) << "the tutorial is offered over the saved game";
    EXPECT_EQ(game.mainMenu, nullptr);
    EXPECT_EQ(game.mode, modePointer);
    EXPECT_EQ(game.hud->getLevel(), 3);
    EXPECT_EQ(game.hud->getSecondsLeft(), levelTime);
    EXPECT_EQ(game.cash, 1234);
    EXPECT_FLOAT_EQ(game.difficulty, 0.75f);
    EXPECT_FALSE(game.paused);
    EXPECT_TRUE(game.buyToolbar->isVisible());
    EXPECT_EQ(tutorialFlag(), GetParam() == Record::unwritable ? "" : "true");
    advance(2500);
    EXPECT_EQ(game.tutorial, nullptr);
    EXPECT_EQ(game.hud->getLevel(), 3);
    EXPECT_EQ(game.hud->getSecondsLeft(), levelTime - 3) << "the level's first second comes at once";
    EXPECT_EQ(game.cash, 1234);

    // No later game of the run offers the tutorial either.
    ASSERT_NO_FATAL_FAILURE(newGameOverTheSave());
    EXPECT_EQ(game.tutorial, nullptr) << "the tutorial is offered after a resumed game";
    EXPECT_EQ(game.hud->getLevel(), 1);
}

INSTANTIATE_TEST_SUITE_P(TutorialRecord, ResumeTest,
                         ::testing::Values(Record::kept, Record::cleared, Record::unwritable),
                         [](const ::testing::TestParamInfo<Record>& info) {
                             return recordNames[static_cast<int>(info.param)];
                         });

// A new player whose settings folder cannot be written meets the offer once in the run: declined,
// the game that follows is the player's own, with its two minutes and no offer of its own, and so
// are the later games of the run.
TEST_F(SavedGameTest, TheOfferComesOnceARunWhenItsRecordCannotBeWritten) {
    std::ofstream(userConfigFolder() / "pigs") << "not a folder";
    Application& game = start();
    newGameFromTitle(1);
    ASSERT_EQ(tutorialState(), 2);
    EXPECT_EQ(tutorialFlag(), "");
    answerPrompt(false, tutorialOfferHeight);
    ASSERT_EQ(tutorialState(), 0);
    ASSERT_NO_FATAL_FAILURE(untilHandedOver());
    EXPECT_EQ(game.hud->getSecondsLeft(), 121);
    EXPECT_EQ(game.cash, startingCash);
    advance(3000);
    EXPECT_EQ(game.tutorial, nullptr) << "the game after the declined offer offers the tutorial again";
    EXPECT_LT(game.hud->getSecondsLeft(), 121);
    EXPECT_GT(game.hud->getSecondsLeft(), 110);

    ASSERT_NO_FATAL_FAILURE(newGameOverTheSave());
    EXPECT_EQ(game.tutorial, nullptr) << "a later game of the run offers the tutorial again";
    EXPECT_EQ(game.hud->getSecondsLeft(), levelTime);
}

TEST_F(SavedGameTest, NoDeletesTheSaveAndOpensTheDifficultyMenu) {
    startWithSave();
    Application& game = app();
    clickOption(game.mainMenu, 0);
    answerPrompt(false, loadPromptHeight);
    pass();
    EXPECT_EQ(game.tutorial, nullptr);
    EXPECT_EQ(game.mainMenu, nullptr);
    ASSERT_NE(game.difficultyMenu, nullptr);
    EXPECT_FALSE(saveFileExists(game.getLevelSavePath()));
    EXPECT_FALSE(saveFileExists(game.getMoneySavePath()));
    EXPECT_FALSE(saveFileExists(game.getDifficultySavePath()));
    clickOption(game.difficultyMenu, 1);
    EXPECT_EQ(game.cash, 400);
    EXPECT_EQ(game.hud->getLevel(), 1);
}

}  // namespace
