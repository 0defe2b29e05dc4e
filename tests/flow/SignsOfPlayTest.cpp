// The signs of play on every way out of it: a button of the bar, the market or the corral shows
// pressed only while its tool is in hand, the corral's red arrow only while an animal is on the
// rope, and a tool's refusal mark only with the tool, whatever put the tool or the animal down
// (the bone, a drag of the tips dialog, a developer's key, the pause menu and its questions, a
// won or lost level and its Play Again). A tool taken while play is held shows its hint at once,
// and a tool kept in hand through the developer's overlay shows its own button.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/Settings.h"
#include "game/animals/Sheep.h"
#include "game/panels/Corral.h"
#include "game/panels/Market.h"
#include "game/panels/TipsDialog.h"
#include "platform/testing.h"
#include "tests/flow/FlowTest.h"
#include "tests/panels/PanelProbe.h"

namespace {

// A tool as the player takes it: the panel's button, and the mode it puts in hand.
enum class Panel { bar, market, corral };
struct Tool {
    Panel panel;
    int option;
    int mode;
};
constexpr Tool sheepTool{Panel::bar, 1, modePlaceSheep};
constexpr Tool grassTool{Panel::bar, 2, modeGrass};
constexpr Tool cleaverTool{Panel::market, Market::cleaverOption, modeCleaver};
constexpr Tool shearsTool{Panel::market, Market::shearsOption, modeShears};
constexpr Tool ropeTool{Panel::corral, Corral::ropeOption, modeRope};

class SignsOfPlayTest : public FlowTest {
public:
    Menu* panel(Panel which) {
        Application& game = app();
        return which == Panel::bar ? static_cast<Menu*>(game.buyToolbar)
                                   : which == Panel::market ? static_cast<Menu*>(game.market) : game.corral;
    }
    // The buttons that show pressed: "bar 1", "market 0", "corral 0"; "" for none.
    std::string pressed() {
        std::string seen;
        const std::pair<const char*, Panel> panels[] = {{"bar", Panel::bar}, {"market", Panel::market},
                                                         {"corral", Panel::corral}};
        for (const auto& [name, which] : panels)
            if (const int index = panel(which)->getSelectedIndex(); index != -1)
                seen += (seen.empty() ? "" : ", ") + std::string(name) + " " + std::to_string(index);
        return seen;
    }
    void take(const Tool& tool) {
        if (tool.panel == Panel::corral && !app().corral->isVisible())
            app().corral->open();
        // The market's tools answer once a charge pass has seen their gauges full.
        if (tool.panel == Panel::market) {
            app().market->chargeAll();
            app().market->chargeTick(false);
        }
        GameTest::clickOption(panel(tool.panel), tool.option);
        ASSERT_EQ(app().mode, tool.mode);
    }
    // The rope taken and the first sheep on it, carried off its place.
    void carrySheep() {
        ASSERT_NO_FATAL_FAILURE(take(ropeTool));
        Sheep* sheep = app().sheep.front();
        moveTo(sheep->getSprite()->getX() + 3, sheep->getSprite()->getY() + 3);
        press();
        release();
        ASSERT_EQ(app().mode, modeCarrying);
        moveTo(500, 450);
        ASSERT_TRUE(PanelProbe::redArrow(*app().corral)->isVisible());
    }
    void winLevel() {
        app().cash = 5000;
        runClockOut();
        ASSERT_NE(app().scoreCard, nullptr);
    }
    void loseLevel() {
        app().cash = 100;
        runClockOut();
        ASSERT_EQ(app().mode, modeGameOver);
    }
    void pressTheBone() {
        placeDog(600, 450);
        click(app().bone->getX() + 5, app().bone->getY() + 5);
        ASSERT_EQ(app().mode, modeDragBone);
        click(650, 500);
    }
    void escape() { FlowTest::escape(); }
    void type(const std::string& text) { FlowTest::type(text); }
    void click(int x, int y) { FlowTest::click(x, y); }
    void pauseMenuOption(int index) { clickOption(app().mainMenu, index); }
    void playAgain() { pauseMenuOption(0); }
};

// A tool taken, then put away another way than by its own button.
struct PutAwayRow {
    const char* name;
    Tool tool;
    bool tips;
    bool developer;
    std::function<void(SignsOfPlayTest&)> putAway;
    // Play goes on with the same tool to take: not under the game-over menu, nor in a level the
    // developer's key has just won.
    bool playGoesOn = true;
};

void PrintTo(const PutAwayRow& row, std::ostream* out) { *out << row.name; }

class PutAwayTest : public SignsOfPlayTest, public ::testing::WithParamInterface<PutAwayRow> {};

// Nothing shows pressed once the tool is gone, and the next press on its button takes it again:
// no press is spent letting go of a button that only looked pressed.
TEST_P(PutAwayTest, LeavesNoButtonPressedAndOnePressTakesTheToolAgain) {
    const PutAwayRow& row = GetParam();
    configure(row.tips, row.developer);
    playNormalGame();
    Application& game = app();
    ASSERT_NO_FATAL_FAILURE(take(row.tool));
    ASSERT_NE(pressed(), "");
    ASSERT_NO_FATAL_FAILURE(row.putAway(*this));
    EXPECT_NE(game.mode, row.tool.mode);
    EXPECT_EQ(pressed(), "");
    pass();
    EXPECT_EQ(pressed(), "");
    if (!row.playGoesOn)
        return;
    ASSERT_NO_FATAL_FAILURE(take(row.tool));
    EXPECT_NE(pressed(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PutAwayTest,
    ::testing::Values(
        PutAwayRow{"TheBoneWithTheRope", ropeTool, false, false, [](SignsOfPlayTest& t) { t.pressTheBone(); }},
        PutAwayRow{"DevelopersSWithTheSheep", sheepTool, false, true, [](SignsOfPlayTest& t) { t.type("s"); }, false},
        PutAwayRow{"DevelopersSWithTheRope", ropeTool, false, true, [](SignsOfPlayTest& t) { t.type("s"); }, false},
        PutAwayRow{"AWonLevelWithTheSheep", sheepTool, false, false, [](SignsOfPlayTest& t) { t.winLevel(); }, false},
        PutAwayRow{"ALostLevelWithTheGrass", grassTool, false, false, [](SignsOfPlayTest& t) { t.loseLevel(); },
                   false},
        PutAwayRow{"ALostLevelWithTheSheepThenPlayAgain", sheepTool, false, false,
                   [](SignsOfPlayTest& t) {
                       t.loseLevel();
                       t.playAgain();
                   }},
        PutAwayRow{"ALostLevelWithTheCleaverThenPlayAgain", cleaverTool, false, false,
                   [](SignsOfPlayTest& t) {
                       t.loseLevel();
                       t.playAgain();
                   }},
        // The press on the pasture that ends the game-over mode lets go of every panel, not the bar alone.
        PutAwayRow{"ALostLevelWithTheShearsThenPlayAgainAndAPressOnThePasture", shearsTool, false, false,
                   [](SignsOfPlayTest& t) {
                       t.loseLevel();
                       t.playAgain();
                       t.click(500, 450);
                   }}),
    [](const ::testing::TestParamInfo<PutAwayRow>& info) { return std::string(info.param.name); });

// The tips dialog holds play: the bar beside it takes no tool, and once it is closed nothing of a
// tool stands on the pasture; one press then takes the tool.
TEST_F(SignsOfPlayTest, TheBarBesideTheTipsDialogTakesNoTool) {
    configure(true, false);
    playNormalGame();
    Application& game = app();
    ASSERT_NE(game.tipsDialog, nullptr);
    GameTest::clickOption(game.buyToolbar, sheepTool.option);
    EXPECT_EQ(game.mode, modePointer);
    EXPECT_EQ(pressed(), "");
    closeTips();
    pass();
    EXPECT_FALSE(game.sheepCursor->isVisible()) << "no sheep left where the dialog's OK was";
    ASSERT_NO_FATAL_FAILURE(take(sheepTool));
    EXPECT_EQ(pressed(), "bar 1");
    EXPECT_TRUE(game.sheepCursor->isVisible());
}

// The bone waits with the tips dialog, as the bar does: under the pointer it does not light up
// and a press leaves it where it is; once the dialog is closed it lights up and a press takes it.
TEST_F(SignsOfPlayTest, TheBoneBesideTheTipsDialogWaitsForItsOk) {
    configure(true, false);
    playNormalGame();
    Application& game = app();
    ASSERT_NE(game.tipsDialog, nullptr);
    placeDog(150, 250);
    const int boneX = game.bone->getX() + game.bone->getWidth() / 2;
    const int boneY = game.bone->getY() + game.bone->getHeight() / 2;
    moveTo(boneX, boneY);
    EXPECT_TRUE(shows(game.bone, "images\\dog\\bone.png"));
    EXPECT_EQ(game.bone->getLayer(), 20);
    click(boneX, boneY);
    EXPECT_NE(game.mode, modeDragBone);
    EXPECT_TRUE(shows(game.bone, "images\\dog\\bone.png"));

    closeTips();
    moveTo(boneX, boneY);
    EXPECT_TRUE(shows(game.bone, "images\\dog\\boneHighlight.png"));
    click(boneX, boneY);
    EXPECT_EQ(game.mode, modeDragBone);
}

// The developer's I puts the pig in hand as the bar's button does: its button pressed and the
// tool that was in hand let go; beside the tips dialog, which holds play, it takes nothing.
TEST_F(SignsOfPlayTest, TheDevelopersPigIsInHandAsTheBarsIs) {
    configure(true, true);
    playNormalGame();
    Application& game = app();
    type("i");
    pass();
    EXPECT_EQ(game.mode, modePointer);
    EXPECT_EQ(pressed(), "");
    EXPECT_FALSE(game.pigCursor->isVisible());
    closeTips();

    ASSERT_NO_FATAL_FAILURE(take(cleaverTool));
    type("i");
    pass();
    EXPECT_EQ(game.mode, modePlacePig);
    EXPECT_EQ(pressed(), "bar 3");
    EXPECT_FALSE(game.axeCursor->isVisible());
    EXPECT_TRUE(game.pigCursor->isVisible());
}

// A tool taken while play waits shows its hint under the bar at once, as it shows its button:
// under the developer's pause, which holds no tool back, the pig in place of the cleaver.
TEST_F(SignsOfPlayTest, AToolTakenWhilePlayIsPausedShowsItsHint) {
    configure(false, true);
    playNormalGame();
    Application& game = app();
    ASSERT_NO_FATAL_FAILURE(take(cleaverTool));
    type("p");
    ASSERT_TRUE(game.paused);
    ASSERT_EQ(game.tooltipText, Settings::instance().getString(u"tooltip_cleaver"));
    type("i");
    EXPECT_EQ(game.mode, modePlacePig);
    EXPECT_EQ(game.tooltipText, Settings::instance().getString(u"tooltip_animal"))
        << "the cleaver's hint with the pig in hand";
}

// The developer's overlay, taken away by the bar's Menu option, lets play go on with the tool in
// hand: the frame shows the tool's own button pressed, and the Menu option let go.
struct OverlayRow {
    const char* name;
    Tool tool;
    const char* pressed;
};

void PrintTo(const OverlayRow& row, std::ostream* out) { *out << row.name; }

class OverlayTakenAwayTest : public SignsOfPlayTest, public ::testing::WithParamInterface<OverlayRow> {};

TEST_P(OverlayTakenAwayTest, LeavesTheToolInHandWithItsOwnButtonPressed) {
    const OverlayRow& row = GetParam();
    configure(false, true);
    playNormalGame();
    Application& game = app();
    ASSERT_NO_FATAL_FAILURE(take(row.tool));
    type("o");
    ASSERT_NE(game.overlay, nullptr);
    // The bar's Menu option, its first.
    GameTest::clickOption(game.buyToolbar, 0);
    ASSERT_EQ(game.overlay, nullptr);
    ASSERT_FALSE(game.paused);
    EXPECT_EQ(game.mode, row.tool.mode);
    EXPECT_EQ(pressed(), row.pressed);
}

INSTANTIATE_TEST_SUITE_P(Tools, OverlayTakenAwayTest,
                         ::testing::Values(OverlayRow{"TheSheep", sheepTool, "bar 1"},
                                           OverlayRow{"TheCleaver", cleaverTool, "market 0"}),
                         [](const ::testing::TestParamInfo<OverlayRow>& info) { return std::string(info.param.name); });

// An animal on the rope, then a way out of play: the animal is put down, and with it go the red
// arrow to the corral and the rope's pressed button.
struct OutOfPlayRow {
    const char* name;
    std::function<void(SignsOfPlayTest&)> leave;
};

void PrintTo(const OutOfPlayRow& row, std::ostream* out) { *out << row.name; }

class CarryingOutOfPlayTest : public SignsOfPlayTest, public ::testing::WithParamInterface<OutOfPlayRow> {};

TEST_P(CarryingOutOfPlayTest, TakesTheArrowAndTheRopesPressAway) {
    playNormalGame();
    Application& game = app();
    ASSERT_NO_FATAL_FAILURE(carrySheep());
    ASSERT_NO_FATAL_FAILURE(GetParam().leave(*this));
    EXPECT_EQ(game.carriedAnimal, nullptr);
    EXPECT_FALSE(PanelProbe::redArrow(*game.corral)->isVisible());
    EXPECT_EQ(pressed(), "");
    advance(1000);
    EXPECT_FALSE(PanelProbe::redArrow(*game.corral)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CarryingOutOfPlayTest,
    ::testing::Values(OutOfPlayRow{"ThePauseMenu", [](SignsOfPlayTest& t) { t.escape(); }},
                      OutOfPlayRow{"TheQuitQuestion",
                                   [](SignsOfPlayTest& t) {
                                       t.escape();
                                       t.pauseMenuOption(2);
                                   }},
                      OutOfPlayRow{"TheReturnToTitleQuestion",
                                   [](SignsOfPlayTest& t) {
                                       t.escape();
                                       t.pauseMenuOption(1);
                                   }},
                      OutOfPlayRow{"ALostLevel", [](SignsOfPlayTest& t) { t.loseLevel(); }}),
    [](const ::testing::TestParamInfo<OutOfPlayRow>& info) { return std::string(info.param.name); });

// The level lost with an animal on the rope: the frame drawn at once under the game-over menu
// shows no arrow, nor does any after it.
TEST_F(SignsOfPlayTest, TheGameOverFrameShowsNoArrow) {
    constexpr std::uint32_t arrowColour = 0xFF0AFBFA;
    // The arrow's four frames, painted in a colour the pasture has nowhere.
    ASSERT_TRUE(platform::testing::writePng("images\\redarrow.png", 176, 28,
                                            std::vector<std::uint32_t>(176 * 28, arrowColour)));
    playNormalGame();
    Application& game = app();
    ASSERT_NO_FATAL_FAILURE(carrySheep());
    auto arrowShown = [&](const platform::testing::Picture& picture) {
        return std::find(picture.pixels.begin(), picture.pixels.end(), arrowColour) != picture.pixels.end();
    };
    ASSERT_TRUE(arrowShown(frame()));

    game.cash = 100;
    game.hud->setTimeLimit(0);
    platform::testing::Picture last;
    for (int step = 0; step < 220 && game.mode != modeGameOver; ++step) {
        wait(5);
        last = frame();
    }
    ASSERT_EQ(game.mode, modeGameOver);
    EXPECT_FALSE(arrowShown(last)) << "the frame drawn at the end of the level";
    EXPECT_FALSE(arrowShown(frame()));
}

// A sheep in hand off the pasture shows the refusal mark; the level lost, the mark goes with the
// tool at once, in the very pass that ends the level.
TEST_F(SignsOfPlayTest, ALostLevelTakesTheRefusalMarkWithTheTool) {
    playNormalGame();
    Application& game = app();
    ASSERT_NO_FATAL_FAILURE(take(sheepTool));
    moveTo(960, 690);
    ASSERT_TRUE(game.noCursor->isVisible());
    game.cash = 100;
    runClockOut();
    ASSERT_EQ(game.mode, modeGameOver);
    EXPECT_FALSE(game.noCursor->isVisible());
}

}  // namespace
