// Coins in the game: where a new coin shows, paying on arrival at the cash label (several in
// the same step as well), and paying every coin at once.
#include <vector>

#include <gtest/gtest.h>

#include "engine/TextSprite.h"
#include "game/Dollar.h"
#include "tests/economy/EconomyGame.h"

namespace {

class DollarPaymentTest : public EconomyGameTest {};

struct PlaceCase {
    const char* name;
    int x, y;              // the point the coin is made on
    int cornerX, cornerY;  // the 64 by 40 coin's top-left corner
};

TEST_F(DollarPaymentTest, NewCoinIsCentredOnItsPointAndKeptOnTheScreen) {
    const std::vector<PlaceCase> cases = {
        {"centred", 300, 400, 268, 380},
        {"its right edge at the screen's", 992, 300, 960, 280},
        {"pushed back from the right edge", 1010, 300, 960, 280},
        {"far off to the right", 5000, 10, 960, -10},
    };
    Application& game = playing();
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Dollar* coin = game.addDollar(5, c.x, c.y);
        EXPECT_EQ(coin->getX(), c.cornerX);
        EXPECT_EQ(coin->getY(), c.cornerY);
        EXPECT_EQ(game.dollars.back(), coin);
        EXPECT_TRUE(coin->isVisible());
        EXPECT_TRUE(coin->getLabel()->isVisible());
    }
}

TEST_F(DollarPaymentTest, CoinsArrivingTogetherAreAllPaid) {
    Application& game = playing();
    // Both lie within reach of the aim, 50 pixels right of the cash label's corner.
    game.addDollar(30, 640, 700);
    game.addDollar(20, 650, 690);
    game.addDollar(0, 660, 710);
    advance(1000);
    EXPECT_EQ(game.cash, 400) << "resting for 40 steps";
    EXPECT_EQ(game.dollars.size(), 3u);
    advance(25);
    EXPECT_EQ(game.cash, 450);
    EXPECT_TRUE(game.dollars.empty());
    EXPECT_EQ(game.cashText, u"Cash: $450");
}

TEST_F(DollarPaymentTest, FlyingCoinPaysWhenItReachesTheCashLabel) {
    Application& game = playing();
    game.addDollar(75, 640, 200);
    advance(1000 + 25 * 7);
    EXPECT_EQ(game.cash, 400) << "still on its way";
    ASSERT_EQ(game.dollars.size(), 1u);
    EXPECT_EQ(game.dollars.front()->getY(), 180 + 60 * 7);
    advance(25 * 2);
    EXPECT_EQ(game.cash, 475);
    EXPECT_TRUE(game.dollars.empty());
}

TEST_F(DollarPaymentTest, CollectingPaysEveryCoinAtOnce) {
    Application& game = playing();
    game.cash = 100;
    game.addDollar(10, 200, 200);
    game.addDollar(25, 900, 300)->setDelay(20);
    game.addDollar(0, 500, 500);
    game.collectAllDollars();
    EXPECT_EQ(game.cash, 135);
    EXPECT_TRUE(game.dollars.empty());
    EXPECT_EQ(game.cashText, u"Cash: $135");
    pass(3);
}

}  // namespace
