// The window minimised in the middle of a level and restored: while it is away the device is lost,
// nothing is drawn, the sound is paused and the game stands still; when it comes back the sound
// goes on, the periodic steps start afresh from that moment and nothing of the level is lost. The
// level clock is held with the rest: the part of the second left when the device was lost is still
// to come when it is back, whether the window was minimised or only lost the focus.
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

    // How long until the next clock second is due.
    Tick untilNextSecond() { return app().hud->getNextSecond() - GetTickCount(); }
    // Plays on a millisecond a pass until the next clock second is `left` milliseconds away.
    void playUntilSecondDueIn(Tick left) {
        ASSERT_TRUE(playUntil([&] { return untilNextSecond() == left; }, 1000, 1));
    }

    // The device is back and play goes on: the `left` milliseconds that were left of the second
    // when the device was lost pass with the clock still at `seconds`, and the next one counts it.
    void expectTheRestOfTheSecond(Tick left, int seconds) {
        ASSERT_TRUE(engine().isDeviceReady());
        wait(left);
        pass();
        EXPECT_EQ(app().hud->getSecondsLeft(), seconds)
            << "the " << left << " ms left of the second when the device was lost are still to come";
        wait(1);
        pass();
        EXPECT_EQ(app().hud->getSecondsLeft(), seconds - 1);
        // And on, a second apart.
        playFor(2000, 100);
        EXPECT_EQ(app().hud->getSecondsLeft(), seconds - 3);
    }
};

TEST_F(LostDeviceStory, MinimisedAndRestoredMidLevel) {
    Application& game = startGame();
    clickOption(game.buyToolbar, 1);
    click(300, 500);
    clickOption(game.buyToolbar, 1);
    playFor(3000);
    ASSERT_NO_FATAL_FAILURE(playUntilSecondDueIn(400));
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
    expectTheRestOfTheSecond(400, secondsLeft);
    EXPECT_TRUE(boxes().empty());
}

// In full screen the focus going to another window loses the device too, here 300 ms into a second.
TEST_F(LostDeviceStory, FocusLostAndBackMidSecond) {
    Application& game = startGame();
    playFor(1000);
    ASSERT_NO_FATAL_FAILURE(playUntilSecondDueIn(700));
    const int secondsLeft = game.hud->getSecondsLeft();

    platform::testing::injectFocus(false);
    pass();
    EXPECT_FALSE(engine().isDeviceReady());
    playFor(5000, 100);
    EXPECT_EQ(game.hud->getSecondsLeft(), secondsLeft);

    platform::testing::injectFocus(true);
    pass();
    pass();
    expectTheRestOfTheSecond(700, secondsLeft);
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
