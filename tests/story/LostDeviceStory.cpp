// The window minimised in the middle of a level and restored: while it is away the device is lost,
// nothing is drawn, the sound is paused and the game stands still; when it comes back the sound
// goes on, the periodic steps start afresh from that moment and nothing of the level is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/Sample.h"
#include "game/animals/Sheep.h"
#include "game/panels/Hud.h"
#include "platform/clock.h"
#include "platform/testing.h"
#include "tests/story/WholeGameTest.h"

namespace {

class LostDeviceStory : public WholeGameTest {
protected:
    static bool audible(const std::vector<float>& samples) {
        return std::any_of(samples.begin(), samples.end(), [](float value) { return std::fabs(value) > 1e-4f; });
    }
};

TEST_F(LostDeviceStory, MinimisedAndRestoredMidLevel) {
    Application& game = startGame();
    clickOption(game.buyToolbar, 1);
    click(300, 500);
    clickOption(game.buyToolbar, 1);
    playFor(3000);
    ASSERT_EQ(game.cash, 350);
    const std::size_t sheep = game.sheep.size();
    const int secondsLeft = game.hud->getSecondsLeft();
    std::vector<std::pair<float, float>> places;
    for (Sheep* one : game.sheep)
        places.emplace_back(one->getX(), one->getY());

    // The rooster crows as the window goes away.
    game.roosterSound->play();
    ASSERT_TRUE(audible(platform::testing::renderAudio(2048)));
    platform::testing::injectMinimise();
    pass();
    EXPECT_FALSE(engine().isDeviceReady());
    EXPECT_FALSE(audible(platform::testing::renderAudio(2048))) << "the sound is paused";

    // Ten seconds away: nothing moves, nothing is counted.
    playFor(10000, 100);
    EXPECT_EQ(game.hud->getSecondsLeft(), secondsLeft);
    EXPECT_EQ(game.cash, 350);
    ASSERT_EQ(game.sheep.size(), sheep);
    std::size_t i = 0;
    for (Sheep* one : game.sheep) {
        EXPECT_EQ(one->getX(), places[i].first);
        EXPECT_EQ(one->getY(), places[i].second);
        ++i;
    }

    // Back: the device is reset, the steps start from now, the rooster goes on.
    platform::testing::injectRestore();
    pass();
    pass();
    EXPECT_TRUE(engine().isDeviceReady());
    const Tick now = GetTickCount();
    for (Tick timer : {game.pigTimer, game.sheepTimer, game.wolfTimer, game.dogTimer, game.marketTimer,
                       game.dollarTimer, game.flashTimer})
        EXPECT_EQ(timer, now);
    EXPECT_TRUE(audible(platform::testing::renderAudio(2048))) << "the sound goes on";

    // Nothing lost, and the level goes on.
    EXPECT_EQ(game.cash, 350);
    EXPECT_EQ(game.sheep.size(), sheep);
    EXPECT_EQ(game.mode, modePointer);
    EXPECT_FALSE(game.paused);
    playFor(3000, 100);
    EXPECT_LT(game.hud->getSecondsLeft(), secondsLeft);
    EXPECT_GE(game.hud->getSecondsLeft(), secondsLeft - 4);
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
