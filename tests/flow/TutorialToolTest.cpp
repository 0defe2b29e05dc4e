// The tutorial's steps that wait for the use of a tool: when the tool leaves the hand unused, the
// tutorial goes back to the step that has the player pick it up again, whatever put it away; a
// step the developer's key stepped to, with no tool ever taken up, stays as it is.
#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/panels/TipsDialog.h"
#include "game/panels/Tutorial.h"
#include "tests/flow/FlowTest.h"

namespace {

class TutorialToolTest : public FlowTest {};

// The tips dialog of a new game is still up when the player reaches the sheep: a drag of the
// dialog takes the pointer, and the sheep tool with it.
TEST_F(TutorialToolTest, ADragOfTheTipsDialogSendsTheStepBackToItsPick) {
    configure(true, false);
    markTutorialPlayed();
    start();
    Application& game = app();
    clickOption(game.mainMenu, 1);
    ASSERT_NE(game.tipsDialog, nullptr);
    while (tutorialState() < 8)
        GameTest::clickOption(&PanelProbe::okMenu(*game.tutorial), 0);
    GameTest::clickOption(game.buyToolbar, 1);
    ASSERT_EQ(tutorialState(), 9);
    ASSERT_EQ(game.mode, modePlaceSheep);

    Sprite* panel = game.tipsDialog->getBackground();
    moveTo(panel->getX() + 10, panel->getY() + 10);
    press();
    release();
    EXPECT_EQ(game.mode, modePointer);
    EXPECT_EQ(tutorialState(), 8);

    GameTest::clickOption(game.buyToolbar, 1);
    EXPECT_EQ(tutorialState(), 9);
    EXPECT_EQ(game.mode, modePlaceSheep);
}

TEST_F(TutorialToolTest, AStepTheDevelopersKeyReachedStaysAsItIs) {
    configure(false, true);
    Application& game = playTutorialAt(8);
    type("l");
    ASSERT_EQ(tutorialState(), 9);
    advance(1000);
    EXPECT_EQ(tutorialState(), 9);
    // Paused and resumed, it is still the step it was.
    escape();
    escape();
    EXPECT_EQ(tutorialState(), 9);
    EXPECT_EQ(game.mode, modePointer);
}

// The pig and the slop open on the bar from the tutorial's pig step; the money key under the pause
// menu, with the tutorial put aside, does not take them off again.
TEST_F(TutorialToolTest, TheBarKeepsWhatTheStepsOpenedWhileTheTutorialIsPutAside) {
    configure(false, true);
    Application& game = playTutorialAt(16);
    type("m");
    ASSERT_TRUE(game.buyToolbar->getOption(3)->visible);
    escape();
    type("m");
    escape();
    EXPECT_TRUE(game.buyToolbar->getOption(3)->visible);
    GameTest::clickOption(game.buyToolbar, 3);
    EXPECT_EQ(tutorialState(), 17);
}

}  // namespace
