// The end of a level, won or lost, with the corral open and an animal on the rope held over the
// market: the level's corral closes with it, and the animal is put down where the rope took it,
// on the pasture, not left over the panels under the score card or the game-over menu.
#include <ostream>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/animals/Sheep.h"
#include "game/panels/Corral.h"
#include "game/panels/Hud.h"
#include "game/panels/PenRequest.h"
#include "tests/flow/FlowTest.h"
#include "tests/panels/PanelProbe.h"

namespace {

struct EndRow {
    const char* name;
    // The cash when the clock runs out: the goal reached or not.
    int cash;
    bool won;
};

void PrintTo(const EndRow& row, std::ostream* out) { *out << row.name; }

class LevelEndTest : public FlowTest, public ::testing::WithParamInterface<EndRow> {};

TEST_P(LevelEndTest, TheCorralAndTheRopeGoWithTheLevel) {
    playNormalGame();
    Application& game = app();
    // Half a minute before the end the corral opens.
    game.hud->setTimeLimit(31);
    for (int step = 0; step < 600 && !game.corral->isVisible(); ++step)
        advance(5);
    ASSERT_TRUE(game.corral->isVisible());
    GameTest::clickOption(game.corral, Corral::ropeOption);
    ASSERT_EQ(game.mode, modeRope);

    Sheep* sheep = game.sheep.front();
    moveTo(sheep->getSprite()->getX() + 3, sheep->getSprite()->getY() + 3);
    ASSERT_EQ(game.hoveredAnimal, sheep);
    const float fromX = sheep->getX();
    const float fromY = sheep->getY();
    press();
    release();
    ASSERT_EQ(game.carriedAnimal, sheep);
    // Held over the market, off the pasture.
    moveTo(980, 560);
    ASSERT_EQ(sheep->getX(), 980.0f);

    game.cash = GetParam().cash;
    runClockOut();
    ASSERT_EQ(game.scoreCard != nullptr, GetParam().won);
    ASSERT_EQ(game.mode == modeGameOver, !GetParam().won);
    advance(500);

    EXPECT_EQ(game.carriedAnimal, nullptr);
    EXPECT_FLOAT_EQ(sheep->getX(), fromX) << "put down where the rope took it";
    EXPECT_FLOAT_EQ(sheep->getY(), fromY);
    PenRequest& request = PanelProbe::request(*game.corral);
    EXPECT_FALSE(game.corral->isVisible()) << "the Rope panel";
    EXPECT_FALSE(request.isPenVisible());
    EXPECT_FALSE(PanelProbe::isShown(PanelProbe::bubble(request))) << "the request for an animal";
}

INSTANTIATE_TEST_SUITE_P(Ends, LevelEndTest,
                         ::testing::Values(EndRow{"Lost", 100, false}, EndRow{"Won", 5000, true}),
                         [](const ::testing::TestParamInfo<EndRow>& info) { return info.param.name; });

}  // namespace
