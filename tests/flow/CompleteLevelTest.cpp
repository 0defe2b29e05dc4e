// A won level: the goal paid out of the cash, the next level behind the store, its message.
#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/TextSprite.h"
#include "game/animals/Pig.h"
#include "game/panels/GeneralStore.h"
#include "game/panels/Hud.h"
#include "game/panels/ScoreCard.h"
#include "game/panels/Tutorial.h"
#include "tests/panels/PanelProbe.h"
#include "tests/flow/FlowTest.h"

namespace {

class CompleteLevelTest : public FlowTest {};

TEST_F(CompleteLevelTest, TheGoalIsPaidTheStoreOpensAndTheNextLevelIsAnnounced) {
    playNormalGame();
    Application& game = app();
    game.cash = 2000;
    game.completeLevel();
    EXPECT_EQ(game.cash, 2000 - firstGoal);
    EXPECT_FALSE(game.skipLevel);
    EXPECT_EQ(game.mode, modeStore);
    EXPECT_FALSE(game.generalStore->isClosed());
    EXPECT_TRUE(game.paused);
    EXPECT_FALSE(game.buyToolbar->isVisible());
    EXPECT_FALSE(game.cashLabel->isVisible());
    EXPECT_EQ(game.hud->getLevel(), 2);
    EXPECT_EQ(game.hud->getGoal(), firstGoal + goalStep);
    // The level's text and its number with no blank between.
    EXPECT_EQ(game.messageText, u"Level2");
    EXPECT_EQ(game.messageSeconds, 3);
}

TEST_F(CompleteLevelTest, ASkippedLevelCostsNothing) {
    playNormalGame();
    Application& game = app();
    game.cash = 300;
    game.skipLevel = true;
    game.completeLevel();
    EXPECT_EQ(game.cash, 300);
    EXPECT_FALSE(game.skipLevel);
    EXPECT_EQ(game.hud->getLevel(), 2);
}

// The tutorial's clock runs out on a won level: its bubble, which stands over play, leaves with the
// level, whatever step it was at; the score card and the store come up alone.
class TutorialWonLevelTest : public CompleteLevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialWonLevelTest, TheBubbleLeavesWithTheLevel) {
    Application& game = playTutorialAt(GetParam());
    pass();
    ASSERT_TRUE(PanelProbe::isShown(PanelProbe::bubble(*game.tutorial)));
    game.cash = 5000;
    runClockOut();
    ASSERT_NE(game.scoreCard, nullptr);
    advance(1000);
    ASSERT_NE(game.tutorial, nullptr);
    EXPECT_FALSE(PanelProbe::isShown(PanelProbe::bubble(*game.tutorial)));
    EXPECT_FALSE(PanelProbe::okMenu(*game.tutorial).isVisible());
    EXPECT_FALSE(PanelProbe::noMenu(*game.tutorial).isVisible());

    GameTest::clickOption(&PanelProbe::continueMenu(*game.scoreCard), 0);
    ASSERT_EQ(game.mode, modeStore);
    ASSERT_NE(game.tutorial, nullptr);
    EXPECT_FALSE(PanelProbe::isShown(PanelProbe::bubble(*game.tutorial)));
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialWonLevelTest, ::testing::Values(8, 12, 22, 26));

TEST_F(CompleteLevelTest, EscDoesNothingInTheStoreNorOnTheScoreCard) {
    playNormalGame();
    Application& game = app();
    // The clock runs out with the goal reached: the score card.
    game.cash = 5000;
    runClockOut();
    ASSERT_NE(game.scoreCard, nullptr);
    escape();
    EXPECT_EQ(game.overlay, nullptr);
    EXPECT_EQ(game.mainMenu, nullptr);

    // Continue, as the pointer handler carries it out.
    delete game.scoreCard;
    game.scoreCard = nullptr;
    game.resume();
    game.completeLevel();
    escape();
    EXPECT_EQ(game.overlay, nullptr);
    EXPECT_EQ(game.mainMenu, nullptr);
    EXPECT_EQ(game.mode, modeStore);
}

// The tips dialog shown when the store closes holds play as the one of a new game does: the
// clock waits and the pigs stand still until its OK.
TEST_F(CompleteLevelTest, TipsWhenTheStoreClosesHoldPlayUntilTheirOk) {
    configure(true, false);
    playNormalGame();
    Application& game = app();
    ASSERT_NO_FATAL_FAILURE(closeTips());
    ASSERT_NO_FATAL_FAILURE(winIntoTheNextLevel());
    ASSERT_NE(game.tipsDialog, nullptr);
    EXPECT_TRUE(game.paused);
    ASSERT_FALSE(game.pigs.empty());
    const float pigX = game.pigs.front()->getX();
    const float pigY = game.pigs.front()->getY();
    const int seconds = game.hud->getSecondsLeft();
    advance(3000);
    EXPECT_EQ(game.hud->getSecondsLeft(), seconds);
    EXPECT_EQ(game.pigs.front()->getX(), pigX);
    EXPECT_EQ(game.pigs.front()->getY(), pigY);

    ASSERT_NO_FATAL_FAILURE(closeTips());
    EXPECT_FALSE(game.paused);
    advance(2000);
    EXPECT_LT(game.hud->getSecondsLeft(), seconds);
}

}  // namespace
