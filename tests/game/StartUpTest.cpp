// Start-up: what the game holds once it stands on the title screen.
#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/EntryPoint.h"
#include "game/panels/Market.h"
#include "tests/harness/GameHarness.h"

namespace {

class StartUpTest : public GameTest {};

TEST_F(StartUpTest, EndsPausedOnTheTitleScreenWithTheStartingValues) {
    Application& game = start();
    EXPECT_EQ(theApplication, &game);
    EXPECT_EQ(game.mode, modeTitle);
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(game.cash, 400);
    EXPECT_FLOAT_EQ(game.difficulty, 1.0f);
    EXPECT_EQ(game.slopCapacity, 150);
    EXPECT_EQ(game.pendingTutorialState, -1);
    EXPECT_EQ(game.dog, nullptr);
    EXPECT_EQ(game.bone, nullptr);
    EXPECT_EQ(game.tutorial, nullptr);
    EXPECT_EQ(game.tipsDialog, nullptr);
    EXPECT_EQ(game.scoreCard, nullptr);
    EXPECT_EQ(game.carriedAnimal, nullptr);
    EXPECT_EQ(game.hoveredAnimal, nullptr);
    EXPECT_FALSE(game.buyToolbar->isVisible());
    EXPECT_FALSE(game.market->getOption(0)->enabled);
    EXPECT_FALSE(game.market->getOption(1)->enabled);
    for (Sprite* cursor : {game.pigCursor, game.sheepCursor, game.fenceHorizontalCursor, game.fenceVerticalCursor,
                           game.slopCursor, game.grassCursor, game.axeCursor, game.shearsCursor, game.dogCursor,
                           game.ropeCursor, game.noCursor})
        EXPECT_FALSE(cursor->isVisible()) << cursor->getName();
    EXPECT_TRUE(game.versionLabel->isVisible());
    pass(3);
    EXPECT_FALSE(quitRequested());
}

}  // namespace
