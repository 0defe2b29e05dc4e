// The tutorial's steps that wait for the use of a tool: when the tool leaves the hand unused, the
// tutorial goes back to the step that has the player pick it up again, whatever put it away; a
// step the developer's key stepped to, with no tool ever taken up, stays as it is.
#include <gtest/gtest.h>

#include <list>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/panels/Corral.h"
#include "game/panels/PenRequest.h"
#include "game/panels/Tutorial.h"
#include "tests/flow/FlowTest.h"

namespace {

class TutorialToolTest : public FlowTest {
protected:
    // The level's pigs and sheep, the one the corral asks for and one it does not.
    Animal* corralsAnimal(bool wanted) {
        std::list<Animal*> animals(app().sheep.begin(), app().sheep.end());
        animals.insert(animals.end(), app().pigs.begin(), app().pigs.end());
        for (Animal* animal : animals)
            if ((animal->getName() == PanelProbe::request(*app().corral).getWantedName()) == wanted)
                return animal;
        return nullptr;
    }
    void clickThePen() {
        Sprite* pen = PanelProbe::request(*app().corral).getShownPen();
        click(pen->getX() + pen->getWidth() / 2, pen->getY() + pen->getHeight() / 2);
    }
};

// The rope steps: any animal roped moves the tutorial on to the pen, which takes only the one
// asked for; an animal put down on the pasture leaves nothing on the rope, and the tutorial asks
// for an animal to rope again, the rope still in hand.
TEST_F(TutorialToolTest, WithNothingOnTheRopeThePenStepGoesBackToTheRopeStep) {
    Application& game = playTutorialAt(22);
    game.corral->open();
    GameTest::clickOption(&PanelProbe::okMenu(*game.tutorial), 0);
    ASSERT_EQ(tutorialState(), 23);
    GameTest::clickOption(game.corral, Corral::ropeOption);
    ASSERT_EQ(tutorialState(), 24);

    Animal* other = corralsAnimal(false);
    ASSERT_NO_FATAL_FAILURE(clickAnimal(other));
    EXPECT_EQ(tutorialState(), 25);
    ASSERT_EQ(game.carriedAnimal, other);
    clickThePen();
    EXPECT_EQ(tutorialState(), 25) << "the pen takes only the animal it asks for";
    EXPECT_EQ(game.carriedAnimal, other);

    click(500, 300);
    EXPECT_EQ(game.carriedAnimal, nullptr);
    EXPECT_EQ(game.mode, modeRope);
    EXPECT_EQ(tutorialState(), 24);
    EXPECT_TRUE(PanelProbe::isShown(PanelProbe::bubble(*game.tutorial)));
    advance(1000);
    EXPECT_EQ(tutorialState(), 24);
    EXPECT_EQ(game.mode, modeRope);

    Animal* wanted = corralsAnimal(true);
    ASSERT_NO_FATAL_FAILURE(clickAnimal(wanted));
    ASSERT_EQ(tutorialState(), 25);
    clickThePen();
    EXPECT_EQ(tutorialState(), 26);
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

// The developer's key steps on from the rope step with the rope in hand, nothing on it: the pen
// step stays, and the animal roped there goes to the pen.
TEST_F(TutorialToolTest, ThePenStepTheDevelopersKeyReachedStaysWithTheEmptyRopeInHand) {
    configure(false, true);
    Application& game = playTutorialAt(23);
    game.corral->open();
    GameTest::clickOption(game.corral, Corral::ropeOption);
    ASSERT_EQ(tutorialState(), 24);
    type("l");
    advance(1000);
    EXPECT_EQ(tutorialState(), 25);
    EXPECT_EQ(game.mode, modeRope);
    ASSERT_NO_FATAL_FAILURE(clickAnimal(corralsAnimal(true)));
    clickThePen();
    EXPECT_EQ(tutorialState(), 26);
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
