// Quit from the pause menu saves the game; the next start of the program offers it, and loading
// it resumes the level with the cash and the difficulty that were saved. Leaving for the title
// saves too, with the money of a sale whose coin is still on its way to the cash.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Menu.h"
#include "game/animals/Sheep.h"
#include "game/panels/Market.h"
#include "game/panels/Thermometer.h"
#include "game/panels/Hud.h"
#include "game/panels/Tutorial.h"
#include "tests/panels/PanelProbe.h"
#include "tests/story/WholeGameTest.h"

extern char** environ;

namespace {

// The next start of the program is a process of its own, as it is for the player: this test
// program again, running only the second half of the story with the first half's player folders.
constexpr const char* playerVariable = "PIGS_STORY_PLAYER";

int startAgain(const std::filesystem::path& player, const std::filesystem::path& output) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=SavedGameStory.DISABLED_TheNextStartResumes";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {const_cast<char*>(self.c_str()), filter.data(), disabled.data(), nullptr};
    const std::string variable = std::string(playerVariable) + "=" + player.string();
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.push_back(*entry);
    environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class SavedGameStory : public WholeGameTest {};

TEST_F(SavedGameStory, QuitSavesAndTheNextStartResumes) {
    // Hard: the first goal of 500 becomes 625; a sheep leaves 350 dollars.
    Application& first = startGame(0);
    ASSERT_EQ(first.mode, modePointer);
    EXPECT_FLOAT_EQ(first.difficulty, 1.25f);
    EXPECT_EQ(first.hud->getGoal(), 625);
    clickOption(first.buyToolbar, 1);
    click(300, 500);
    ASSERT_EQ(first.cash, 350);
    playFor(2000);

    // Esc, Quit, and OK to the question: the game is saved and the program ends.
    escape();
    ASSERT_NE(first.mainMenu, nullptr);
    clickOption(first.mainMenu, 2);
    ASSERT_NE(first.tutorial, nullptr);
    ASSERT_EQ(first.tutorial->getState(), 27);
    EXPECT_FALSE(quitRequested()) << "Quit asks first";
    clickOption(&PanelProbe::okMenu(*first.tutorial), 0);
    pass();
    ASSERT_TRUE(quitRequested());
    EXPECT_EQ(savedValue<std::int32_t>("level.sav"), 1);
    EXPECT_EQ(savedValue<float>("diff.sav"), 1.25f);
    EXPECT_EQ(savedValue<std::int32_t>("money.sav"), 350);

    // The next start, for the same player: see below.
    const std::filesystem::path output = scratch.path() / "next-start.txt";
    int status = startAgain(scratch.path(), output);
    std::ifstream in(output);
    std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << report;
    EXPECT_NE(report.find("[  PASSED  ] 1 test"), std::string::npos) << report;
}

// A sheep sold with the cleaver, and at once the bar's Menu, Main Menu and OK: the coin has not
// reached the cash yet, and the saved cash holds its money.
TEST_F(SavedGameStory, ASaleStillOnItsWayIsInTheSavedCash) {
    Application& game = startGame();
    ASSERT_EQ(game.mode, modePointer);
    ASSERT_FALSE(game.sheep.empty());

    // The cleaver, its gauge pumped full.
    Thermometer* gauge = game.market->getMeatGauge();
    while (gauge->getCount() < 73)
        clickOption(gauge->getPump(), 0);
    ASSERT_TRUE(playUntil([&] { return game.market->getOption(Market::cleaverOption)->enabled; }, 2000));
    clickOption(game.market, Market::cleaverOption);
    ASSERT_EQ(game.mode, modeCleaver);

    // On the sheep's corner, so that it is the animal under the pointer.
    Sheep* sheep = game.sheep.front();
    moveTo(sheep->getSprite()->getX() + 3, sheep->getSprite()->getY() + 3);
    ASSERT_EQ(game.hoveredAnimal, sheep);
    const int price = sheep->getValue() * game.market->getMeatMultiplier();
    const int cash = game.cash;
    press();
    release();
    ASSERT_EQ(game.dollars.size(), 1u);
    ASSERT_EQ(game.cash, cash);

    clickOption(game.buyToolbar, 0);
    clickOption(game.mainMenu, 1);
    ASSERT_NE(game.tutorial, nullptr);
    ASSERT_EQ(game.tutorial->getState(), 30);
    clickOption(&PanelProbe::okMenu(*game.tutorial), 0);
    pass();
    EXPECT_EQ(game.mode, modeTitle);
    EXPECT_TRUE(game.dollars.empty());
    EXPECT_EQ(savedValue<std::int32_t>("money.sav"), cash + price);
    EXPECT_EQ(savedValue<std::int32_t>("level.sav"), 1);
}

// The second half of the story, run by the one above as the program's next start.
TEST_F(SavedGameStory, DISABLED_TheNextStartResumes) {
    const char* player = std::getenv(playerVariable);
    if (!player)
        GTEST_SKIP() << "the next start of QuitSavesAndTheNextStartResumes";
    // The first half's player: its saved game and its registry.
    std::filesystem::remove_all(userDataFolder());
    std::filesystem::remove_all(userConfigFolder());
    std::filesystem::copy(std::filesystem::path(player) / userDataFolder().filename(), userDataFolder(),
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(std::filesystem::path(player) / userConfigFolder().filename(), userConfigFolder(),
                          std::filesystem::copy_options::recursive);
    writeConfig(false);
    start();
    Application& game = app();

    // Play offers the saved game, with the menu held meanwhile.
    clickOption(game.mainMenu, 0);
    ASSERT_NE(game.tutorial, nullptr);
    EXPECT_EQ(game.tutorial->getState(), 38);
    EXPECT_FALSE(game.mainMenu->getOption(0)->enabled);

    // OK: the first level again, at Hard, with the 350 dollars; the goal scaled once by Hard.
    clickOption(&PanelProbe::okMenu(*game.tutorial), 0);
    pass();
    EXPECT_EQ(game.tutorial, nullptr);
    EXPECT_EQ(game.mainMenu, nullptr);
    EXPECT_EQ(game.mode, modePointer);
    EXPECT_FALSE(game.paused);
    EXPECT_EQ(game.hud->getLevel(), 1);
    EXPECT_FLOAT_EQ(game.difficulty, 1.25f);
    EXPECT_EQ(game.cash, 350);
    EXPECT_EQ(game.cashText, u"Cash: $350");
    EXPECT_EQ(game.hud->getGoal(), 625);
    EXPECT_TRUE(game.buyToolbar->isVisible());
    EXPECT_FALSE(game.sheep.empty());
    // The clock runs.
    const int secondsLeft = game.hud->getSecondsLeft();
    playFor(2000, 100);
    EXPECT_LT(game.hud->getSecondsLeft(), secondsLeft);
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
