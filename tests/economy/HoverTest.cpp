// The animal under the pointer: its marker and name, and the price shown over it while a
// selling tool touches it.
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/panels/Market.h"
#include "tests/economy/EconomyGame.h"

namespace {

class HoverTest : public EconomyGameTest {
protected:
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

}  // namespace
