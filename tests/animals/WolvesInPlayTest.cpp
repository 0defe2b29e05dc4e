// Wolves in a running game: how they come in from the edges, and a catch that takes the sheep
// out of the game with nothing left pointing at it.
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "game/animals/Sheep.h"
#include "game/animals/Wolf.h"
#include "tests/harness/GameHarness.h"

namespace {

using WolvesInPlayTest = GameTest;

TEST_F(WolvesInPlayTest, AWolfComesInAtARandomPlaceOnTheTopOrBottomEdgeAtTheFrontOfTheList) {
    struct Case {
        int side;
        int place;
        int x, y, layer;
        bool lurkingPicture;
    };
    const Case cases[] = {
        {0, 0, 0, 40, -1, true},
        {16383, 16384, 512, 40, -1, true},
        {16384, 32767, 1023, 768, 10, false},
    };
    start();
    startPlaying();
    for (const Case& c : cases) {
        // The wolf's heading and name, then the side and the place along it.
        platform::testing::scriptRandom({0, 0, c.side, c.place});
        app().spawnWolf();
        EXPECT_EQ(platform::testing::scriptedRandomLeft(), 0u);
        platform::testing::unscriptRandom();
        Wolf* wolf = app().wolves.front();
        EXPECT_FLOAT_EQ(wolf->getX(), static_cast<float>(c.x)) << c.side << " " << c.place;
        EXPECT_FLOAT_EQ(wolf->getY(), static_cast<float>(c.y)) << c.side;
        EXPECT_EQ(wolf->getSprite()->getLayer(), c.layer) << c.side;
        if (c.lurkingPicture) {
            EXPECT_EQ(wolf->getSprite()->getAnimationIndex(), Wolf::topStripAnimation);
        }
    }
    EXPECT_EQ(app().wolves.size(), 3u);
}

TEST_F(WolvesInPlayTest, ACaughtSheepLeavesTheGameAndIsNoLongerHovered) {
    start();
    startPlaying();
    Sheep* sheep = placeSheep(500, 500);
    Wolf* wolf = placeWolf(517, 500);
    app().hoveredAnimal = sheep;
    advance(25);
    EXPECT_TRUE(app().sheep.empty());
    EXPECT_EQ(app().hoveredAnimal, nullptr);
    EXPECT_EQ(wolf->getSprite()->getAnimationIndex(), Wolf::eatingAnimation);
}

}  // namespace
