// The market in the game: taking up the cleaver or the shears, and what a sale pays.
#include <vector>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/Dollar.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/panels/Market.h"
#include "game/panels/Tutorial.h"
#include "tests/economy/EconomyGame.h"

namespace {

// Plays sales through the whole game, from choosing a tool to the money arriving. A tool is taken
// up from the market, the pointer brings it over an animal, and a press makes a coin holding the
// price times the tool's multiplier. The cash changes only when that coin arrives, so the tests
// check the coin first and the cash after time has passed. The multiplier comes from the random
// draw made when the tool's gauge fills, which refillWithDraw scripts beforehand.
class MarketSaleTest : public EconomyGameTest {};

TEST_F(MarketSaleTest, PressingAToolTakesItUpOnceItsGaugeHasCharged) {
    Application& game = playing();
    click(985, 535);
    EXPECT_EQ(game.mode, modePointer) << "the tools wait for the first charge pass";
    // Long enough for a charge pass, which finds the gauges full and enables their tools.
    advance(400);
    click(985, 535);
    EXPECT_EQ(game.mode, modeCleaver);
    EXPECT_EQ(game.tooltipText, u"Click to sell for meat");
    click(985, 610);
    EXPECT_EQ(game.mode, modeShears);
    EXPECT_EQ(game.tooltipText, u"Click a woolly sheep");
    EXPECT_EQ(game.market->getSelectedIndex(), Market::shearsOption);
}

TEST_F(MarketSaleTest, TakingTheAwaitedToolMovesTheTutorialOn) {
    Application& game = playing();
    game.tutorial = new Tutorial(&engine(), game.altBodyFont, game.clickSound);
    // Each row is the option taken, the tutorial's state before, and the state after. Only the
    // cleaver in state 20 and the shears in state 12 move it on; the swapped pairs leave the state
    // alone, yet the tool is still taken up.
    const int steps[][3] = {{Market::cleaverOption, 20, 21}, {Market::shearsOption, 12, 13},
                            {Market::cleaverOption, 12, 12}, {Market::shearsOption, 20, 20}};
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "option " << step[0] << " in state " << step[1]);
        game.tutorial->setState(step[1]);
        game.onMarketOption(step[0]);
        EXPECT_EQ(game.tutorial->getState(), step[2]);
        EXPECT_EQ(game.mode, step[0] == Market::cleaverOption ? modeCleaver : modeShears);
    }
}

// One sale of a newly placed animal at (400, 350). A coin 36 above the centre has its corner at y
// 314, one 68 above at y 282.
struct SaleCase {
    const char* name;
    bool pig;
    int tool;
    int draw;          // the random draw when the tool's gauge filled
    int paid;
    int coinAbove;     // how far above the animal's centre the coin's corner shows
};

TEST_F(MarketSaleTest, SalePaysTheMultipliedValueThroughACoin) {
    const std::vector<SaleCase> cases = {
        {"a pig for meat", true, modeCleaver, 3277, 50, 36},
        {"a pig for meat, double", true, modeCleaver, 3276, 100, 36},
        {"a sheep for meat, whatever its wool", false, modeCleaver, 3277, 50, 36},
        {"a sheep for meat, double", false, modeCleaver, 3276, 100, 36},
        {"a sheep's wool", false, modeShears, 3277, 30, 68},
        {"a sheep's wool, double", false, modeShears, 3276, 60, 68},
    };
    Application& game = playing();
    for (const SaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast gives both branches a common type, as Pig and Sheep pointers do not convert to
        // each other.
        Animal* animal = c.pig ? static_cast<Animal*>(placePig(400, 350)) : placeSheep(400, 350);
        const bool cleaver = c.tool == modeCleaver;
        // Must come before the sale: it empties and refills the gauge, so the multiplier is
        // settled and the tool is ready when it is selected.
        refillWithDraw(c.tool, c.draw);

        const int cashBefore = game.cash;
        selectTool(c.tool);
        moveTo(400, 350);
        press();
        release();
        ASSERT_FALSE(game.dollars.empty());
        Dollar* coin = game.dollars.back();
        EXPECT_EQ(coin->getValue(), c.paid);
        EXPECT_EQ(coin->getX(), 400 - 32);
        EXPECT_EQ(coin->getY(), 350 - c.coinAbove);
        EXPECT_FALSE(coin->isVisible()) << "a sale's coin waits before it shows";
        EXPECT_EQ(game.mode, modePointer);
        EXPECT_EQ(game.market->getSelectedIndex(), -1) << "the tool's button is let go with the tool";
        EXPECT_FALSE((cleaver ? game.axeCursor : game.shearsCursor)->isVisible());
        EXPECT_FALSE(game.pricePopupLabel->isVisible());
        EXPECT_EQ(game.cash, cashBefore) << "paid when the coin arrives";
        if (cleaver) {
            // The cleaver takes the animal out of the game, so the hovered pointer has to be
            // cleared with it or it would point at an animal that is gone.
            EXPECT_TRUE(game.pigs.empty());
            EXPECT_TRUE(game.sheep.empty());
            EXPECT_EQ(game.hoveredAnimal, nullptr);
        } else {
            // Shearing leaves the sheep in play with its wool at 0.
            ASSERT_EQ(game.sheep.size(), 1u);
            EXPECT_EQ(game.sheep.front()->getWool(), 0);
        }

        // Covers both the coin's wait and its way to the cash.
        advance(2500);
        EXPECT_EQ(game.cash, cashBefore + c.paid);
        EXPECT_TRUE(game.dollars.empty());
        // A shorn sheep is still standing where the next case places its animal; after the cleaver
        // there is nothing left to remove.
        if (!cleaver)
            game.removeAnimal(animal);
    }
}

// A double sale is the next sale only: the tool's use ends it, so a gauge filled again without a
// draw (the tutorial's steps, Instructions, developer key N) pays the plain price.
TEST_F(MarketSaleTest, UsingAToolEndsItsDoubleSale) {
    struct Case {
        int tool;
        int plain;
    };
    Application& game = playing();
    // With the shears the two sales pay 60 and then 30, with the cleaver 100 and then 50.
    for (const Case& c : {Case{modeShears, 30}, Case{modeCleaver, 50}}) {
        SCOPED_TRACE(c.tool == modeShears ? "shears" : "cleaver");
        const bool cleaver = c.tool == modeCleaver;
        placeSheep(400, 350);
        // Two sheep are needed because the cleaver removes the first, and a shorn one would pay 0
        // for its wool.
        placeSheep(600, 350);
        refillWithDraw(c.tool, 3276);
        Sprite* mark = cleaver ? game.market->getMeatX2() : game.market->getWoolX2();
        ASSERT_TRUE(mark->isVisible());

        for (int x : {400, 600}) {
            selectTool(c.tool);
            moveTo(x, 350);
            press();
            release();
            ASSERT_FALSE(game.dollars.empty());
            EXPECT_EQ(game.dollars.back()->getValue(), x == 400 ? 2 * c.plain : c.plain) << "the sale at " << x;
            EXPECT_FALSE(mark->isVisible());
            EXPECT_EQ(cleaver ? game.market->getMeatMultiplier() : game.market->getWoolMultiplier(), 1);
            // Filled again without a draw.
            game.market->chargeAll();
        }
        // Clears the coins and the sheep, so that the next tool starts with an empty pasture and
        // its own coins. The shears leave both sheep behind.
        game.collectAllDollars();
        while (!game.sheep.empty())
            game.removeAnimal(game.sheep.front());
    }
}

TEST_F(MarketSaleTest, ToolOnAnAnimalThatIsNotHoveredSellsNothing) {
    Application& game = playing();
    Sheep* near = placeSheep(400, 350);
    Sheep* other = placeSheep(700, 350);
    selectTool(modeCleaver);
    moveTo(400, 350);
    EXPECT_FALSE(game.useCleaver(game.axeCursor, other)) << "not the hovered one";
    EXPECT_FALSE(game.useShears(game.axeCursor, other));
    // Sets the hover by hand to separate the two conditions: the animal is now the hovered one,
    // but the axe cursor is still at 400 while the sheep stands at 700.
    game.hoveredAnimal = other;
    EXPECT_FALSE(game.useCleaver(game.axeCursor, other)) << "hovered, but out of the tool's reach";
    EXPECT_EQ(game.sheep.size(), 2u);
    EXPECT_TRUE(game.dollars.empty());
    EXPECT_EQ(game.mode, modeCleaver);

    game.hoveredAnimal = near;
    EXPECT_TRUE(game.useShears(game.axeCursor, near));
    EXPECT_EQ(game.dollars.back()->getValue(), 30);
    // The sale succeeds with no wool left and makes a coin worth 0, so a true result does not mean
    // that money was earned.
    EXPECT_TRUE(game.useShears(game.axeCursor, near)) << "a shorn sheep still sells";
    EXPECT_EQ(game.dollars.back()->getValue(), 0);
}

}  // namespace
