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
#include "game/animals/Sheep.h"
#include "game/animals/Wolf.h"
#include "game/panels/Hud.h"
#include "game/panels/Market.h"
#include "game/panels/Tutorial.h"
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
};

void PrintTo(const BrokenRuleRow& row, std::ostream* out) { *out << row.name; }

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
        BrokenRuleRow{"CashFromNowhere", "Money", [](GameTest&, Application& game) { game.cash += 7; }},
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
};

void PrintTo(const KeptRoute& row, std::ostream* out) { *out << row.name; }

class ContractKeptTest : public GameTest, public ::testing::WithParamInterface<KeptRoute> {
public:
    using GameTest::advance;
    using GameTest::click;
    using GameTest::clickOption;
    using GameTest::escape;
    using GameTest::pass;
    using GameTest::type;
};

TEST_P(ContractKeptTest, FindsNothingBroken) {
    ASSERT_TRUE(writeRegistryString("true", "SOFTWARE\\Microsoft\\Test", "PlayedTutorial"));
    writeConfig(false, "en", "quolk");
    keepContract(7);
    Application& game = start();
    GetParam().play(*this, game);
    EXPECT_EQ(contract()->brokenRule(), "");
    EXPECT_GT(contract()->passesChecked(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, ContractKeptTest,
    ::testing::Values(
        // The developer's overlay stands in for the pause menu, and the bar's Menu option taking it
        // away brings back the question the menu last put aside, whatever tool is in hand. Its OK
        // goes back to the title: the level's animals go with the level, and no sale was made.
        KeptRoute{"LevelLeftWithTheCleaverInHand",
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
                      ASSERT_NE(game.tutorial, nullptr);
                      ASSERT_EQ(game.tutorial->getState(), Tutorial::returnPrompt);
                      ASSERT_EQ(game.mode, modeCleaver);
                      ASSERT_FALSE(game.pigs.empty() && game.sheep.empty());
                      self.clickOption(&PanelProbe::okMenu(*game.tutorial), 0);
                      self.pass();
                      EXPECT_EQ(game.mode, modeTitle);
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
                      self.clickOption(game.mainMenu, 1);
                      ASSERT_NE(game.tutorial, nullptr);
                      self.type("m");
                      while (game.tutorial->getState() < 26)
                          self.type("l");
                      self.clickOption(&PanelProbe::okMenu(*game.tutorial), 0);
                      ASSERT_EQ(game.tutorial->getState(), 0);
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
                  }}),
    [](const ::testing::TestParamInfo<KeptRoute>& info) { return info.param.name; });

}  // namespace
