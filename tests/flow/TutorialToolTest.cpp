// The tutorial's steps that wait for the use of a tool: when the tool leaves the hand unused, the
// tutorial goes back to the step that has the player pick it up again, whatever put it away; a
// step the developer's key stepped to, with no tool ever taken up, stays as it is.
#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/panels/Tutorial.h"
#include "tests/flow/FlowTest.h"

namespace {

class TutorialToolTest : public FlowTest {};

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
