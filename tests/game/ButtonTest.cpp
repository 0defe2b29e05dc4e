// The mouse buttons: press and release edges over passes, and where a press goes first.
#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/panels/Market.h"
#include "game/panels/GeneralStore.h"
#include "game/panels/ScoreCard.h"
#include "game/panels/TipsDialog.h"
#include "tests/harness/GameHarness.h"

namespace {

class ButtonTest : public GameTest {
protected:
    void SetUp() override {
        start();
        startPlaying();
    }
    // Grass in hand over a puddle at the pointer: each press that gets through covers it.
    void grassOverMud() {
        selectTool(modeGrass);
        moveTo(400, 300);
        placeMud(380, 283);
    }
};

TEST_F(ButtonTest, HoldingTheButtonIsOnePress) {
    grassOverMud();
    press();
    EXPECT_TRUE(app().mudPuddles.empty());
    EXPECT_EQ(app().cash, 398);
    placeMud(380, 283);
    pass(5);
    EXPECT_EQ(app().mudPuddles.size(), 1u);
    EXPECT_EQ(app().cash, 398);
    release();
    EXPECT_FALSE(app().leftButtonLatch);
    press();
    EXPECT_TRUE(app().mudPuddles.empty());
    EXPECT_EQ(app().cash, 396);
}

// While the device is lost the buttons are not read; a button still down when it is back is a press.
TEST_F(ButtonTest, APressWhileTheDeviceIsLostCountsOnceItIsBack) {
    grassOverMud();
    platform::testing::setDeviceLost(true);
    press();
    pass(2);
    EXPECT_EQ(app().mudPuddles.size(), 1u);
    platform::testing::setDeviceLost(false);
    pass(3);
    EXPECT_TRUE(app().mudPuddles.empty());
    EXPECT_EQ(app().cash, 398);
}

// The right button turns the fence piece in hand about its centre, once per press.
TEST_F(ButtonTest, TheRightButtonTurnsTheFenceOncePerPress) {
    selectTool(modeFenceHorizontal);
    moveTo(400, 300);
    rightPress();
    EXPECT_EQ(app().mode, modeFenceVertical);
    Sprite* vertical = app().fenceVerticalCursor;
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_FALSE(app().fenceHorizontalCursor->isVisible());
    EXPECT_EQ(vertical->getX() + vertical->getWidth() / 2, 400);
    EXPECT_EQ(vertical->getY() + vertical->getHeight() / 2, 300);
    pass(3);
    EXPECT_EQ(app().mode, modeFenceVertical);
    rightRelease();
    rightPress();
    EXPECT_EQ(app().mode, modeFenceHorizontal);
    EXPECT_TRUE(app().fenceHorizontalCursor->isVisible());
}

// Space does what the right button does with a fence piece in hand.
TEST_F(ButtonTest, SpaceTurnsTheFenceToo) {
    selectTool(modeFenceHorizontal);
    moveTo(400, 300);
    type(" ");
    EXPECT_EQ(app().mode, modeFenceVertical);
    type(" ");
    EXPECT_EQ(app().mode, modeFenceHorizontal);
}

TEST_F(ButtonTest, TheRightButtonDoesNothingWithOtherTools) {
    selectTool(modePlacePig);
    rightPress();
    EXPECT_EQ(app().mode, modePlacePig);
}

// What takes a press first: each row puts something in the way of a pig placed at (400, 300).
struct InTheWay {
    const char* name;
    void (*arrange)(GameTest& test, Application& game);
    int modeAfter;
};

void PrintTo(const InTheWay& row, std::ostream* out) { *out << row.name; }

class PressRoutingTest : public ButtonTest, public ::testing::WithParamInterface<InTheWay> {};

TEST_P(PressRoutingTest, AScreenObjectTakesThePressBeforeThePasture) {
    selectTool(modePlacePig);
    GetParam().arrange(*this, app());
    click(400, 300);
    EXPECT_TRUE(app().pigs.empty());
    EXPECT_EQ(app().cash, 400);
    EXPECT_EQ(app().mode, GetParam().modeAfter);
}

const InTheWay inTheWay[] = {
    // The bone under the pointer is picked up instead.
    {"bone",
     [](GameTest&, Application& game) {
         game.bone = game.engine->addCursor("Bone", "images\\dog\\bone.png");
         game.bone->setPosition(380, 290);
     },
     modeDragBone},
    // A main menu on the screen takes every press, on an option or not.
    {"mainMenu",
     [](GameTest&, Application& game) {
         game.mainMenu = game.engine->addMenu("mainMenu", "images\\toolbar\\toolbarPig.jpg",
                                              "images\\toolbar\\toolbarPig.jpg", game.clickSound);
     },
     modePlacePig},
    // So does the score card, Continue or not.
    {"scoreCard",
     [](GameTest&, Application& game) {
         game.scoreCard = new ScoreCard(game.engine, game.headingFont, game.bodyFont, 1, 400, 300);
     },
     modePlacePig},
};

INSTANTIATE_TEST_SUITE_P(Each, PressRoutingTest, ::testing::ValuesIn(inTheWay),
                         [](const auto& info) { return std::string(info.param.name); });

// Pressing the chosen option of the bar again puts the tool away, and the press goes on.
TEST_F(ButtonTest, PressingTheChosenToolAgainPutsItAway) {
    app().buyToolbar->setSelected(1);
    selectTool(modePlaceSheep);
    clickOption(app().buyToolbar, 1);
    EXPECT_EQ(app().mode, modePointer);
    EXPECT_EQ(app().buyToolbar->getSelectedIndex(), -1);
    EXPECT_TRUE(app().sheep.empty());
    EXPECT_FALSE(app().sheepCursor->isVisible());
}

// Choosing another option of the bar ends the press: nothing is placed under the bar.
TEST_F(ButtonTest, ChoosingAnOptionOfTheBarEndsThePress) {
    app().market->setSelected(Market::shearsOption);
    selectTool(modePlacePig);
    clickOption(app().buyToolbar, 1);
    EXPECT_EQ(app().buyToolbar->getSelectedIndex(), 1);
    EXPECT_EQ(app().market->getSelectedIndex(), -1);
    EXPECT_TRUE(app().pigs.empty());
    EXPECT_EQ(app().cash, 400);
}

TEST_F(ButtonTest, TheNextPressAfterDraggingTheBoneLetsItGo) {
    app().mode = modeDragBone;
    click(300, 300);
    EXPECT_EQ(app().mode, modePointer);
}

TEST_F(ButtonTest, ReleasingEndsADragOfTheTips) {
    app().mode = modeDragTips;
    press();
    EXPECT_EQ(app().mode, modeDragTips);
    release();
    EXPECT_EQ(app().mode, modePointer);
}

// A game-over press that reaches the pasture puts the game back to the pointer.
TEST_F(ButtonTest, APressInTheGameOverModeEndsIt) {
    app().mode = modeGameOver;
    app().buyToolbar->setSelected(2);
    click(300, 300);
    EXPECT_EQ(app().mode, modePointer);
    EXPECT_EQ(app().buyToolbar->getSelectedIndex(), -1);
}

// A press on the tips dialog's panel drags it until the button is let go.
TEST_F(ButtonTest, APressOnTheTipsDialogDragsIt) {
    app().tipsDialog = new TipsDialog(app().engine, app().bodyFont, app().clickSound);
    Sprite* panel = app().tipsDialog->getBackground();
    int x = panel->getX() + 5;
    int y = panel->getY() + 5;
    moveTo(x, y);
    press();
    EXPECT_EQ(app().mode, modeDragTips);
    moveTo(x + 30, y + 20);
    EXPECT_EQ(panel->getX(), x - 5 + 30);
    EXPECT_EQ(panel->getY(), y - 5 + 20);
    release();
    EXPECT_EQ(app().mode, modePointer);
}

class StoreTest : public GameTest, public ::testing::WithParamInterface<bool> {};

// The press that follows the store's Next Level starts the next level: the bar, the market,
// the HUD and the cash come back, the message shows for three seconds, and a tip when tips are on.
TEST_P(StoreTest, LeavingTheStoreStartsTheLevel) {
    writeConfig(GetParam());
    start();
    startPlaying();
    app().buyToolbar->hide();
    app().mode = modeStore;
    app().paused = true;
    ASSERT_TRUE(app().generalStore->isClosed());
    click(500, 400);
    EXPECT_EQ(app().mode, modePointer);
    EXPECT_EQ(app().messageSeconds, 3);
    EXPECT_TRUE(app().buyToolbar->isVisible());
    EXPECT_TRUE(app().cashLabel->isVisible());
    EXPECT_EQ(app().tipsDialog != nullptr, GetParam());
    if (!GetParam()) {
        EXPECT_FALSE(app().paused);
    }
}

INSTANTIATE_TEST_SUITE_P(Tips, StoreTest, ::testing::Bool());

}  // namespace
