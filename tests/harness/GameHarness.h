// The game harness: a whole Application on the headless platform, built on a copy of the
// committed asset tree, on the test clock and a held random seed, driven pass by pass as the
// main loop drives it. A test reads as a story:
//
//     start();
//     startPlaying();
//     app().cash = 250;
//     selectTool(modePlacePig);
//     click(400, 300);
//     advance(2000);
//     EXPECT_EQ(app().pigs.size(), 1u);
//
// A pass is what one turn of the main loop does: the waiting window messages are handed to the
// game's window procedure (pointer moves, typed characters, Esc), then one Application::tick.
// A quit request ends the game as the main loop would, without ending the test's process.
// One game per process: the engine's window class is registered once, and ctest runs every
// test in a process of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/Application.h"
#include "platform/clock.h"
#include "platform/testing.h"
#include "platform/types.h"
#include "tests/support/ScratchDirectory.h"

class Dog;
class Fence;
class Menu;
class Pig;
class PlayerContract;
class Sheep;
class Sprite;
class Wolf;

class GameTest : public ScratchTest {
protected:
    // The tick count at which every test starts, and the seed the random generator is held at.
    static constexpr Tick startTick = 10000;
    static constexpr unsigned int seed = 12345;

    // Copies the assets into the scratch directory; puts the clock, the random generator and
    // the message boxes under test control. Nothing of the game exists yet.
    GameTest();
    // Deletes the game, if one was started, and forgets every texture.
    ~GameTest() override;

    // Constructs the Application on the copied assets, as the entry point does: the object is
    // published (theApplication) only once its constructor has returned. It ends paused on the
    // title screen in mode 0. A failed start fails the test.
    Application& start();
    // Constructs the Application expecting it to fail; the error's text ("" when it started).
    std::string startFailure();
    Application& app();
    Engine& engine();
    bool started() const { return application != nullptr; }

    // Turns of the main loop: the waiting window messages, then one tick. After a quit request
    // nothing more runs.
    void pass(int n = 1);
    // Moves the clock on in steps of 5 ms, one pass after each.
    void advance(Tick milliseconds);
    // Moves the clock on without a pass.
    void wait(Tick milliseconds);

    // The pointer moves to (x, y) through the window procedure, then one pass.
    void moveTo(int x, int y);
    // The left button goes down, or up, then one pass.
    void press();
    void release();
    // moveTo, press, release.
    void click(int x, int y);
    // A click where the animal is the one the pointer picks: the corner of its picture.
    void clickAnimal(Animal* animal);
    void rightPress();
    void rightRelease();
    // Characters typed (UTF-8), then one pass; Esc, then one pass.
    void type(const std::string& utf8);
    void escape();

    // From the title straight to an empty pasture in play, as a unit test wants it: the title,
    // menus and splash gone, the level's animals, fences and mud cleared, no wolves coming, the
    // corral not opening by itself, the buy bar, market, HUD and cash shown, the HUD untimed (still at level 1, so the bar offers
    // what the first level offers), paused false, mode 1, the timers restarted, the next clock
    // second 1 s away and the clock running (the last pass's state does not count). Only the
    // fields and the panels' own operations are used, not the game's flow.
    void startPlaying();
    // Takes up a tool as the buy bar or the market would (the mode; the cursor follows at the next pass).
    void selectTool(int mode);

    // Animals and farm objects put down directly, with no purchase; the centre at (x, y).
    Pig* placePig(int x, int y);
    Sheep* placeSheep(int x, int y);
    Wolf* placeWolf(int x, int y);
    // The dog and its bone, the bone's corner at (x + 60, y), as the dog tool leaves them.
    Dog* placeDog(int x, int y);
    // A fence piece centred on (x, y).
    Fence* placeFence(int x, int y, bool vertical = false, bool metal = false);
    // A mud puddle with its top-left corner at (x, y).
    Sprite* placeMud(int x, int y, const char* image = "images\\mud_1.png");
    // The trough centred on (x, y) with that much slop.
    void fillTrough(int x, int y, int slop);

    // The centre of a menu option's picture where the last frame laid it out.
    std::pair<int, int> optionCentre(const Menu* menu, int index);
    // A click on a menu option: one pass to lay the menu out, then the click at its centre.
    void clickOption(const Menu* menu, int index);

    // The tutorial's last OK: its last step (set, where play has not reached it) and the OK on it.
    // The tutorial is over (its state 0); the game it hands over begins at the next clock second.
    void tutorialsLastOk();
    // Passes of 5 ms until the tutorial that is over has handed its game over (at most 1.5 s).
    void untilHandedOver();

    // Whether the sprite shows that image now (images are shared by name, lower-cased).
    bool shows(const Sprite* sprite, const char* image);

    // One pass, and the frame it presented.
    platform::testing::Picture frame();
    const std::vector<platform::testing::MessageBoxRecord>& boxes();
    // Whether the game asked to quit, and the code of its first quit message.
    bool quitRequested() const { return quit; }
    int quitCode() const { return exitCode; }

    // The configuration file before start(); mode is "none" or the developer mode's word.
    void writeConfig(bool showTips, const std::string& language = "en", const std::string& mode = "none");
    // A second language before start(): every "en" folder of the assets copied under the code,
    // and the configuration naming it.
    void useLanguage(const std::string& code);
    // The asset tree before start(): a game path (backslashes) replaced, or removed.
    void writeAsset(const std::string& gamePath, const std::string& content);
    void removeAsset(const std::string& gamePath);
    // The player's own folders, made for each test: saved games (application data) and the registry.
    std::filesystem::path userDataFolder() const { return scratch.path() / "appdata"; }
    std::filesystem::path userConfigFolder() const { return scratch.path() / "config"; }
    // A saved game in the player's folder as the game writes it (level, difficulty, cash), for a
    // game started after it to find at Play.
    void writeSavedGame(std::int32_t level, float difficulty, std::int32_t cash) const;

    // The player's contract (tests/support/contract): asked for before start(), it watches the
    // game from its first pass and checks every rule after every pass; a broken rule fails the
    // test with the run's seed and the pass. For whole games played as a player plays them, not
    // for tests that set the game's fields by hand.
    void keepContract(unsigned int runSeed);
    // The contract kept for this game, or null.
    PlayerContract* contract() { return playerContract.get(); }

    // The log (switched on before start()), its texts without tick counts, one per line.
    void enableLog();
    std::vector<std::string> logLines() const;

private:
    void pumpMessages();

    Application* application = nullptr;
    std::unique_ptr<PlayerContract> playerContract;
    bool contractKept = false;
    unsigned int contractSeed = 0;
    // What was typed for the next pass (Esc as \x1b), which the contract reads for the developer
    // keys and for Esc letting play go on.
    std::string typedForPass;
    bool leftDown = false;
    bool rightDown = false;
    bool quit = false;
    int exitCode = 0;
};
