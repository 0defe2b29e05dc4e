// A lost level: the clock runs out below the goal and the game-over screen comes, with its menu
// over the dimmed pasture; Play Again goes on with the same level, cash and goal and the clock
// wound back to the level's full time.
#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/panels/Hud.h"
#include "tests/story/WholeGameTest.h"

namespace {

class LostLevelStory : public WholeGameTest {};

TEST_F(LostLevelStory, TheGameOverMenuAndPlayAgain) {
    Application& game = startGame();
    ASSERT_EQ(game.mode, modePointer);
    const int levelTime = game.hud->getSecondsLeft();
    const std::size_t sheep = game.sheep.size();

    // Nothing earned: at the end of the clock the 400 dollars are below the goal of 500.
    ASSERT_TRUE(playUntil([&] { return game.mode == modeGameOver; }, (levelTime + 5) * 1000, 100));
    EXPECT_EQ(game.cash, 400);
    EXPECT_TRUE(game.paused);
    EXPECT_TRUE(game.noGameInProgress);
    EXPECT_NE(game.overlay, nullptr);
    ASSERT_NE(game.titleImage, nullptr);
    EXPECT_TRUE(shows(game.titleImage, "images\\titles\\en\\gameover.png"));
    ASSERT_NE(game.mainMenu, nullptr);
    EXPECT_EQ(game.mainMenu->getY(), 236);
    EXPECT_TRUE(shows(game.mainMenu->getOption(0)->normalImage.get(), "images\\mainMenu\\en\\mainMenuPlayAgain.png"));
    EXPECT_TRUE(shows(game.mainMenu->getOption(1)->normalImage.get(), "images\\mainMenu\\en\\mainMenuMainMenu.png"));
    // The game is over: time no longer counts.
    const int leftAtTheEnd = game.hud->getSecondsLeft();
    playFor(3000, 100);
    EXPECT_EQ(game.hud->getSecondsLeft(), leftAtTheEnd);

    // Play Again: the same level, cash and goal, and the full time once more.
    clickOption(game.mainMenu, 0);
    EXPECT_EQ(game.mainMenu, nullptr);
    EXPECT_EQ(game.overlay, nullptr);
    EXPECT_FALSE(game.paused);
    EXPECT_FALSE(game.noGameInProgress);
    EXPECT_FALSE(game.titleImage && game.titleImage->isVisible());
    EXPECT_EQ(game.cash, 400);
    EXPECT_EQ(game.hud->getGoal(), 500);
    EXPECT_EQ(game.sheep.size(), sheep);
    // The clock wound back to the limit and one second; as in every level, its first second
    // comes at once, at the next frame.
    EXPECT_EQ(game.hud->getSecondsLeft(), levelTime + 1);
    playFor(20);
    EXPECT_EQ(game.hud->getSecondsLeft(), levelTime);

    // It goes on: the clock runs and the buy bar sells.
    playFor(3000, 100);
    EXPECT_LE(game.hud->getSecondsLeft(), levelTime - 1);
    clickOption(game.buyToolbar, 1);
    click(300, 500);
    EXPECT_EQ(game.sheep.size(), sheep + 1);
    EXPECT_EQ(game.cash, 350);
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
