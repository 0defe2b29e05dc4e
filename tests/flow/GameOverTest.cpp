// A lost level and its menu: Play Again, Main Menu and Quit.
#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/panels/Hud.h"
#include "tests/flow/FlowTest.h"

namespace {

// Checks what a lost level leaves on screen and where each option of its menu leads. Each test
// first loses the first level of a Normal game with a chosen sum of cash, then reads the game's
// state, clicks an option by its row or presses Esc, and reads the state again. The menu and the
// dimming overlay exist only after the loss, so loseLevel has to come before any click.
class GameOverTest : public FlowTest {
protected:
    // A game at Normal lost with `cash` dollars.
    void loseLevel(int cash) {
        playNormalGame();
        app().cash = cash;
        // Cash must be set before this and stay below the first goal of 500, or the score card
        // would come up instead of the menu. The clock is stepped 5 ms at a time for at most 220
        // steps, 1100 ms, enough for one clock second.
        runClockOut();
        ASSERT_EQ(app().mode, modeGameOver);
    }
};

TEST_F(GameOverTest, ALostLevelShowsTheGameOverMenuOverTheDimmedGame) {
    loseLevel(100);
    Application& game = app();
    EXPECT_TRUE(game.noGameInProgress);
    EXPECT_TRUE(game.paused);
    EXPECT_NE(game.overlay, nullptr);
    ASSERT_NE(game.mainMenu, nullptr);
    EXPECT_EQ(game.mainMenu->getX(), 376);
    EXPECT_EQ(game.mainMenu->getY(), 236);
    EXPECT_EQ(game.mainMenu->getOptionCount(), 3);
}

TEST_F(GameOverTest, PlayAgainReplaysTheLevelWithItsAnimalsCashGoalAndFullTime) {
    loseLevel(120);
    Application& game = app();
    const int goal = game.hud->getGoal();
    const std::size_t sheep = game.sheep.size();
    clickOption(game.mainMenu, 0);
    EXPECT_EQ(game.mainMenu, nullptr);
    EXPECT_EQ(game.overlay, nullptr);
    EXPECT_FALSE(game.paused);
    EXPECT_FALSE(game.noGameInProgress);
    EXPECT_EQ(game.cash, 120);
    EXPECT_EQ(game.hud->getGoal(), goal);
    EXPECT_EQ(game.hud->getLevel(), 1);
    // The level's whole time again, less the clock second that may have passed since.
    EXPECT_GE(game.hud->getSecondsLeft(), levelTime);
    EXPECT_EQ(game.sheep.size(), sheep);
    if (game.titleImage) {
        EXPECT_FALSE(game.titleImage->isVisible());
    }
    // The game-over mode lasts until the next press on the pasture.
    EXPECT_EQ(game.mode, modeGameOver);
    click(500, 400);
    EXPECT_EQ(game.mode, modePointer);
}

TEST_F(GameOverTest, PlayAgainWithNoAnimalLeftPutsOnePigInTheMiddle) {
    loseLevel(0);
    Application& game = app();
    // The loop walks a copy, because removeAnimal takes the animal out of the game's own list.
    for (Sheep* sheep : std::list<Sheep*>(game.sheep))
        game.removeAnimal(sheep);
    for (Pig* pig : std::list<Pig*>(game.pigs))
        game.removeAnimal(pig);
    ASSERT_TRUE(game.sheep.empty() && game.pigs.empty());
    clickOption(game.mainMenu, 0);
    ASSERT_EQ(game.pigs.size(), 1u);
    EXPECT_FLOAT_EQ(game.pigs.front()->getX(), 400.0f);
    EXPECT_FLOAT_EQ(game.pigs.front()->getY(), 300.0f);
}

TEST_F(GameOverTest, MainMenuGoesToTheTitleWithoutAQuestionAndDeletesTheSavedGame) {
    loseLevel(100);
    Application& game = app();
    // Written after the loss, so the files are there to be deleted when Main Menu is clicked.
    writeSave(4, 1.0f, 900);
    clickOption(game.mainMenu, 1);
    pass();
    EXPECT_EQ(game.mode, modeTitle);
    EXPECT_EQ(game.tutorial, nullptr);
    ASSERT_NE(game.mainMenu, nullptr);
    // Height tells the two menus apart: the title's stands at 506, the game-over menu's at 236.
    EXPECT_EQ(game.mainMenu->getY(), 506);
    EXPECT_EQ(game.overlay, nullptr);
    EXPECT_FALSE(saveFileExists(game.getLevelSavePath()));
    EXPECT_FALSE(saveFileExists(game.getMoneySavePath()));
    EXPECT_FALSE(saveFileExists(game.getDifficultySavePath()));
}

TEST_F(GameOverTest, QuitEndsTheProgramAtOnce) {
    loseLevel(100);
    // Row 2 is clicked at y = 236 + 72 * 2 + 36 = 416.
    clickOption(app().mainMenu, 2);
    pass();
    EXPECT_TRUE(quitRequested());
    EXPECT_EQ(quitCode(), 18);
}

TEST_F(GameOverTest, EscLeavesTheGameOverMenuAsItIs) {
    loseLevel(100);
    Application& game = app();
    // Kept to show that Esc neither closes the menu nor puts another in its place, as it would
    // with the pause menu in play.
    Menu* menu = game.mainMenu;
    escape();
    escape();
    EXPECT_EQ(game.mainMenu, menu);
    EXPECT_NE(game.overlay, nullptr);
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(game.mode, modeGameOver);
    EXPECT_FALSE(quitRequested());
}

}  // namespace
