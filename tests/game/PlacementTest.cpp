// The placing tools: prices, what is left of the cash, where a thing may go and how a refusal shows.
#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/animals/Dog.h"
#include "game/animals/Fence.h"
#include "game/panels/Tutorial.h"
#include "tests/harness/GameHarness.h"

namespace {

class PlacementTest : public GameTest {
protected:
    void SetUp() override {
        start();
        startPlaying();
    }
};

struct Purchase {
    const char* name;
    int mode;
    int price;
    std::size_t (*count)(Application& game);
};

void PrintTo(const Purchase& purchase, std::ostream* out) { *out << purchase.name; }

class PurchaseTest : public PlacementTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(PurchaseTest, EachToolTakesItsPriceForAPlacement) {
    const Purchase& tool = GetParam();
    selectTool(tool.mode);
    click(400, 300);
    EXPECT_EQ(tool.count(app()), 1u);
    EXPECT_EQ(app().cash, 400 - tool.price);
    EXPECT_FALSE(app().cursorMarkedInvalid);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, PurchaseTest,
    ::testing::Values(Purchase{"pig", modePlacePig, 100, [](Application& a) { return a.pigs.size(); }},
                      Purchase{"sheep", modePlaceSheep, 50, [](Application& a) { return a.sheep.size(); }},
                      Purchase{"horizontalFence", modeFenceHorizontal, 10, [](Application& a) { return a.fences.size(); }},
                      Purchase{"verticalFence", modeFenceVertical, 10, [](Application& a) { return a.fences.size(); }},
                      Purchase{"slop", modeSlop, 50,
                               [](Application& a) { return std::size_t{a.slopLeft == a.slopCapacity}; }},
                      Purchase{"dog", modePlaceDog, 30, [](Application& a) { return std::size_t{a.dog != nullptr}; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A placing tool stays in hand while the cash covers another of its kind.
TEST_F(PlacementTest, ThePigToolStaysWhileTheMoneyLasts) {
    app().cash = 250;
    app().buyToolbar->setSelected(3);
    selectTool(modePlacePig);
    click(400, 300);
    EXPECT_EQ(app().pigs.size(), 1u);
    EXPECT_EQ(app().cash, 150);
    EXPECT_EQ(app().mode, modePlacePig);
    EXPECT_EQ(app().buyToolbar->getSelectedIndex(), 3);
    click(420, 320);
    EXPECT_EQ(app().pigs.size(), 2u);
    EXPECT_EQ(app().cash, 50);
    EXPECT_EQ(app().mode, modePointer);
    EXPECT_EQ(app().buyToolbar->getSelectedIndex(), -1);
    EXPECT_FALSE(app().pigCursor->isVisible());
}

TEST_F(PlacementTest, ShortOfMoneyTheToolGoesBackUnused) {
    app().cash = 40;
    selectTool(modePlaceSheep);
    click(400, 300);
    EXPECT_TRUE(app().sheep.empty());
    EXPECT_EQ(app().cash, 40);
    EXPECT_EQ(app().mode, modePointer);
}

struct Spot {
    int x;
    int y;
    bool placed;
};

class PastureEdgeTest : public PlacementTest, public ::testing::WithParamInterface<Spot> {};

// A thing stands on the pasture when its centre does, the edges included. Off it, the tool
// shows the refusal mark until the button is let go, and nothing is bought.
TEST_P(PastureEdgeTest, ASheepGoesOnlyWhereItsCentreIsOnThePasture) {
    const Spot& spot = GetParam();
    selectTool(modePlaceSheep);
    moveTo(spot.x, spot.y);
    press();
    EXPECT_EQ(app().sheep.size(), spot.placed ? 1u : 0u);
    EXPECT_EQ(app().cash, spot.placed ? 350 : 400);
    EXPECT_EQ(app().cursorMarkedInvalid, !spot.placed);
    EXPECT_EQ(shows(app().sheepCursor, "images\\x.png"), !spot.placed);
    release();
    EXPECT_FALSE(app().cursorMarkedInvalid);
    EXPECT_TRUE(shows(app().sheepCursor, "images\\sheep\\sheep_small_left.png"));
}

INSTANTIATE_TEST_SUITE_P(Bounds, PastureEdgeTest,
                         ::testing::Values(Spot{910, 300, true}, Spot{911, 300, false}, Spot{98, 300, true},
                                           Spot{97, 300, false}, Spot{400, 140, true}, Spot{400, 139, false},
                                           Spot{400, 660, true}, Spot{400, 661, false}));

TEST_F(PlacementTest, AFenceMayNotGoOverAnAnimal) {
    placeSheep(400, 300);
    selectTool(modeFenceVertical);
    moveTo(400, 300);
    EXPECT_TRUE(app().noCursor->isVisible());
    press();
    EXPECT_TRUE(app().fences.empty());
    EXPECT_EQ(app().cash, 400);
    EXPECT_TRUE(shows(app().fenceVerticalCursor, "images\\x.png"));
    release();
    EXPECT_TRUE(shows(app().fenceVerticalCursor, "images\\fenceVertical.png"));
}

// A sheep may stand on another.
TEST_F(PlacementTest, ASheepMayGoOnAnotherSheep) {
    placeSheep(400, 300);
    selectTool(modePlaceSheep);
    click(400, 300);
    EXPECT_EQ(app().sheep.size(), 2u);
}

TEST_F(PlacementTest, APieceOfFenceMayOverlapAnother) {
    placeFence(400, 300);
    selectTool(modeFenceHorizontal);
    click(410, 300);
    EXPECT_EQ(app().fences.size(), 2u);
    EXPECT_EQ(app().cash, 390);
}

// The trough needs five pixels free of mud around the pointer.
TEST_F(PlacementTest, SlopIsRefusedNextToMud) {
    Sprite* mud = placeMud(404, 283);
    selectTool(modeSlop);
    moveTo(400, 300);
    press();
    EXPECT_EQ(app().slopLeft, 0);
    EXPECT_EQ(app().cash, 400);
    EXPECT_TRUE(app().cursorMarkedInvalid);
    EXPECT_EQ(app().mode, modeSlop);
    release();
    mud->setPosition(406, 283);
    press();
    EXPECT_EQ(app().slopLeft, app().slopCapacity);
    EXPECT_EQ(app().cash, 350);
    EXPECT_EQ(app().mode, modePointer);
    EXPECT_TRUE(app().trough->isVisible());
    EXPECT_EQ(app().trough->getX() + app().trough->getWidth() / 2, 400);
    EXPECT_EQ(app().trough->getY() + app().trough->getHeight() / 2, 300);
}

// Grass covers every puddle under it for one price; on bare grass it costs nothing.
TEST_F(PlacementTest, GrassCostsOncePerClickThatCoversMud) {
    placeMud(340, 260);
    placeMud(420, 300);
    placeMud(380, 310);
    Sprite* farAway = placeMud(700, 500);
    selectTool(modeGrass);
    click(400, 300);
    ASSERT_EQ(app().mudPuddles.size(), 1u);
    EXPECT_EQ(app().mudPuddles.front(), farAway);
    EXPECT_EQ(app().cash, 398);
    click(250, 500);
    EXPECT_EQ(app().cash, 398);
    EXPECT_EQ(app().mode, modeGrass);
}

TEST_F(PlacementTest, TheDogComesWithItsBone) {
    selectTool(modePlaceDog);
    click(400, 300);
    ASSERT_NE(app().dog, nullptr);
    ASSERT_NE(app().bone, nullptr);
    EXPECT_EQ(app().bone->getX(), 460);
    EXPECT_EQ(app().bone->getY(), 300);
    EXPECT_EQ(app().bone->getLayer(), 20);
    EXPECT_EQ(app().mode, modePointer);
    EXPECT_FALSE(app().dogCursor->isVisible());
}

TEST_F(PlacementTest, ThereIsOnlyEverOneDog) {
    Dog* first = placeDog(300, 300);
    selectTool(modePlaceDog);
    click(600, 500);
    EXPECT_EQ(app().dog, first);
    EXPECT_EQ(app().cash, 400);
    EXPECT_EQ(app().mode, modePointer);
}

// Over an enabled option of the buy bar the tool keeps its picture, for the bar takes the
// press; elsewhere off the pasture the no-entry sign shows.
TEST_F(PlacementTest, TheNoEntrySignShowsOffThePastureButNotOverTheBar) {
    selectTool(modePlacePig);
    pass();
    auto [x, y] = optionCentre(app().buyToolbar, 1);
    moveTo(x, y);
    EXPECT_TRUE(app().pigCursor->isVisible());
    EXPECT_FALSE(app().noCursor->isVisible());
    moveTo(50, 100);
    EXPECT_TRUE(app().noCursor->isVisible());
    EXPECT_EQ(app().noCursor->getX(), 50 - 18);
    moveTo(400, 300);
    EXPECT_FALSE(app().noCursor->isVisible());
}

// During the tutorial the bar takes only the option of the step. A press it refuses goes on,
// but a tool places only on the pasture: nothing is bought that would stand on the bar, and the
// tool in hand stays as it was.
TEST_F(PlacementTest, APressTheTutorialsBarRefusesBuysNothing) {
    app().tutorial = new Tutorial(app().engine, app().bodyFont, app().clickSound);
    app().tutorial->setState(10);
    selectTool(modePlaceSheep);
    clickOption(app().buyToolbar, 1);
    EXPECT_TRUE(app().sheep.empty());
    EXPECT_EQ(app().cash, 400);
    EXPECT_EQ(app().mode, modePlaceSheep);
}

TEST_F(PlacementTest, TheTutorialsBarTakesTheOptionOfItsStep) {
    app().tutorial = new Tutorial(app().engine, app().bodyFont, app().clickSound);
    app().tutorial->setState(8);
    clickOption(app().buyToolbar, 1);
    EXPECT_EQ(app().buyToolbar->getSelectedIndex(), 1);
    EXPECT_EQ(app().mode, modePlaceSheep);
}

}  // namespace
