// The flow tests' fixture: a whole game on the harness, with the player's registry and saved
// games kept in the test's own folder, a configuration chosen per test, a small level file of
// known times, and the clicks a player makes on the title, pause and prompt screens.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Menu.h"
#include "game/panels/Hud.h"
#include "game/panels/Tutorial.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "tests/harness/GameHarness.h"
#include "tests/panels/PanelProbe.h"

class FlowTest : public GameTest {
protected:
    // Every level of the level file below lasts this long.
    static constexpr int levelTime = 150;
    // The goals file of the sample assets: 500 for the first level, 150 more for each next one.
    static constexpr int firstGoal = 500;
    static constexpr int goalStep = 150;

    FlowTest() {
        configure(false, false);
        writeLevels();
    }

    // The configuration file: tips shown or not, developer mode or not.
    void configure(bool tips, bool developer) {
        writeAsset("data\\config.xml", std::string("<config showTips=\"") + (tips ? "true" : "false") +
                                           "\" logging=\"false\" mode=\"" + (developer ? "quolk" : "none") +
                                           "\" language=\"en\" />");
    }

    // One level in each introductory group and the 27 advanced ones, all of `levelTime` seconds,
    // each with two sheep and a pig, and no wolves.
    void writeLevels() {
        const std::string level = "<level time=\"" + std::to_string(levelTime) +
                                  "\" chanceMeat=\"10\" chanceWool=\"10\" chanceWolfSpawn=\"0\">"
                                  "<sheep x=\"300\" y=\"300\"/><sheep x=\"600\" y=\"400\"/><pig x=\"450\" y=\"500\"/>"
                                  "</level>";
        std::string advanced;
        for (int i = 0; i < 27; ++i)
            advanced += level;
        writeAsset("data\\levels.xml", "<SheepOnlyIntroLevels>" + level + "</SheepOnlyIntroLevels>" +
                                           "<SheepAndPigIntroLevels>" + level + "</SheepAndPigIntroLevels>" +
                                           "<AdvancedLevels>" + advanced + "</AdvancedLevels>");
    }

    // The player has been offered the tutorial before.
    static void markTutorialPlayed() {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Microsoft\\Test", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        static const char value[] = "true";
        RegSetValueExA(key, "PlayedTutorial", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof value);
        RegCloseKey(key);
    }

    static std::string tutorialFlag() {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Microsoft\\Test", 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
            return "";
        char buffer[64] = {};
        DWORD size = sizeof buffer - 1;
        LONG result = RegQueryValueExA(key, "PlayedTutorial", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(key);
        return result == ERROR_SUCCESS ? std::string(buffer) : "";
    }

    // A menu's options stand in a column of 72-pixel rows from the menu's position.
    void clickOption(Menu* menu, int index) {
        ASSERT_NE(menu, nullptr);
        click(menu->getX() + 100, menu->getY() + 72 * index + 36);
    }

    // Title, Play, a difficulty: 0 Hard, 1 Normal, 2 Easy, 3 Untimed.
    void newGameFromTitle(int difficultyIndex) {
        clickOption(app().mainMenu, 0);
        clickOption(app().difficultyMenu, difficultyIndex);
    }

    // A game in play for a player who has seen the tutorial, with no tips: no dialog holds it.
    void playNormalGame() {
        markTutorialPlayed();
        start();
        newGameFromTitle(1);
    }

    // The tutorial from Instructions, for a player who has seen its offer, moved on to a step.
    Application& playTutorialAt(int step) {
        markTutorialPlayed();
        start();
        clickOption(app().mainMenu, 1);
        app().tutorial->setState(step);
        return app();
    }

    int tutorialState() { return app().tutorial ? app().tutorial->getState() : -1; }

    // The prompt's buttons under the speech bubble at (392, 243): OK, then No, 30 pixels above the
    // bubble's bottom; the bubble's height depends on the question.
    void answerPrompt(bool ok, int bubbleHeight) {
        click(392 + (ok ? 146 : 195) + 23, 243 + bubbleHeight - 30 + 13);
    }
    static constexpr int loadPromptHeight = 88;
    static constexpr int quitPromptHeight = 88;
    static constexpr int returnPromptHeight = 111;
    static constexpr int tutorialOfferHeight = 134;

    // Saved games, through the game's own paths.
    void writeSave(int level, float difficulty, int cash) {
        std::filesystem::create_directories(std::filesystem::path(resolvePath(app().getLevelSavePath())).parent_path());
        writeBytes(app().getLevelSavePath(), &level, 4);
        writeBytes(app().getDifficultySavePath(), &difficulty, 4);
        writeBytes(app().getMoneySavePath(), &cash, 4);
    }
    bool saveFileExists(const std::string& path) { return std::filesystem::exists(resolvePath(path)); }
    int readSavedInt(const std::string& path) {
        int value = 0;
        std::ifstream in(resolvePath(path), std::ios::binary);
        in.read(reinterpret_cast<char*>(&value), 4);
        return value;
    }

    // The tips dialog's OK.
    void closeTips() {
        ASSERT_NE(app().tipsDialog, nullptr);
        GameTest::clickOption(&PanelProbe::okMenu(*app().tipsDialog), 0);
        ASSERT_EQ(app().tipsDialog, nullptr);
    }

    // The level won with money to spare and its score card's Continue: the store is open.
    void winIntoTheStore() {
        Application& game = app();
        game.cash = 5000;
        runClockOut();
        ASSERT_NE(game.scoreCard, nullptr);
        advance(3000);
        GameTest::clickOption(&PanelProbe::continueMenu(*game.scoreCard), 0);
        ASSERT_EQ(game.mode, modeStore);
    }

    // The first level won, then the store's Next Level: the second level begins.
    void winIntoTheNextLevel() {
        ASSERT_NO_FATAL_FAILURE(winIntoTheStore());
        GameTest::clickOption(&PanelProbe::nextLevelMenu(*app().generalStore), 0);
        ASSERT_TRUE(app().generalStore->isClosed());
    }

    // From play back to the title through the pause menu's Main Menu and OK, which saves the game.
    void backToTitle() {
        escape();
        clickOption(app().mainMenu, 1);
        answerPrompt(true, returnPromptHeight);
        pass();
        ASSERT_EQ(app().mode, modeTitle);
    }

    // Makes the level clock run out at the next clock second and lets it: the game-over menu or
    // the score card follows.
    void runClockOut() {
        app().hud->setTimeLimit(0);
        for (int step = 0; step < 220 && app().mode != modeGameOver && !app().scoreCard; ++step)
            advance(5);
    }

private:
    static void writeBytes(const std::string& path, const void* data, std::size_t size) {
        std::ofstream out(resolvePath(path), std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
};
