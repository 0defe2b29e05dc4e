// The animal under the pointer: its marker and name, and the price shown over it while a
// selling tool touches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/animals/Dog.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/animals/Wolf.h"
#include "game/panels/Hud.h"
#include "game/panels/Market.h"
#include "game/panels/ScoreCard.h"
#include "platform/testing.h"
#include "tests/economy/EconomyGame.h"

namespace {

class HoverTest : public EconomyGameTest {
protected:
    // The mark's picture, before the game starts, in a colour the pasture has nowhere.
    static void writePng(std::uint32_t colour) {
        ASSERT_TRUE(platform::testing::writePng("images\\highlight.png", 84, 60,
                                                std::vector<std::uint32_t>(84 * 60, colour)));
    }
    // The pointer moves, and the next frame shows what it now hovers.
    void hoverAt(int x, int y) {
        moveTo(x, y);
        pass();
    }
};

TEST_F(HoverTest, MarkerAndNameFollowTheAnimalUnderThePointer) {
    Application& game = playing();
    Sheep* sheep = placeSheep(400, 350);
    moveTo(400, 350);
    EXPECT_EQ(game.hoveredAnimal, sheep);
    ASSERT_TRUE(game.highlight->isVisible());
    EXPECT_EQ(game.highlight->getX(), 400 - game.highlight->getWidth() / 2);
    EXPECT_EQ(game.highlight->getY(), 350 - game.highlight->getHeight() / 2);
    EXPECT_TRUE(game.animalNameLabel->isVisible());
    EXPECT_EQ(game.animalNameLabel->getX(), 400);
    EXPECT_EQ(game.animalNameLabel->getY(), 355);
    EXPECT_EQ(game.animalNameText, sheep->getName());
    EXPECT_FALSE(game.animalNameText.empty());

    game.paused = true;
    pass();
    EXPECT_FALSE(game.highlight->isVisible());
    EXPECT_FALSE(game.animalNameLabel->isVisible());
    EXPECT_EQ(game.hoveredAnimal, sheep) << "a paused game keeps what it hovered";

    game.paused = false;
    moveTo(800, 200);
    EXPECT_EQ(game.hoveredAnimal, nullptr);
    EXPECT_FALSE(game.highlight->isVisible());
    EXPECT_FALSE(game.animalNameLabel->isVisible());
}

TEST_F(HoverTest, PriceShowsOverTheAnimalUnderASellingTool) {
    Application& game = playing();
    placePig(300, 300);
    placeSheep(600, 400);
    // A double sale waiting on the cleaver: the price shown is still the animal's own.
    refillWithDraw(modeCleaver, 3276);
    ASSERT_EQ(game.market->getMeatMultiplier(), 2);

    selectTool(modeCleaver);
    hoverAt(300, 300);
    EXPECT_TRUE(game.pricePopupLabel->isVisible());
    EXPECT_EQ(game.pricePopupText, u"$50");
    EXPECT_EQ(game.pricePopupLabel->getX(), 300);
    EXPECT_EQ(game.pricePopupLabel->getY(), 255);

    hoverAt(800, 200);
    EXPECT_FALSE(game.pricePopupLabel->isVisible()) << "off the pig";
    hoverAt(600, 400);
    EXPECT_TRUE(game.pricePopupLabel->isVisible()) << "the sheep sells for meat too";
    EXPECT_EQ(game.pricePopupLabel->getY(), 355);

    selectTool(modeShears);
    hoverAt(600, 400);
    EXPECT_EQ(game.pricePopupText, u"$30") << "the wool";
    hoverAt(300, 300);
    EXPECT_FALSE(game.pricePopupLabel->isVisible()) << "a pig has no wool";

    hoverAt(600, 400);
    selectTool(modePointer);
    pass();
    EXPECT_FALSE(game.pricePopupLabel->isVisible()) << "the tool put away";
}

// Only pigs and sheep are sold: a wolf or the dog under a selling tool shows no price, though
// the pointer hovers it.
TEST_F(HoverTest, NoPriceOverAWolfOrTheDog) {
    Application& game = playing();
    Wolf* wolf = placeWolf(300, 300);
    Dog* dog = placeDog(600, 400);
    for (int tool : {modeCleaver, modeShears}) {
        selectTool(tool);
        hoverAt(static_cast<int>(wolf->getX()), static_cast<int>(wolf->getY()));
        ASSERT_EQ(game.hoveredAnimal, wolf);
        EXPECT_FALSE(game.pricePopupLabel->isVisible()) << "the wolf, tool " << tool;
        hoverAt(static_cast<int>(dog->getX()), static_cast<int>(dog->getY()));
        ASSERT_EQ(game.hoveredAnimal, dog);
        EXPECT_FALSE(game.pricePopupLabel->isVisible()) << "the dog, tool " << tool;
    }
}

// The hovered animal's mark leaves with the frame that pauses the game: none is drawn under the
// pause menu.
TEST_F(HoverTest, TheMarkIsNotDrawnUnderThePauseMenu) {
    constexpr std::uint32_t markColour = 0xFF0AFBFA;
    writePng(markColour);
    Application& game = playing();
    // Clear of the overlay that dims the middle of the screen under the menu.
    placeSheep(200, 600);
    moveTo(200, 600);
    auto markDrawn = [&] {
        const platform::testing::Picture picture = platform::testing::presentedFrame();
        return std::find(picture.pixels.begin(), picture.pixels.end(), markColour) != picture.pixels.end();
    };
    platform::testing::capturePresentedFrames(true);
    pass();
    ASSERT_TRUE(game.highlight->isVisible());
    ASSERT_TRUE(markDrawn());
    escape();
    ASSERT_TRUE(game.paused);
    EXPECT_FALSE(markDrawn());
    platform::testing::capturePresentedFrames(false);
}

// The price over an animal under a selling tool belongs to play: whatever holds it and puts the
// tool away (the pause menu, the score card of a won level, the game-over menu) takes the price too.
class PriceUnderAHoldTest;

struct PriceHoldRow {
    const char* name;
    void (*hold)(PriceUnderAHoldTest& test, Application& game);
};

void PrintTo(const PriceHoldRow& row, std::ostream* out) { *out << row.name; }

class PriceUnderAHoldTest : public HoverTest, public ::testing::WithParamInterface<PriceHoldRow> {
public:
    using HoverTest::advance;
    using HoverTest::escape;
};

TEST_P(PriceUnderAHoldTest, GoesWithTheTool) {
    Application& game = playing();
    placePig(300, 300);
    selectTool(modeCleaver);
    hoverAt(300, 300);
    ASSERT_TRUE(game.pricePopupLabel->isVisible());
    GetParam().hold(*this, game);
    ASSERT_TRUE(game.paused);
    EXPECT_FALSE(game.pricePopupLabel->isVisible());
    advance(500);
    EXPECT_FALSE(game.pricePopupLabel->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Holds, PriceUnderAHoldTest,
                         ::testing::Values(PriceHoldRow{"ThePauseMenu",
                                                        [](PriceUnderAHoldTest& test, Application&) { test.escape(); }},
                                           PriceHoldRow{"TheScoreCard",
                                                        [](PriceUnderAHoldTest& test, Application& game) {
                                                            game.skipLevel = true;
                                                            test.advance(1100);
                                                            ASSERT_NE(game.scoreCard, nullptr);
                                                        }},
                                           PriceHoldRow{"TheGameOverMenu",
                                                        [](PriceUnderAHoldTest& test, Application& game) {
                                                            game.hud->setTimed(true);
                                                            game.hud->setTimeLimit(0);
                                                            test.advance(1100);
                                                            ASSERT_EQ(game.mode, modeGameOver);
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
