// Every way back into play after the first game of the run. A new game starts as the first game
// did: the hint line under the HUD names the tool in hand, and the market opens with both gauges
// full, both tools ready and no double sale, whatever the last game left. A game that goes on (the
// next level, Play Again) keeps its gauges as they were. Under the tips dialog that opens a new
// game, its full gauges show their tools ready.
#include <ostream>

#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/Settings.h"
#include "game/panels/Market.h"
#include "game/panels/Thermometer.h"
#include "game/panels/Tutorial.h"
#include "platform/testing.h"
#include "tests/flow/FlowTest.h"
#include "tests/panels/PanelProbe.h"

namespace {

// What the market shows and holds: each gauge's charge, whether each tool's option takes a press,
// each tool's double-sale mark, and what its next sale is multiplied by.
struct MarketLook {
    int meatCharge = 0;
    int woolCharge = 0;
    bool cleaverEnabled = false;
    bool shearsEnabled = false;
    bool meatX2 = false;
    bool woolX2 = false;
    int meatMultiplier = 1;
    int woolMultiplier = 1;

    bool operator==(const MarketLook&) const = default;
};

void PrintTo(const MarketLook& look, std::ostream* out) {
    *out << "meat " << look.meatCharge << (look.cleaverEnabled ? " ready" : " not ready") << (look.meatX2 ? " x2" : "")
         << " pays x" << look.meatMultiplier << ", wool " << look.woolCharge
         << (look.shearsEnabled ? " ready" : " not ready") << (look.woolX2 ? " x2" : "") << " pays x"
         << look.woolMultiplier;
}

// A draw that makes a filling gauge's next sale a double one.
constexpr int doubleDraw = 3276;

// What the market of a new game shows.
MarketLook marketLookOf(Market& market) {
    return {market.getMeatGauge()->getCount(),
            market.getWoolGauge()->getCount(),
            market.getOption(Market::cleaverOption)->enabled,
            market.getOption(Market::shearsOption)->enabled,
            market.getMeatX2()->isVisible(),
            market.getWoolX2()->isVisible(),
            market.getMeatMultiplier(),
            market.getWoolMultiplier()};
}

// The ways back into play; each leaves a game whose tools were used.
enum class Way {
    newGameAfterTitle,  // Esc, Main Menu, OK; Play, No to the saved game, Normal
    newGameAfterGameOver,  // a lost level's Main Menu; Play, Normal
    instructions,  // Esc, Main Menu, OK; Instructions
    loadedGame,  // Esc, Main Menu, OK; Play, OK to the saved game
    playAgain,  // a second game lost; Play Again
    nextLevel,  // a second game's level won; the store's Next Level
    handOver,  // the tutorial from Instructions, its gauges refilled with double sales, to its last OK
};

struct WayRow {
    const char* name;
    Way way;
    // A new game, whose market starts as the first game's did; else the game goes on with its own.
    bool newGame;
};

void PrintTo(const WayRow& row, std::ostream* out) { *out << row.name; }

class BackIntoPlayTest : public FlowTest, public ::testing::WithParamInterface<WayRow> {
protected:
    MarketLook marketLook() { return marketLookOf(*app().market); }

    // Both market tools sold with: their gauges empty.
    void useBothTools() {
        app().market->onCleaverUsed();
        app().market->onShearsUsed();
        ASSERT_EQ(app().market->getMeatGauge()->getCount(), 0);
        ASSERT_EQ(app().market->getWoolGauge()->getCount(), 0);
    }

    // Both gauges charged again after their sales, each filling drawing a double sale: both x2
    // marks show and the next sale with either tool pays double.
    void refillWithDoubleSales() {
        Market& market = *app().market;
        ASSERT_NO_FATAL_FAILURE(useBothTools());
        for (int period = 0; period < Thermometer::fullCount - 1; ++period)
            market.chargeTick(false);
        platform::testing::scriptRandom({doubleDraw, doubleDraw});
        market.chargeTick(false);
        platform::testing::unscriptRandom();
        ASSERT_EQ(market.getMeatMultiplier(), 2);
        ASSERT_EQ(market.getWoolMultiplier(), 2);
        ASSERT_TRUE(market.getMeatX2()->isVisible() && market.getWoolX2()->isVisible());
    }

    // Play on the title, No to a saved game if there is one, Normal.
    void newGameAfterTitle() {
        clickOption(app().mainMenu, 0);
        if (tutorialState() == Tutorial::loadPrompt) {
            answerPrompt(false, loadPromptHeight);
            pass();
        }
        clickOption(app().difficultyMenu, 1);
        ASSERT_EQ(app().mode, modePointer);
    }

    // The level lost, with the price of a sheep left.
    void loseLevel() {
        app().cash = 100;
        runClockOut();
        ASSERT_EQ(app().mode, modeGameOver);
    }

    void takeWay(Way way) {
        Application& game = app();
        switch (way) {
        case Way::newGameAfterTitle:
            ASSERT_NO_FATAL_FAILURE(useBothTools());
            ASSERT_NO_FATAL_FAILURE(backToTitle());
            ASSERT_NO_FATAL_FAILURE(newGameAfterTitle());
            break;
        case Way::newGameAfterGameOver:
            ASSERT_NO_FATAL_FAILURE(useBothTools());
            ASSERT_NO_FATAL_FAILURE(loseLevel());
            clickOption(game.mainMenu, 1);
            pass();
            ASSERT_EQ(game.mode, modeTitle);
            ASSERT_NO_FATAL_FAILURE(newGameAfterTitle());
            break;
        case Way::instructions:
            ASSERT_NO_FATAL_FAILURE(useBothTools());
            ASSERT_NO_FATAL_FAILURE(backToTitle());
            clickOption(game.mainMenu, 1);
            ASSERT_EQ(tutorialState(), 3);
            break;
        case Way::loadedGame:
            ASSERT_NO_FATAL_FAILURE(useBothTools());
            ASSERT_NO_FATAL_FAILURE(backToTitle());
            clickOption(game.mainMenu, 0);
            ASSERT_EQ(tutorialState(), Tutorial::loadPrompt);
            answerPrompt(true, loadPromptHeight);
            pass();
            ASSERT_EQ(game.mode, modePointer);
            break;
        case Way::playAgain:
            ASSERT_NO_FATAL_FAILURE(backToTitle());
            ASSERT_NO_FATAL_FAILURE(newGameAfterTitle());
            ASSERT_NO_FATAL_FAILURE(useBothTools());
            ASSERT_NO_FATAL_FAILURE(loseLevel());
            clickOption(game.mainMenu, 0);
            ASSERT_FALSE(game.noGameInProgress);
            break;
        case Way::nextLevel:
            ASSERT_NO_FATAL_FAILURE(backToTitle());
            ASSERT_NO_FATAL_FAILURE(newGameAfterTitle());
            ASSERT_NO_FATAL_FAILURE(useBothTools());
            ASSERT_NO_FATAL_FAILURE(winIntoTheNextLevel());
            break;
        case Way::handOver:
            ASSERT_NO_FATAL_FAILURE(backToTitle());
            clickOption(game.mainMenu, 1);
            ASSERT_EQ(tutorialState(), 3);
            // The tutorial's own shearing and pumping may end in a double sale.
            ASSERT_NO_FATAL_FAILURE(refillWithDoubleSales());
            ASSERT_NO_FATAL_FAILURE(tutorialsLastOk());
            ASSERT_NO_FATAL_FAILURE(untilHandedOver());
            break;
        }
    }
};

TEST_P(BackIntoPlayTest, ANewGameStartsAsTheFirstAndAGameGoingOnKeepsItsGauges) {
    const WayRow& row = GetParam();
    markTutorialPlayed();
    Application& game = start();
    newGameFromTitle(1);
    ASSERT_EQ(game.mode, modePointer);
    advance(1000);
    const MarketLook firstGame = marketLook();
    ASSERT_EQ(firstGame.meatCharge, Thermometer::fullCount);
    ASSERT_TRUE(firstGame.cleaverEnabled && firstGame.shearsEnabled);

    ASSERT_NO_FATAL_FAILURE(takeWay(row.way));
    ASSERT_FALSE(game.paused);
    advance(1000);
    const MarketLook now = marketLook();
    if (row.newGame) {
        EXPECT_EQ(now, firstGame) << "a new game's market as the first game's";
    } else {
        EXPECT_LT(now.meatCharge, Thermometer::fullCount) << "the gauges go on as the level left them";
        EXPECT_LT(now.woolCharge, Thermometer::fullCount);
        EXPECT_FALSE(now.cleaverEnabled);
        EXPECT_FALSE(now.shearsEnabled);
    }

    // The sheep in hand, where the tutorial asks for it too.
    if (game.tutorial)
        game.tutorial->setState(8);
    GameTest::clickOption(game.buyToolbar, 1);
    ASSERT_EQ(game.mode, modePlaceSheep);
    EXPECT_TRUE(game.tooltipLabel->isVisible()) << "the hint line is on screen";
    EXPECT_EQ(game.tooltipText, Settings::instance().getString(u"tooltip_animal"));
}

INSTANTIATE_TEST_SUITE_P(Ways, BackIntoPlayTest,
                         ::testing::Values(WayRow{"NewGameAfterTitle", Way::newGameAfterTitle, true},
                                           WayRow{"NewGameAfterGameOver", Way::newGameAfterGameOver, true},
                                           WayRow{"Instructions", Way::instructions, true},
                                           WayRow{"LoadedGame", Way::loadedGame, true},
                                           WayRow{"PlayAgain", Way::playAgain, false},
                                           WayRow{"NextLevel", Way::nextLevel, false},
                                           WayRow{"HandOver", Way::handOver, true}),
                         [](const ::testing::TestParamInfo<WayRow>& info) { return info.param.name; });

class MarketUnderTipsTest : public FlowTest {};

// The new games of a run, each opening with its tips dialog, which holds play and every charge
// pass: the first, a second after the title, and a saved game resumed. Each game's gauges are
// full, and its tools show ready under the dialog, whatever the game before had left.
TEST_F(MarketUnderTipsTest, AFullGaugeShowsItsToolReadyUnderTheTipsDialog) {
    configure(true, false);
    markTutorialPlayed();
    Application& game = start();
    const MarketLook ready{Thermometer::fullCount, Thermometer::fullCount, true, true, false, false, 1, 1};
    enum Route { firstGame, secondGame, resumedGame };
    for (Route route : {firstGame, secondGame, resumedGame}) {
        SCOPED_TRACE(route == firstGame ? "the first game" : route == secondGame ? "a second game" : "a resumed game");
        clickOption(game.mainMenu, 0);
        if (route == firstGame) {
            clickOption(game.difficultyMenu, 1);
        } else {
            ASSERT_EQ(tutorialState(), Tutorial::loadPrompt);
            answerPrompt(route == resumedGame, loadPromptHeight);
            pass();
            if (route == secondGame)
                clickOption(game.difficultyMenu, 1);
        }
        ASSERT_NE(game.tipsDialog, nullptr);
        advance(1000);
        EXPECT_EQ(marketLookOf(*game.market), ready);

        // Played on with both tools sold with, and left for the title, which saves it.
        ASSERT_NO_FATAL_FAILURE(closeTips());
        game.market->onCleaverUsed();
        game.market->onShearsUsed();
        advance(1000);
        ASSERT_NO_FATAL_FAILURE(backToTitle());
    }
}

}  // namespace
