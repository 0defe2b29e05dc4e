// The tutorial of a new player, from the offer to its end: every step's prompt answered by doing
// what it asks (the bars take only the option the step names), and at its end a new game of
// 120 seconds without the tutorial, with the starting cash. Left in the moment between the two,
// the game saved is that new game as it will start.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/Dollar.h"
#include "game/panels/Hud.h"
#include "tests/story/TutorialGame.h"

namespace {

class TutorialStory : public TutorialGame {
protected:
    // A new player's game at the difficulty's option (0 Hard, 1 Normal, 2 Easy), played from
    // the tutorial's offer to its last step.
    void playToTheLastStep(int difficultyOption);
};

void TutorialStory::playToTheLastStep(int difficultyOption) {
    ASSERT_NO_FATAL_FAILURE(startNewPlayer(difficultyOption));
    Application& game = app();

    // The offer, then four pages of text, each taken with OK.
    EXPECT_EQ(game.hud->getSecondsLeft(), 601);
    while (state() < 8)
        ASSERT_NO_FATAL_FAILURE(takeStep());

    // The sheep: the bar takes nothing but the sheep.
    clickOption(game.buyToolbar, 2);
    EXPECT_EQ(game.mode, modePointer);
    EXPECT_EQ(state(), 8);
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_EQ(state(), 9);
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_EQ(state(), 10);
    EXPECT_EQ(game.cash, 350);
    EXPECT_EQ(game.mode, modePointer);

    // Grass over mud.
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_EQ(state(), 12);
    EXPECT_EQ(game.cash, 348);

    // The shears: the market takes nothing but them; one sheep shorn.
    clickOption(game.market, Market::cleaverOption);
    EXPECT_EQ(state(), 12);
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_EQ(state(), 13);
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_EQ(state(), 14);

    // The pump fills the empty gauge; the next clock second sees it full.
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_EQ(state(), 15);
    EXPECT_TRUE(game.market->getWoolGauge()->isFull());

    // Shorn again; the pig and the slop come on the bar.
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_EQ(state(), 16);
    EXPECT_TRUE(game.buyToolbar->getOption(3)->visible);
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_EQ(state(), 18);
    ASSERT_EQ(game.pigs.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_EQ(state(), 20);
    EXPECT_EQ(game.slopLeft, 150);

    // The cleaver: the pig cut opens the corral.
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_EQ(state(), 22);
    EXPECT_TRUE(game.pigs.empty());
    EXPECT_TRUE(game.corral->isVisible());
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_EQ(state(), 23);

    // The rope, the wanted sheep roped and carried into its pen.
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_EQ(state(), 24);
    Sheep* wanted = wantedSheep();
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_EQ(state(), 25);
    ASSERT_EQ(game.carriedAnimal, wanted);
    ASSERT_NO_FATAL_FAILURE(takeStep());
    ASSERT_EQ(state(), 26);
    EXPECT_FALSE(game.corral->isVisible());
    EXPECT_EQ(game.mode, modePointer);
    // The delivery's reward, and coins of the sales before it, are on their way to the cash.
    EXPECT_FALSE(game.dollars.empty());
}

TEST_F(TutorialStory, FromTheOfferToTheEnd) {
    ASSERT_NO_FATAL_FAILURE(playToTheLastStep(1));
    Application& game = app();

    // The end: OK, and at the next clock second a new game of 120 seconds without the tutorial,
    // whose cash is the starting cash: the tutorial's coin never reaches it.
    ASSERT_NO_FATAL_FAILURE(tutorialsLastOk());
    ASSERT_NO_FATAL_FAILURE(untilHandedOver());
    EXPECT_EQ(game.cash, 400);
    EXPECT_LE(game.hud->getSecondsLeft(), 121);
    EXPECT_GE(game.hud->getSecondsLeft(), 120);
    for (Sheep* sheep : game.sheep)
        EXPECT_EQ(sheep->getWool(), 30);
    EXPECT_FALSE(game.paused);
    EXPECT_EQ(game.mode, modePointer);
    EXPECT_TRUE(boxes().empty());
    playFor(3000);
    EXPECT_EQ(game.cash, 400);
}

// Every step from the offer to the end: with nothing in hand no button shows pressed (the sheep,
// the grass and the pig go back once their steps are done), the red arrow shows only while an
// animal is on the rope, and the corral asks for an animal only while it is open. The delivery
// that ends the tutorial closes the corral: it asks for nothing more.
TEST_F(TutorialStory, NoSignOutlivesWhatItPointsAt) {
    ASSERT_NO_FATAL_FAILURE(startNewPlayer(1));
    Application& game = app();
    PenRequest& request = PanelProbe::request(*game.corral);
    auto requestShown = [&] {
        return PanelProbe::isShown(PanelProbe::bubble(request)) || request.isPenVisible();
    };
    auto checkSigns = [&](int step) {
        SCOPED_TRACE(testing::Message() << "after step " << step << ", now at " << state());
        if (game.mode == modePointer) {
            EXPECT_EQ(game.buyToolbar->getSelectedIndex(), -1);
            EXPECT_EQ(game.market->getSelectedIndex(), -1);
            EXPECT_EQ(game.corral->getSelectedIndex(), -1);
        }
        EXPECT_EQ(PanelProbe::redArrow(*game.corral)->isVisible(), game.mode == modeCarrying);
        if (requestShown()) {
            EXPECT_TRUE(game.corral->isVisible());
            EXPECT_TRUE(game.corral->getOption(Corral::ropeOption)->enabled) << "the corral is closed";
        }
    };
    while (state() != 26) {
        const int step = state();
        ASSERT_NO_FATAL_FAILURE(takeStep());
        checkSigns(step);
    }
    EXPECT_FALSE(requestShown());
    ASSERT_NO_FATAL_FAILURE(tutorialsLastOk());
    playFor(2000);
    checkSigns(26);
    EXPECT_FALSE(requestShown());
}

// The last OK, and at once Esc, Quit and OK, before the game after the tutorial has begun: that
// game is saved as it will start, at the level and difficulty it has, with the starting cash; the
// cash earned in the tutorial is not the player's.
TEST_F(TutorialStory, LeavingAtItsEndSavesTheGameItHandsOver) {
    ASSERT_NO_FATAL_FAILURE(playToTheLastStep(0));
    Application& game = app();
    int earned = game.cash;
    for (Dollar* coin : game.dollars)
        earned += coin->getValue();
    ASSERT_NE(earned, 400);

    ASSERT_NO_FATAL_FAILURE(tutorialsLastOk());
    escape();
    ASSERT_NE(game.mainMenu, nullptr);
    clickOption(game.mainMenu, 2);
    ASSERT_EQ(state(), 27);
    ok();
    pass();
    ASSERT_TRUE(quitRequested());
    EXPECT_EQ(savedValue<std::int32_t>("level.sav"), 1);
    EXPECT_EQ(savedValue<float>("diff.sav"), 1.25f);
    EXPECT_EQ(savedValue<std::int32_t>("money.sav"), 400);
}

}  // namespace
