// The player's contract finds each broken rule: a game in play, one thing put wrong inside a pass
// the contract watches, and the rule it names. And it finds nothing on the routes where the long
// soak once found it misjudging a game that kept every rule.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "engine/Engine.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/Dollar.h"
#include "game/animals/Sheep.h"
#include "game/animals/Wolf.h"
#include "game/panels/Corral.h"
#include "game/panels/Hud.h"
#include "game/panels/Market.h"
#include "game/panels/ScoreCard.h"
#include "game/panels/Thermometer.h"
#include "game/panels/TipsDialog.h"
#include "game/panels/Tutorial.h"
#include "platform/clock.h"
#include "platform/testing.h"
#include "tests/panels/PanelProbe.h"
#include "tests/harness/GameHarness.h"
#include "tests/support/contract/PlayerContract.h"

namespace {

struct BrokenRuleRow {
    const char* name;
    const char* rule;
    std::function<void(GameTest& test, Application& game)> breakIt;
    // The pass is the answer to the quit question, asked over the level.
    bool atQuitQuestion = false;
    // The pass watched before it counted a clock second.
    bool secondJustCounted = false;
    // The window is minimised before the passes watched: the device is not ready.
    bool deviceLost = false;
    // A sheep is on the rope before the passes watched.
    bool sheepOnRope = false;
    // The sheep is shorn and the shears are in hand over it before the passes watched.
    bool shearsOverAShornSheep = false;
    // The shears are taken up charged, away from the sheep, every one of which has wool, before
    // the passes watched.
    bool shearsInHand = false;
};

void PrintTo(const BrokenRuleRow& row, std::ostream* out) { *out << row.name; }

// A tips dialog opened over play beside the tutorial's bubble at that step.
std::function<void(GameTest&, Application&)> tipsDialogBesideStep(int state) {
    return [state](GameTest&, Application& game) {
        game.tutorial = new Tutorial(game.engine, game.altBodyFont, game.clickSound);
        game.tutorial->setState(state);
        game.tipsDialog = new TipsDialog(game.engine, game.bodyFont, game.clickSound);
        game.paused = true;
    };
}

class PlayerContractTest : public GameTest, public ::testing::WithParamInterface<BrokenRuleRow> {
public:
    using GameTest::engine;
    using GameTest::userDataFolder;
};

TEST_P(PlayerContractTest, NamesTheBrokenRule) {
    ASSERT_TRUE(writeRegistryString("true", "SOFTWARE\\Microsoft\\Test", "PlayedTutorial"));
    writeConfig(false);
    Application& game = start();
    // Play, Normal, and the start-up splash gone: a level in play that keeps every rule.
    clickOption(game.mainMenu, 0);
    clickOption(game.difficultyMenu, 1);
    placeSheep(300, 300);
    moveTo(700, 500);
    advance(9000);
    ASSERT_EQ(game.splashPicture, nullptr);
    if (GetParam().atQuitQuestion) {
        escape();
        clickOption(game.mainMenu, 2);
        ASSERT_NE(game.tutorial, nullptr);
        ASSERT_EQ(game.tutorial->getState(), Tutorial::quitPrompt);
    }
    if (GetParam().deviceLost) {
        platform::testing::injectMinimise();
        pass();
        ASSERT_FALSE(engine().isDeviceReady());
    }

    if (GetParam().sheepOnRope) {
        game.mode = modeCarrying;
        game.carriedAnimal = game.sheep.front();
        pass();
        ASSERT_TRUE(PanelProbe::redArrow(*game.corral)->isVisible());
    }

    if (GetParam().shearsOverAShornSheep) {
        Sheep* sheep = game.sheep.front();
        sheep->shear();
        selectTool(modeShears);
        moveTo(sheep->getSprite()->getX() + 3, sheep->getSprite()->getY() + 3);
        ASSERT_EQ(game.hoveredAnimal, sheep);
        ASSERT_EQ(sheep->getWool(), 0);
    }

    if (GetParam().shearsInHand) {
        game.market->chargeAll();
        clickOption(game.market, Market::shearsOption);
        ASSERT_EQ(game.mode, modeShears);
        ASSERT_GT(game.market->getWoolGauge()->getCount(), 0);
        for (Sheep* sheep : game.sheep)
            ASSERT_GT(sheep->getWool(), 0);
    }

    PlayerContract contract(game, userDataFolder() / "Tillowen", 7);
    contract.beforePass();
    if (GetParam().secondJustCounted)
        game.hud->addSeconds(-1);
    contract.afterPass("");
    ASSERT_EQ(contract.brokenRule(), "");

    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        contract.beforePass();
        GetParam().breakIt(*this, game);
        contract.afterPass("");
    }
    EXPECT_EQ(contract.brokenRule(), GetParam().rule);
    ASSERT_EQ(failures.size(), 1);
    const std::string message = failures.GetTestPartResult(0).message();
    EXPECT_NE(message.find(std::string("The ") + GetParam().rule + " rule is broken"), std::string::npos) << message;
    EXPECT_NE(message.find("seed 7, pass 2"), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PlayerContractTest,
    ::testing::Values(
        BrokenRuleRow{"CarriedAnimalInNoList", "Rope",
                      [](GameTest&, Application& game) {
                          // Only pigs and sheep go on the rope.
                          Wolf* wolf = new Wolf(game.engine);
                          game.wolves.push_back(wolf);
                          game.mode = modeCarrying;
                          game.carriedAnimal = wolf;
                      }},
        BrokenRuleRow{"HoverAwayFromThePointer", "Hover",
                      [](GameTest&, Application& game) { game.hoveredAnimal = game.sheep.front(); }},
        BrokenRuleRow{"TimeLabelHiddenInPlay", "Clock",
                      [](GameTest&, Application& game) { game.hud->getTimeLabel()->hide(); }},
        // A second more, with no time gone by since the last one.
        BrokenRuleRow{"ClockAheadOfPlay", "Clock pace",
                      [](GameTest&, Application& game) { game.hud->addSeconds(-1); }, false, true},
        // The window minimised holds the clock as the pause menu does.
        BrokenRuleRow{"SecondUnderALostDevice", "Clock",
                      [](GameTest&, Application& game) { game.hud->addSeconds(-1); }, false, false, true},
        BrokenRuleRow{"CashFromNowhere", "Money", [](GameTest&, Application& game) { game.cash += 7; }},
        // Nothing was sold: a coin of $0 is money from nowhere all the same.
        BrokenRuleRow{"CoinOfNothingFromNowhere", "Money",
                      [](GameTest&, Application& game) { game.addDollar(0, 500, 400); }},
        // A sheep with no wool sells for $0, but only by a sale: a press with the shears that
        // left them in hand and their gauge full sold nothing.
        BrokenRuleRow{"CoinOfAPressThatSoldNothing", "Money",
                      [](GameTest&, Application& game) {
                          game.leftButtonLatch = true;
                          game.addDollar(0, 500, 400);
                      },
                      false, false, false, false, true},
        // The shears spent and put away, as by a sale, with every sheep's wool on its back: no
        // sheep with no wool was there to sell for the $0 that the coin carries.
        BrokenRuleRow{"CoinOfShearsThatShoreNoSheep", "Money",
                      [](GameTest&, Application& game) {
                          game.leftButtonLatch = true;
                          game.market->onShearsUsed();
                          game.cancelTool();
                          game.addDollar(0, 500, 400);
                      },
                      false, false, false, false, false, true},
        BrokenRuleRow{"SaveWrittenInPlay", "Saved game",
                      [](GameTest& test, Application&) {
                          auto& self = static_cast<PlayerContractTest&>(test);
                          std::filesystem::create_directories(self.userDataFolder() / "Tillowen");
                          std::ofstream(self.userDataFolder() / "Tillowen" / "money.sav") << "1234";
                      }},
        BrokenRuleRow{"LeavingSavesOtherCash", "Saved game",
                      [](GameTest&, Application& game) {
                          game.cash += 5;
                          game.saveGame();
                          game.cash -= 5;
                      },
                      true},
        BrokenRuleRow{"TitleSplashOverPlay", "Screen",
                      [](GameTest& test, Application& game) {
                          auto& self = static_cast<PlayerContractTest&>(test);
                          game.titleSplash = self.engine().addSprite("splash", "images\\en\\splash.png", false, false);
                      }},
        BrokenRuleRow{"ButtonOfAnotherStep", "Tutorial",
                      [](GameTest&, Application& game) {
                          game.tutorial = new Tutorial(game.engine, game.altBodyFont, game.clickSound);
                          game.tutorial->setState(27);
                          game.tutorial->setState(9);
                          PanelProbe::noMenu(*game.tutorial).show();
                      }},
        // A step hidden shows no button.
        BrokenRuleRow{"ButtonWithoutItsBubble", "Tutorial",
                      [](GameTest&, Application& game) {
                          game.tutorial = new Tutorial(game.engine, game.altBodyFont, game.clickSound);
                          game.tutorial->setState(3);
                          PanelProbe::bubble(*game.tutorial).hide();
                      }},
        BrokenRuleRow{"TutorialWaitsForAToolNotInHand", "Tutorial",
                      [](GameTest&, Application& game) {
                          game.tutorial = new Tutorial(game.engine, game.altBodyFont, game.clickSound);
                          game.tutorial->setState(13);
                      }},
        BrokenRuleRow{"HintLineHiddenInPlay", "Standing parts",
                      [](GameTest&, Application& game) { game.tooltipLabel->hide(); }},
        BrokenRuleRow{"ButtonPressedWithNoToolInHand", "Pressed buttons",
                      [](GameTest&, Application& game) { game.buyToolbar->setSelected(1); }},
        BrokenRuleRow{"ToolInHandWithItsButtonLetGo", "Pressed buttons",
                      [](GameTest&, Application& game) { game.mode = modeGrass; }},
        BrokenRuleRow{"CursorOfAToolNotInHand", "Tool cursors",
                      [](GameTest&, Application& game) { game.sheepCursor->show(); }},
        // The corral is closed: the level has minutes to go.
        BrokenRuleRow{"RequestOfAClosedCorral", "Corral signs",
                      [](GameTest&, Application& game) { PanelProbe::request(*game.corral).show(); }},
        // The level's corral was open when the clock ran out: it goes with the level.
        BrokenRuleRow{"RequestUnderTheGameOverMenu", "Corral signs",
                      [](GameTest&, Application& game) {
                          game.corral->open();
                          game.noGameInProgress = true;
                          game.paused = true;
                          game.mode = modeGameOver;
                      }},
        BrokenRuleRow{"RequestUnderTheScoreCard", "Corral signs",
                      [](GameTest&, Application& game) {
                          game.corral->open();
                          game.scoreCard = new ScoreCard(game.engine, game.headingFont, game.bodyFont,
                                                         game.hud->getLevel(), game.cash, game.hud->getGoal());
                          game.paused = true;
                      }},
        BrokenRuleRow{"ArrowWithNothingOnTheRope", "Corral signs",
                      [](GameTest&, Application& game) { game.corral->showArrow(); }},
        // The sheep leaves the rope in play (a wolf takes it): the arrow goes before the frame.
        BrokenRuleRow{"ArrowLeftByTheSheepOffTheRope", "Corral signs",
                      [](GameTest&, Application& game) {
                          game.carriedAnimal = nullptr;
                          game.mode = modePointer;
                      },
                      false, false, false, true},
        BrokenRuleRow{"TutorialBubbleBesideTheScoreCard", "Tutorial bubble",
                      [](GameTest&, Application& game) {
                          game.tutorial = new Tutorial(game.engine, game.altBodyFont, game.clickSound);
                          game.tutorial->setState(3);
                          game.scoreCard = new ScoreCard(game.engine, game.headingFont, game.bodyFont,
                                                         game.hud->getLevel(), game.cash, game.hud->getGoal());
                          game.paused = true;
                      }},
        // Left where the rope held it over the market when the level was won.
        BrokenRuleRow{"SheepOverThePanelsUnderTheScoreCard", "Pasture",
                      [](GameTest&, Application& game) {
                          game.sheep.front()->setPosition(980.0f, 560.0f);
                          game.scoreCard = new ScoreCard(game.engine, game.headingFont, game.bodyFont,
                                                         game.hud->getLevel(), game.cash, game.hud->getGoal());
                          game.paused = true;
                      }},
        // The offer waits for OK or No, and a tips dialog for its OK: two answers asked at once.
        BrokenRuleRow{"TipsDialogBesideTheOffer", "One dialog", tipsDialogBesideStep(2)},
        // The tutorial's welcome from Instructions waits for its OK alone: the same two answers.
        BrokenRuleRow{"TipsDialogBesideTheWelcome", "One dialog", tipsDialogBesideStep(3)},
        BrokenRuleRow{"ClockAboveTheLevelsTime", "Clock shown",
                      [](GameTest&, Application& game) { game.hud->addSeconds(60); }},
        // One second over, as 10:01 under the tutorial's offer once was.
        BrokenRuleRow{"ClockOneSecondAboveTheLevelsTime", "Clock shown",
                      [](GameTest&, Application& game) {
                          game.hud->addSeconds(game.hud->getLevelTime() + 1 - game.hud->getSecondsLeft());
                      }},
        BrokenRuleRow{"SpritesPileUp", "Lists",
                      [](GameTest& test, Application&) {
                          auto& self = static_cast<PlayerContractTest&>(test);
                          for (int i = 0; i <= PlayerContract::spriteAllowance; ++i)
                              self.engine().addSprite("leak", "images\\overlay.png", false, false);
                      }}),
    [](const ::testing::TestParamInfo<BrokenRuleRow>& info) { return info.param.name; });

// Routes a returning player with the developer keys can take that keep every rule, each played
// from the title under the contract, which must find nothing broken on the way.
struct KeptRoute {
    const char* name;
    std::function<void(GameTest& test, Application& game)> play;
    // A player whose settings folder was cleared and whose saves were kept: no tutorial flag, and
    // a saved game of level 2 at Hard with $1500. The tips are on: a tips dialog comes with each
    // game and each level after the store.
    bool savedGameWithoutFlag = false;
    // The tips are on for a returning player.
    bool tips = false;
};

void PrintTo(const KeptRoute& row, std::ostream* out) { *out << row.name; }

class ContractKeptTest : public GameTest, public ::testing::WithParamInterface<KeptRoute> {
public:
    using GameTest::advance;
    using GameTest::click;
    using GameTest::clickAnimal;
    using GameTest::clickOption;
    using GameTest::escape;
    using GameTest::moveTo;
    using GameTest::pass;
    using GameTest::press;
    using GameTest::quitRequested;
    using GameTest::release;
    using GameTest::type;
    using GameTest::untilHandedOver;
    using GameTest::wait;

    // Play on the title, OK to the saved game: it goes on with no tutorial's offer, under its tips
    // dialog, which is closed.
    void resumeSavedGame(Application& game) {
        clickOption(game.mainMenu, 0);
        ASSERT_NE(game.tutorial, nullptr);
        ASSERT_EQ(game.tutorial->getState(), Tutorial::loadPrompt);
        clickOption(&PanelProbe::okMenu(*game.tutorial), 0);
        pass();
        ASSERT_EQ(game.mode, modePointer);
        ASSERT_EQ(game.tutorial, nullptr);
        ASSERT_EQ(game.hud->getLevel(), 2);
        ASSERT_EQ(game.cash, 1500);
        closeTips(game);
    }
    // Esc, Main Menu, OK: the game is saved and the title comes back.
    void leaveForTheTitle(Application& game) {
        escape();
        clickOption(game.mainMenu, 1);
        ASSERT_NE(game.tutorial, nullptr);
        ASSERT_EQ(game.tutorial->getState(), Tutorial::returnPrompt);
        clickOption(&PanelProbe::okMenu(*game.tutorial), 0);
        pass();
        ASSERT_EQ(game.mode, modeTitle);
    }
    // Instructions, the developer's money and key L to the last step, and its OK: the tutorial
    // waits for its clock to hand the game over.
    void tutorialsLastOkWithTheDevelopersMoney(Application& game) {
        clickOption(game.mainMenu, 1);
        ASSERT_NE(game.tutorial, nullptr);
        type("m");
        while (game.tutorial->getState() < 26)
            type("l");
        ASSERT_NO_FATAL_FAILURE(tutorialsLastOk());
    }
    // Time goes by in frames of 100 ms until it is done, for a minute at the most.
    void playUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 600 && !done(); ++frame) {
            wait(100);
            pass();
        }
    }
    // A new Normal game played on to its corral, which opens half a minute before the end (the
    // developer's key takes the clock down to `secondsLeft` first), and its rope taken.
    void ropeInANewGamesCorral(Application& game, int secondsLeft) {
        clickOption(game.mainMenu, 0);
        clickOption(game.difficultyMenu, 1);
        ASSERT_EQ(game.mode, modePointer);
        while (game.hud->getSecondsLeft() > secondsLeft)
            type("y");
        playUntil([&game] { return PanelProbe::isOpen(*game.corral); });
        ASSERT_TRUE(PanelProbe::isOpen(*game.corral));
        clickOption(game.corral, Corral::ropeOption);
        ASSERT_EQ(game.mode, modeRope);
        ASSERT_FALSE(game.sheep.empty());
    }
    void closeTips(Application& game) {
        ASSERT_NE(game.tipsDialog, nullptr);
        clickOption(&PanelProbe::okMenu(*game.tipsDialog), 0);
        ASSERT_EQ(game.tipsDialog, nullptr);
    }
};

TEST_P(ContractKeptTest, FindsNothingBroken) {
    if (GetParam().savedGameWithoutFlag)
        writeSavedGame(2, 1.25f, 1500);
    else
        ASSERT_TRUE(writeRegistryString("true", "SOFTWARE\\Microsoft\\Test", "PlayedTutorial"));
    writeConfig(GetParam().savedGameWithoutFlag || GetParam().tips, "en", "quolk");
    keepContract(7);
    Application& game = start();
    GetParam().play(*this, game);
    EXPECT_EQ(contract()->brokenRule(), "");
    EXPECT_GT(contract()->passesChecked(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, ContractKeptTest,
    ::testing::Values(
        // A question put aside under the pause menu, taken up again and answered No, is gone for
        // good: the developer's overlay, taken away by the bar's Menu option whatever tool is in
        // hand, brings nothing back, and play goes on.
        KeptRoute{"AnsweredQuestionStaysAnswered",
                  [](GameTest& test, Application& game) {
                      auto& self = static_cast<ContractKeptTest&>(test);
                      self.clickOption(game.mainMenu, 0);
                      self.clickOption(game.difficultyMenu, 1);
                      ASSERT_EQ(game.mode, modePointer);
                      self.escape();
                      self.clickOption(game.mainMenu, 1);
                      ASSERT_NE(game.tutorial, nullptr);
                      self.escape();
                      self.escape();
                      ASSERT_NE(game.tutorial, nullptr);
                      ASSERT_EQ(game.tutorial->getState(), Tutorial::returnPrompt);
                      self.clickOption(&PanelProbe::noMenu(*game.tutorial), 0);
                      self.pass();
                      ASSERT_EQ(game.tutorial, nullptr);

                      self.type("n");
                      self.advance(500);
                      ASSERT_TRUE(game.market->getOption(Market::cleaverOption)->enabled);
                      self.clickOption(game.market, Market::cleaverOption);
                      ASSERT_EQ(game.mode, modeCleaver);
                      self.type("o");
                      self.click(30, 230);  // the bar's Menu option
                      EXPECT_EQ(game.tutorial, nullptr);
                      EXPECT_EQ(game.overlay, nullptr);
                      EXPECT_FALSE(game.paused);
                      self.advance(2000);
                      EXPECT_EQ(game.mode, modeCleaver);
                  }},
        // The tutorial's game put aside under the pause menu, then left for the title; a game of
        // the player's own follows. Taking the developer's overlay away in it brings back no
        // tutorial of the game before, and leaving it saves it.
        KeptRoute{"TutorialOfAnEarlierGame",
                  [](GameTest& test, Application& game) {
                      auto& self = static_cast<ContractKeptTest&>(test);
                      self.clickOption(game.mainMenu, 1);
                      ASSERT_NE(game.tutorial, nullptr);
                      const int lesson = game.tutorial->getState();
                      self.escape();
                      self.escape();
                      ASSERT_NE(game.tutorial, nullptr);
                      ASSERT_EQ(game.tutorial->getState(), lesson);
                      self.escape();
                      self.clickOption(game.mainMenu, 1);
                      self.clickOption(&PanelProbe::okMenu(*game.tutorial), 0);
                      self.pass();
                      ASSERT_EQ(game.mode, modeTitle);

                      self.clickOption(game.mainMenu, 0);
                      self.clickOption(game.difficultyMenu, 1);
                      ASSERT_EQ(game.mode, modePointer);
                      ASSERT_EQ(game.tutorial, nullptr);
                      self.type("o");
                      self.click(30, 230);  // the bar's Menu option
                      EXPECT_EQ(game.tutorial, nullptr);
                      self.escape();
                      self.clickOption(game.mainMenu, 1);
                      ASSERT_NE(game.tutorial, nullptr);
                      self.clickOption(&PanelProbe::okMenu(*game.tutorial), 0);
                      self.pass();
                      EXPECT_EQ(game.mode, modeTitle);
                      EXPECT_TRUE(game.hasSavedGame());
                  }},
        // The tutorial's last OK with the developer's money in hand, then the question to leave
        // put aside under the pause menu and taken up again: only its OK leaves, and saves the
        // game the tutorial hands over, with the starting cash.
        KeptRoute{"QuestionPutAsideAtTheTutorialsEnd",
                  [](GameTest& test, Application& game) {
                      auto& self = static_cast<ContractKeptTest&>(test);
                      ASSERT_NO_FATAL_FAILURE(self.tutorialsLastOkWithTheDevelopersMoney(game));
                      self.escape();
                      self.clickOption(game.mainMenu, 1);
                      ASSERT_EQ(game.tutorial->getState(), Tutorial::returnPrompt);
                      self.escape();
                      ASSERT_EQ(game.tutorial, nullptr);
                      ASSERT_NE(game.mainMenu, nullptr);
                      self.escape();
                      ASSERT_NE(game.tutorial, nullptr);
                      ASSERT_EQ(game.tutorial->getState(), Tutorial::returnPrompt);
                      self.clickOption(&PanelProbe::okMenu(*game.tutorial), 0);
                      self.pass();
                      EXPECT_EQ(game.mode, modeTitle);
                      EXPECT_TRUE(game.hasSavedGame());
                  }},
        // A resumed game goes on with no tutorial's offer, at its level with its saved cash and its
        // level's own time; a sheep bought and a moment of play in it, leaving it saves it.
        KeptRoute{"ResumedGamePlayedAndLeft",
                  [](GameTest& test, Application& game) {
                      auto& self = static_cast<ContractKeptTest&>(test);
                      ASSERT_NO_FATAL_FAILURE(self.resumeSavedGame(game));
                      self.advance(1500);
                      EXPECT_EQ(game.tutorial, nullptr);
                      // A level 2 of the sample levels lasts 2:45 or 3:00.
                      EXPECT_GE(game.hud->getSecondsLeft(), 165 - 2);
                      EXPECT_LE(game.hud->getSecondsLeft(), 180);
                      self.clickOption(game.buyToolbar, 1);
                      self.click(300, 500);
                      EXPECT_EQ(game.cash, 1450);
                      self.advance(3000);
                      ASSERT_NO_FATAL_FAILURE(self.leaveForTheTitle(game));
                      EXPECT_TRUE(game.hasSavedGame());
                  },
                  true},
        // The tutorial from Instructions after a resumed game, with no tips dialog of its own, the
        // developer's money earned in it and its level won: the store's Next Level hands over the
        // player's game at once, at the next level with the starting cash, under its tips dialog,
        // and Quit then saves that game as it is.
        KeptRoute{"TutorialFromInstructionsAfterAResumedGame",
                  [](GameTest& test, Application& game) {
                      auto& self = static_cast<ContractKeptTest&>(test);
                      ASSERT_NO_FATAL_FAILURE(self.resumeSavedGame(game));
                      self.advance(1500);
                      ASSERT_NO_FATAL_FAILURE(self.leaveForTheTitle(game));
                      self.clickOption(game.mainMenu, 1);
                      ASSERT_NE(game.tutorial, nullptr);
                      ASSERT_EQ(game.tutorial->getState(), 3);
                      ASSERT_EQ(game.tipsDialog, nullptr);
                      self.type("m");
                      self.type("s");
                      for (int step = 0; step < 300 && !game.scoreCard; ++step)
                          self.advance(5);
                      ASSERT_NE(game.scoreCard, nullptr);
                      self.advance(3000);
                      self.clickOption(&PanelProbe::continueMenu(*game.scoreCard), 0);
                      ASSERT_EQ(game.mode, modeStore);
                      self.clickOption(&PanelProbe::nextLevelMenu(*game.generalStore), 0);
                      ASSERT_EQ(game.tutorial, nullptr);
                      ASSERT_NE(game.tipsDialog, nullptr);
                      EXPECT_EQ(game.cash, startingCash);
                      self.escape();
                      self.clickOption(game.mainMenu, 2);
                      ASSERT_EQ(game.tutorial->getState(), Tutorial::quitPrompt);
                      self.clickOption(&PanelProbe::okMenu(*game.tutorial), 0);
                      self.pass();
                      EXPECT_TRUE(self.quitRequested());
                  },
                  true},
        // The developer's key on the title, with the saved game's question up, starts a new game
        // instead, which offers the tutorial to a player with no record of its offer: the offer
        // alone, and the tips dialog with the game that follows its No.
        KeptRoute{"DeveloperKeyOverTheLoadQuestion",
                  [](GameTest& test, Application& game) {
                      auto& self = static_cast<ContractKeptTest&>(test);
                      self.clickOption(game.mainMenu, 0);
                      ASSERT_NE(game.tutorial, nullptr);
                      ASSERT_EQ(game.tutorial->getState(), Tutorial::loadPrompt);
                      self.type("m");
                      ASSERT_EQ(game.mode, modePointer);
                      ASSERT_NE(game.tutorial, nullptr);
                      EXPECT_EQ(game.tutorial->getState(), 2);
                      EXPECT_EQ(game.hud->getLevel(), 1);
                      ASSERT_EQ(game.tipsDialog, nullptr);
                      self.clickOption(&PanelProbe::noMenu(*game.tutorial), 0);
                      ASSERT_NO_FATAL_FAILURE(self.untilHandedOver());
                      self.closeTips(game);
                      self.advance(3000);
                      EXPECT_EQ(game.tutorial, nullptr);
                  },
                  true},
        // A step that waits for a tool, reached by the developer's key with no tool ever taken
        // up, stays as it is under the pause menu and under the questions asked from it.
        KeptRoute{"StepTheDevelopersKeyReachedPausedAndAsked",
                  [](GameTest& test, Application& game) {
                      auto& self = static_cast<ContractKeptTest&>(test);
                      self.clickOption(game.mainMenu, 1);
                      ASSERT_NE(game.tutorial, nullptr);
                      while (game.tutorial->getState() < 9)
                          self.type("l");
                      ASSERT_EQ(game.tutorial->getState(), 9);
                      ASSERT_EQ(game.mode, modePointer);
                      self.advance(500);
                      // Esc, Esc.
                      self.escape();
                      self.escape();
                      ASSERT_NE(game.tutorial, nullptr);
                      ASSERT_EQ(game.tutorial->getState(), 9);
                      self.advance(500);
                      // Esc, Quit, No.
                      self.escape();
                      self.clickOption(game.mainMenu, 2);
                      ASSERT_EQ(game.tutorial->getState(), Tutorial::quitPrompt);
                      self.clickOption(&PanelProbe::noMenu(*game.tutorial), 0);
                      self.pass();
                      ASSERT_NE(game.tutorial, nullptr);
                      ASSERT_EQ(game.tutorial->getState(), 9);
                      self.advance(500);
                      // Esc, Main Menu, the question put aside under the pause menu and taken up
                      // again, No.
                      self.escape();
                      self.clickOption(game.mainMenu, 1);
                      ASSERT_EQ(game.tutorial->getState(), Tutorial::returnPrompt);
                      self.escape();
                      self.escape();
                      ASSERT_NE(game.tutorial, nullptr);
                      ASSERT_EQ(game.tutorial->getState(), Tutorial::returnPrompt);
                      self.clickOption(&PanelProbe::noMenu(*game.tutorial), 0);
                      self.pass();
                      ASSERT_NE(game.tutorial, nullptr);
                      EXPECT_EQ(game.tutorial->getState(), 9);
                      self.advance(500);
                  }},
        // The tutorial's last OK with the developer's money in hand; the pause menu opened in the
        // pass in which the next clock second came due, and closed with Esc: the second comes as
        // the menu closes, and the tutorial it brings back hands its game over with the starting
        // cash.
        KeptRoute{"HandOverAsThePauseMenuCloses",
                  [](GameTest& test, Application& game) {
                      auto& self = static_cast<ContractKeptTest&>(test);
                      ASSERT_NO_FATAL_FAILURE(self.tutorialsLastOkWithTheDevelopersMoney(game));
                      while (GetTickCount() + 5 <= game.hud->getNextSecond())
                          self.advance(5);
                      ASSERT_EQ(game.tutorial->getState(), 0);
                      self.wait(10);
                      self.escape();
                      ASSERT_NE(game.mainMenu, nullptr);
                      ASSERT_NE(game.pendingTutorial, nullptr);
                      ASSERT_EQ(game.pendingTutorial->getState(), 0);
                      self.escape();
                      EXPECT_EQ(game.tutorial, nullptr);
                      EXPECT_EQ(game.pendingTutorial, nullptr);
                      EXPECT_EQ(game.cash, startingCash);
                      self.advance(1000);
                  }},
        // The window minimised, then its focus lost, each just after a clock second and for
        // seconds on end: the clock is held while the device is not ready, and each time it comes
        // back the next second waits for the rest of the second it was held in.
        KeptRoute{"DeviceLostAgainAndAgain",
                  [](GameTest& test, Application& game) {
                      auto& self = static_cast<ContractKeptTest&>(test);
                      self.clickOption(game.mainMenu, 0);
                      self.clickOption(game.difficultyMenu, 1);
                      ASSERT_EQ(game.mode, modePointer);
                      for (int away = 0; away < 4; ++away) {
                          const int secondsLeft = game.hud->getSecondsLeft();
                          for (int step = 0; step < 300 && game.hud->getSecondsLeft() == secondsLeft; ++step)
                              self.advance(5);
                          if (away % 2 == 0)
                              platform::testing::injectMinimise();
                          else
                              platform::testing::injectFocus(false);
                          self.pass();
                          ASSERT_FALSE(game.engine->isDeviceReady());
                          for (int frame = 0; frame < 50; ++frame) {
                              self.wait(100);
                              self.pass();
                          }
                          if (away % 2 == 0)
                              platform::testing::injectRestore();
                          else
                              platform::testing::injectFocus(true);
                          self.pass();
                          self.advance(300);
                          ASSERT_TRUE(game.engine->isDeviceReady());
                      }
                      self.advance(3000);
                  }},
        // The tips dialog of a new game with the bar pressed beside it and then its OK; the
        // developer's pig under the next one, which is dragged; the developer's pig over the
        // cleaver in play: only the tool in hand shows, by its button and its cursor.
        KeptRoute{"ToolsAndTheTipsDialog",
                  [](GameTest& test, Application& game) {
                      auto& self = static_cast<ContractKeptTest&>(test);
                      self.clickOption(game.mainMenu, 0);
                      self.clickOption(game.difficultyMenu, 1);
                      ASSERT_NE(game.tipsDialog, nullptr);
                      const Sprite* sheepButton = game.buyToolbar->getOption(1)->normalImage.get();
                      self.moveTo(sheepButton->getX() + 20, sheepButton->getY() + 20);
                      self.click(sheepButton->getX() + 20, sheepButton->getY() + 20);
                      self.closeTips(game);
                      self.advance(1000);

                      self.type("s");
                      self.advance(3000);
                      ASSERT_NE(game.scoreCard, nullptr);
                      self.clickOption(&PanelProbe::continueMenu(*game.scoreCard), 0);
                      ASSERT_EQ(game.mode, modeStore);
                      self.pass();
                      const Sprite* next = PanelProbe::nextLevelMenu(*game.generalStore).getOption(0)->normalImage.get();
                      self.click(next->getX() + 5, next->getY() + 5);
                      ASSERT_NE(game.tipsDialog, nullptr);
                      self.type("i");
                      self.advance(200);
                      Sprite* panel = game.tipsDialog->getBackground();
                      self.moveTo(panel->getX() + 8, panel->getY() + 8);
                      self.press();
                      self.moveTo(panel->getX() + 40, panel->getY() + 20);
                      self.release();
                      self.advance(200);
                      self.closeTips(game);

                      self.type("n");
                      self.advance(500);
                      self.clickOption(game.market, Market::cleaverOption);
                      ASSERT_EQ(game.mode, modeCleaver);
                      self.moveTo(500, 400);
                      self.advance(200);
                      self.type("i");
                      self.advance(1000);
                      EXPECT_EQ(game.mode, modePlacePig);
                  },
                  false, true},
        // A sheep shorn, then shorn again, the shears charged by the developer's key, before it
        // grew any wool: the sale of no wool spends the gauge and puts the shears away as any
        // other, and its coin carries $0.
        KeptRoute{"SheepWithNoWoolShorn",
                  [](GameTest& test, Application& game) {
                      auto& self = static_cast<ContractKeptTest&>(test);
                      self.clickOption(game.mainMenu, 0);
                      self.clickOption(game.difficultyMenu, 1);
                      ASSERT_EQ(game.mode, modePointer);
                      self.clickOption(game.buyToolbar, 1);
                      self.click(300, 500);
                      ASSERT_FALSE(game.sheep.empty());
                      Sheep* sheep = game.sheep.back();
                      for (int shearing = 0; shearing < 2; ++shearing) {
                          self.type("n");
                          self.clickOption(game.market, Market::shearsOption);
                          ASSERT_EQ(game.mode, modeShears);
                          if (shearing == 1) {
                              ASSERT_EQ(sheep->getWool(), 0);
                          }
                          ASSERT_NO_FATAL_FAILURE(self.clickAnimal(sheep));
                          EXPECT_EQ(game.mode, modePointer);
                          EXPECT_EQ(game.market->getWoolGauge()->getCount(), 0);
                      }
                      ASSERT_FALSE(game.dollars.empty());
                      EXPECT_EQ(game.dollars.back()->getValue(), 0);
                      self.advance(3000);
                  }},
        // Levels lost with a tool in hand: first with an animal on the rope, then with the cleaver.
        // Under the game-over menu, through Play Again and on, nothing points at the corral and no
        // button shows pressed with nothing in hand.
        KeptRoute{"LevelsLostWithAToolInHand",
                  [](GameTest& test, Application& game) {
                      auto& self = static_cast<ContractKeptTest&>(test);
                      auto playUntil = [&self](const std::function<bool()>& done) { self.playUntil(done); };
                      ASSERT_NO_FATAL_FAILURE(self.ropeInANewGamesCorral(game, 40));
                      Sheep* sheep = game.sheep.front();
                      self.moveTo(static_cast<int>(sheep->getX()), static_cast<int>(sheep->getY()));
                      self.click(static_cast<int>(sheep->getX()), static_cast<int>(sheep->getY()));
                      ASSERT_EQ(game.mode, modeCarrying);
                      self.moveTo(500, 400);
                      // Below the goal when the time is up: the game is over with the animal on the rope.
                      playUntil([&game] { return game.noGameInProgress; });
                      ASSERT_TRUE(game.noGameInProgress);
                      self.advance(500);
                      self.clickOption(game.mainMenu, 0);
                      ASSERT_FALSE(game.noGameInProgress);
                      self.advance(1000);

                      self.type("n");
                      self.advance(1000);
                      ASSERT_TRUE(game.market->getOption(Market::cleaverOption)->enabled);
                      self.clickOption(game.market, Market::cleaverOption);
                      ASSERT_EQ(game.mode, modeCleaver);
                      while (game.hud->getSecondsLeft() > 15)
                          self.type("y");
                      playUntil([&game] { return game.noGameInProgress; });
                      ASSERT_TRUE(game.noGameInProgress);
                      self.advance(500);
                      self.clickOption(game.mainMenu, 0);
                      self.advance(500);
                      // A press on the pasture, away from the animals.
                      self.click(150, 650);
                      self.advance(1000);
                  }},
        // A level won with a sheep on the rope held over the market: the sheep is put down where the
        // rope took it, on the pasture, under the score card, and the game goes on into the store.
        KeptRoute{"LevelWonWithASheepHeldOverTheMarket",
                  [](GameTest& test, Application& game) {
                      auto& self = static_cast<ContractKeptTest&>(test);
                      auto playUntil = [&self](const std::function<bool()>& done) { self.playUntil(done); };
                      ASSERT_NO_FATAL_FAILURE(self.ropeInANewGamesCorral(game, 32));
                      Sheep* sheep = game.sheep.front();
                      self.moveTo(sheep->getSprite()->getX() + 3, sheep->getSprite()->getY() + 3);
                      self.click(sheep->getSprite()->getX() + 3, sheep->getSprite()->getY() + 3);
                      ASSERT_EQ(game.carriedAnimal, sheep);
                      self.moveTo(980, 560);
                      // The developer's money reaches the goal; the clock runs out.
                      self.type("m");
                      self.type("y");
                      self.type("y");
                      playUntil([&game] { return game.scoreCard != nullptr; });
                      ASSERT_NE(game.scoreCard, nullptr);
                      // The score card typed out, then Continue: the store.
                      int frames = 0;
                      playUntil([&frames] { return ++frames > 40; });
                      self.clickOption(&PanelProbe::continueMenu(*game.scoreCard), 0);
                      ASSERT_EQ(game.mode, modeStore);
                      frames = 0;
                      playUntil([&frames] { return ++frames > 10; });
                  }}),
    [](const ::testing::TestParamInfo<KeptRoute>& info) { return info.param.name; });

}  // namespace
