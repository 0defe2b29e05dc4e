// The market in the game: taking up the cleaver or the shears, and what a sale pays.
#include <vector>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/panels/Market.h"
#include "tests/economy/EconomyGame.h"

namespace {

class MarketSaleTest : public EconomyGameTest {};

TEST_F(MarketSaleTest, PressingAToolTakesItUpOnceItsGaugeHasCharged) {
    Application& game = playing();
    click(985, 535);
    EXPECT_EQ(game.mode, modePointer) << "the tools wait for the first charge pass";
    advance(400);
    click(985, 535);
    EXPECT_EQ(game.mode, modeCleaver);
    EXPECT_EQ(game.tooltipText, u"Click to sell for meat");
    click(985, 610);
    EXPECT_EQ(game.mode, modeShears);
    EXPECT_EQ(game.tooltipText, u"Click a woolly sheep");
    EXPECT_EQ(game.market->getSelectedIndex(), Market::shearsOption);
}

}  // namespace
