// The mouse buttons: press and release edges over passes, and where a press goes first.
#include <gtest/gtest.h>

#include <utility>

#include "engine/Menu.h"
#include "engine/MenuCallback.h"
#include "engine/MenuOption.h"
#include "engine/Sprite.h"
#include "game/panels/Corral.h"
#include "game/panels/GeneralStore.h"
#include "game/panels/Market.h"
#include "game/panels/ScoreCard.h"
#include "game/panels/Thermometer.h"
#include "game/panels/TipsDialog.h"
#include "game/panels/Tutorial.h"
#include "tests/harness/GameHarness.h"
#include "tests/panels/PanelProbe.h"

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

// Where a press goes first: the screen objects are offered it one after another, and the first
// that takes it ends it (a few only act and let it go on); the tool's action on the pasture comes
// last. Each row puts an object over the next one in that order, at the point pressed, with the
// pig tool in hand; the row's check tells which of them took the press.
class PressRoutingTest : public ButtonTest {
public:
    using GameTest::app;
    using GameTest::pass;
    using GameTest::shows;

    // A menu whose one option only counts its presses.
    Menu* countingMenu(const char* name) {
        Menu* menu = app().engine->addMenu(name, "images\\toolbar\\toolbarPig.jpg", "images\\toolbar\\toolbarPig.jpg",
                                           app().clickSound);
        menu->addOption(u"", &counter, "images\\toolbar\\toolbarPig.jpg", nullptr, nullptr, nullptr, nullptr,
                        0xFFFFFFFF);
        return menu;
    }
    int presses() const { return counter.presses; }

    // The middle of a picture, and of a menu's option where the last frame laid it out.
    static std::pair<int, int> middle(const Sprite* image) {
        return {image->getX() + image->getWidth() / 2, image->getY() + image->getHeight() / 2};
    }
    static std::pair<int, int> middle(const Menu* menu, int option) {
        return middle(menu->getOption(option)->normalImage.get());
    }
    // Moves the upper menu so that the middle of its option lies on the lower one's, and
    // presses there next.
    void cover(Menu* upper, int upperOption, const Menu* lower, int lowerOption) {
        pass();
        point = middle(lower, lowerOption);
        const std::pair<int, int> from = middle(upper, upperOption);
        upper->setPosition(upper->getX() + point.first - from.first, upper->getY() + point.second - from.second);
        pass();
        ASSERT_EQ(middle(upper, upperOption), point);
    }
    void pressAt(int x, int y) { point = {x, y}; }
    // The tips dialog, its panel's corner moved onto the point.
    TipsDialog* tipsOver(int x, int y) {
        TipsDialog* dialog = new TipsDialog(app().engine, app().bodyFont, app().clickSound);
        app().tipsDialog = dialog;
        Sprite* panel = dialog->getBackground();
        dialog->startDrag(panel->getX(), panel->getY());
        dialog->drag(x, y);
        return dialog;
    }
    Tutorial* promptAskingToPlayTheTutorial() {
        app().tutorial = new Tutorial(app().engine, app().altBodyFont, app().clickSound);
        app().tutorial->setState(2);
        return app().tutorial;
    }
    Sprite* boneAt(int x, int y) {
        Sprite* bone = app().engine->addCursor("Bone", "images\\dog\\bone.png");
        bone->setPosition(x - bone->getWidth() / 2, y - bone->getHeight() / 2);
        app().bone = bone;
        return bone;
    }
    // An item of the open store that costs something.
    int pricedItem() {
        for (int item = 0; item < 5; ++item)
            if (PanelProbe::priceText(*app().generalStore, item) != u"...$0")
                return item;
        ADD_FAILURE() << "every item is free";
        return 0;
    }
    // The market with both tools charged and offered.
    void chargedMarket() {
        app().market->chargeAll();
        advance(1000);
    }
    // The wool gauge's pump offered: a pump is pressed only while its gauge is not full.
    void emptyWoolGauge() { app().market->getWoolGauge()->drain(); }

    std::pair<int, int> point{400, 300};

private:
    struct Counter : MenuCallback {
        void invoke(int) override { ++presses; }
        int presses = 0;
    } counter;
};

struct Row {
    const char* name;
    void (*arrange)(PressRoutingTest& test, Application& game);
    void (*check)(PressRoutingTest& test, Application& game);
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class PressRoutingTable : public PressRoutingTest, public ::testing::WithParamInterface<Row> {};

TEST_P(PressRoutingTable, TheFirstObjectInTheOrderTakesThePress) {
    selectTool(modePlacePig);
    GetParam().arrange(*this, app());
    moveTo(point.first, point.second);
    press();
    GetParam().check(*this, app());
    release();
}

using P = PanelProbe;

const Row rows[] = {
    // 1. The tips dialog's panel starts a drag, which holds the tool.
    {"tipsPanelOverThePasture", [](PressRoutingTest& t, Application&) { t.tipsOver(380, 280); },
     [](PressRoutingTest&, Application& game) {
         EXPECT_EQ(game.mode, modeDragTips);
         EXPECT_TRUE(game.pigs.empty());
     }},
    // 2. The bone comes before the menus, but only over play: a main menu holds play, and the
    // bone under it waits while the menu takes the press.
    {"boneUnderTheMainMenu",
     [](PressRoutingTest& t, Application& game) {
         game.mainMenu = t.countingMenu("mainMenu");
         t.pass();
         t.point = PressRoutingTest::middle(game.mainMenu, 0);
         t.boneAt(t.point.first, t.point.second);
     },
     [](PressRoutingTest& t, Application& game) {
         EXPECT_NE(game.mode, modeDragBone);
         EXPECT_EQ(t.presses(), 1);
     }},
    {"boneOverTheBuyBar",
     [](PressRoutingTest& t, Application& game) {
         t.pass();
         t.point = PressRoutingTest::middle(game.buyToolbar, 1);
         t.boneAt(t.point.first, t.point.second);
     },
     [](PressRoutingTest&, Application& game) {
         EXPECT_EQ(game.mode, modeDragBone);
         EXPECT_NE(game.buyToolbar->getSelectedIndex(), 1);
     }},
    // 3. The main menu before the score card's Continue.
    {"mainMenuOverTheScoreCard",
     [](PressRoutingTest& t, Application& game) {
         game.scoreCard = new ScoreCard(game.engine, game.headingFont, game.bodyFont, 1, 400, 300);
         game.mainMenu = t.countingMenu("mainMenu");
         t.cover(game.mainMenu, 0, &P::continueMenu(*game.scoreCard), 0);
     },
     [](PressRoutingTest& t, Application& game) {
         EXPECT_EQ(t.presses(), 1);
         EXPECT_NE(game.scoreCard, nullptr);
         EXPECT_EQ(game.mode, modePlacePig);
     }},
    // 4. The score card, Continue or not, before the difficulty menu.
    {"scoreCardOverTheDifficultyMenu",
     [](PressRoutingTest& t, Application& game) {
         game.scoreCard = new ScoreCard(game.engine, game.headingFont, game.bodyFont, 1, 400, 300);
         game.difficultyMenu = t.countingMenu("difficulty");
         t.pass();
         t.point = PressRoutingTest::middle(game.difficultyMenu, 0);
     },
     [](PressRoutingTest& t, Application& game) {
         EXPECT_EQ(t.presses(), 0);
         EXPECT_NE(game.scoreCard, nullptr);
     }},
    // 5. The difficulty menu before the prompt's buttons.
    {"difficultyMenuOverThePrompt",
     [](PressRoutingTest& t, Application& game) {
         Tutorial* prompt = t.promptAskingToPlayTheTutorial();
         game.difficultyMenu = t.countingMenu("difficulty");
         t.cover(game.difficultyMenu, 0, &P::okMenu(*prompt), 0);
     },
     [](PressRoutingTest& t, Application& game) {
         EXPECT_EQ(t.presses(), 1);
         EXPECT_EQ(game.tutorial->getState(), 2);
     }},
    // 6. The prompt's buttons before the tips dialog's.
    {"promptOverTheTipsDialog",
     [](PressRoutingTest& t, Application&) {
         Tutorial* prompt = t.promptAskingToPlayTheTutorial();
         TipsDialog* tips = t.tipsOver(300, 200);
         t.cover(&P::okMenu(*tips), 0, &P::okMenu(*prompt), 0);
     },
     [](PressRoutingTest&, Application& game) {
         EXPECT_EQ(game.tutorial->getState(), 3);
         EXPECT_NE(game.tipsDialog, nullptr);
     }},
    // 7. The tips dialog holds play: its OK closes it and the press ends there, and beside it
    // neither the bar nor the bone takes a press.
    {"tipsOkOverTheBuyBar",
     [](PressRoutingTest& t, Application& game) {
         TipsDialog* tips = t.tipsOver(300, 200);
         t.cover(&P::okMenu(*tips), 0, game.buyToolbar, 1);
     },
     [](PressRoutingTest&, Application& game) {
         EXPECT_EQ(game.tipsDialog, nullptr);
         EXPECT_NE(game.buyToolbar->getSelectedIndex(), 1);
         EXPECT_NE(game.mode, modePlaceSheep);
     }},
    {"tipsDialogHoldsTheBarBesideIt",
     [](PressRoutingTest& t, Application& game) {
         t.tipsOver(300, 200);
         t.pass();
         t.point = PressRoutingTest::middle(game.buyToolbar, 1);
     },
     [](PressRoutingTest&, Application& game) {
         EXPECT_NE(game.tipsDialog, nullptr);
         EXPECT_NE(game.buyToolbar->getSelectedIndex(), 1);
         EXPECT_NE(game.mode, modePlaceSheep);
     }},
    {"tipsDialogHoldsTheBoneBesideIt",
     [](PressRoutingTest& t, Application& game) {
         t.tipsOver(300, 200);
         t.point = {700, 500};
         t.boneAt(700, 500);
     },
     [](PressRoutingTest&, Application& game) {
         EXPECT_NE(game.tipsDialog, nullptr);
         EXPECT_NE(game.mode, modeDragBone);
     }},
    // 8. The buy bar before the market.
    {"buyBarOverTheMarket",
     [](PressRoutingTest& t, Application& game) {
         t.chargedMarket();
         t.cover(game.buyToolbar, 1, game.market, Market::shearsOption);
     },
     [](PressRoutingTest&, Application& game) {
         EXPECT_EQ(game.mode, modePlaceSheep);
         EXPECT_EQ(game.market->getSelectedIndex(), -1);
     }},
    // 9. The market's tools before the pump buttons.
    {"marketOverThePumps",
     [](PressRoutingTest& t, Application& game) {
         t.chargedMarket();
         t.emptyWoolGauge();
         t.cover(game.market, Market::shearsOption, game.market->getWoolGauge()->getPump(), 0);
     },
     [](PressRoutingTest&, Application& game) {
         EXPECT_EQ(game.mode, modeShears);
         EXPECT_EQ(game.market->getWoolGauge()->getPump()->getSelectedIndex(), -1);
     }},
    // 10. The pump buttons before the corral; a pump puts the tool away.
    {"pumpOverTheCorral",
     [](PressRoutingTest& t, Application& game) {
         game.corral->open();
         t.emptyWoolGauge();
         t.cover(game.market->getWoolGauge()->getPump(), 0, game.corral, Corral::ropeOption);
     },
     [](PressRoutingTest&, Application& game) {
         EXPECT_EQ(game.mode, modePointer);
         EXPECT_EQ(game.market->getWoolGauge()->getPump()->getSelectedIndex(), 0);
         EXPECT_EQ(game.corral->getSelectedIndex(), -1);
     }},
    // 11. The corral before the store.
    {"corralOverTheStore",
     [](PressRoutingTest& t, Application& game) {
         game.cash = 1000;
         game.generalStore->open(2);
         game.corral->open();
         t.cover(game.corral, Corral::ropeOption, &P::itemsMenu(*game.generalStore), 0);
     },
     [](PressRoutingTest&, Application& game) {
         EXPECT_EQ(game.mode, modeRope);
         EXPECT_FALSE(game.generalStore->isBought(0));
         EXPECT_EQ(game.cash, 1000);
     }},
    // 12. The store acts and lets the press go on: its Next Level closes it, and the same press
    // leaves the store for the next level.
    {"storeThenThePasture",
     [](PressRoutingTest& t, Application& game) {
         game.generalStore->open(2);
         game.mode = modeStore;
         t.pass();
         t.point = PressRoutingTest::middle(&P::nextLevelMenu(*game.generalStore), 0);
     },
     [](PressRoutingTest&, Application& game) {
         EXPECT_TRUE(game.generalStore->isClosed());
         EXPECT_EQ(game.mode, modePointer);
         EXPECT_TRUE(game.buyToolbar->isVisible());
     }},
    // 13. A purchase the cash does not cover marks the pointer with the refusal.
    {"storeShortOfMoney",
     [](PressRoutingTest& t, Application& game) {
         game.generalStore->open(2);
         game.mode = modeStore;
         game.cash = 0;
         t.pass();
         t.point = PressRoutingTest::middle(&P::itemsMenu(*game.generalStore), t.pricedItem());
     },
     [](PressRoutingTest& t, Application& game) {
         EXPECT_FALSE(game.generalStore->isBought(t.pricedItem()));
         EXPECT_TRUE(t.shows(game.pigCursor, "images\\x.png"));
         EXPECT_TRUE(game.pigCursor->isVisible());
         EXPECT_EQ(PressRoutingTest::middle(game.pigCursor), t.point);
     }},
    // 14. Last, the tool's action; a hidden panel takes nothing.
    {"hiddenCorralOverThePasture",
     [](PressRoutingTest& t, Application& game) {
         game.corral->open();
         t.pass();
         const std::pair<int, int> rope = PressRoutingTest::middle(game.corral, Corral::ropeOption);
         game.corral->setPosition(game.corral->getX() + 400 - rope.first, game.corral->getY() + 300 - rope.second);
         t.pass();
         game.corral->hide();
         t.point = {400, 300};
     },
     [](PressRoutingTest&, Application& game) {
         EXPECT_EQ(game.pigs.size(), 1u);
         EXPECT_EQ(game.cash, 300);
     }},
    // 15. A press that reaches the end of the handler ends the game-over mode; one that ended
    // early does not.
    {"gameOverOnThePasture",
     [](PressRoutingTest&, Application& game) {
         game.mode = modeGameOver;
         game.buyToolbar->setSelected(2);
     },
     [](PressRoutingTest&, Application& game) {
         EXPECT_EQ(game.mode, modePointer);
         EXPECT_EQ(game.buyToolbar->getSelectedIndex(), -1);
     }},
    {"gameOverOnItsMenu",
     [](PressRoutingTest& t, Application& game) {
         game.mode = modeGameOver;
         game.mainMenu = t.countingMenu("mainMenu");
     },
     [](PressRoutingTest& t, Application& game) {
         EXPECT_EQ(game.mode, modeGameOver);
         EXPECT_EQ(t.presses(), 0);  // the menu takes the press off its options too
     }},
};

INSTANTIATE_TEST_SUITE_P(Each, PressRoutingTable, ::testing::ValuesIn(rows),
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

// A purchase in the store that the cash does not cover shows the refusal at the pointer until
// the button is let go; one that it covers shows nothing.
TEST_F(PressRoutingTest, AStorePurchaseShortOfMoneyMarksThePointerUntilTheRelease) {
    Application& game = app();
    game.generalStore->open(2);
    game.mode = modeStore;
    pass();
    const int item = pricedItem();
    for (bool short_ : {true, false}) {
        game.cash = short_ ? 0 : 1000;
        const std::pair<int, int> spot = middle(&PanelProbe::itemsMenu(*game.generalStore), item);
        moveTo(spot.first, spot.second);
        press();
        EXPECT_EQ(game.generalStore->isBought(item), !short_);
        EXPECT_EQ(game.pigCursor->isVisible(), short_);
        if (short_) {
            EXPECT_TRUE(shows(game.pigCursor, "images\\x.png"));
            EXPECT_EQ(middle(game.pigCursor), spot);
        }
        release();
        EXPECT_FALSE(game.pigCursor->isVisible());
        EXPECT_TRUE(shows(game.pigCursor, "images\\pig\\pig_small_left.png"));
    }
}

}  // namespace
