// Play on the title with a saved game: the question, and what Yes and No lead to.
#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "game/panels/Hud.h"
#include "tests/flow/FlowTest.h"

namespace {

class SavedGameTest : public FlowTest {
protected:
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

// Whether the player's settings hold the record of the tutorial's offer: a player whose settings
// folder was cleared and whose saves were kept has none.
class ResumeTest : public SavedGameTest, public ::testing::WithParamInterface<bool> {};

// The saved game goes on as it was left, with its level's own time: a saved game shows that its
// player has played, so no tutorial is offered over it, and the record is written as the offer
// writes it.
TEST_P(ResumeTest, YesResumesTheSavedLevelCashAndDifficultyWithNoOffer) {
    if (GetParam())
        markTutorialPlayed();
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
    EXPECT_EQ(tutorialFlag(), "true");
    advance(2500);
    EXPECT_EQ(game.tutorial, nullptr);
    EXPECT_EQ(game.hud->getLevel(), 3);
    EXPECT_EQ(game.hud->getSecondsLeft(), levelTime - 3) << "the level's first second comes at once";
    EXPECT_EQ(game.cash, 1234);
}

INSTANTIATE_TEST_SUITE_P(TutorialRecord, ResumeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Kept" : "Cleared";
                         });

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
