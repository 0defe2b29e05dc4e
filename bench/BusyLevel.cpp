/*
 * Turns the Application into a repeatable busy pasture in three steps. prepareGameFolder comes
 * first, before the Application is made, since it lays out the assets and settings for the run.
 * startNormalGame then leaves the title screen, and layBusyLevel clears and fills the pasture
 * through the game's own lists and calls. That last step can be repeated during a run to bring the
 * level back to its size, with positions drawn from platform::rand after it is seeded.
 */
#include "bench/BusyLevel.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/Application.h"
#include "game/animals/Dog.h"
#include "game/animals/Fence.h"
#include "game/animals/HorizontalFence.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/animals/VerticalFence.h"
#include "game/panels/Hud.h"
#include "platform/random.h"

namespace bench {

namespace {

// The pasture, where the level puts its animals, fences and mud.
constexpr int pastureLeft = 98;
constexpr int pastureRight = 910;
constexpr int pastureTop = 140;
constexpr int pastureBottom = 660;

const char* const mudImages[] = {"images\\mud_1.png", "images\\mud_2.png", "images\\mud_3.png"};

// Both ends are included: 98 to 910 takes the remainder by 813, which is 0 to 812. The highest
// must not lie below the lowest, or the divisor could become zero.
int randomBetween(int lowest, int highest) { return lowest + platform::rand() % (highest - lowest + 1); }

float randomPastureX() { return static_cast<float>(randomBetween(pastureLeft, pastureRight)); }
float randomPastureY() { return static_cast<float>(randomBetween(pastureTop, pastureBottom)); }

}  // namespace

void prepareGameFolder(const std::string& assetsFolder) {
    std::filesystem::copy(assetsFolder, std::filesystem::current_path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // Written after the copy, which overwrites existing files and could otherwise replace this
    // configuration. The stream creates no folder, so data must already be there.
    std::ofstream("data/config.xml", std::ios::trunc)
        << "<config showTips=\"false\" logging=\"false\" mode=\"none\" language=\"en\" />";
    const std::filesystem::path player = std::filesystem::current_path() / "player";
    std::filesystem::create_directories(player / "config");
    std::filesystem::create_directories(player / "data");
    // Both variables are set before the registry write below, so that it lands in this run's
    // folders.
    setenv("XDG_CONFIG_HOME", (player / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (player / "data").c_str(), 1);
    if (!writeRegistryString("true", "SOFTWARE\\Microsoft\\Test", "PlayedTutorial"))
        throw std::runtime_error("cannot mark the tutorial as offered");
}

void startNormalGame(Application& game) {
    game.play();
    game.onDifficultyChosen(1);
    if (game.paused || game.mode != modePointer)
        throw std::runtime_error("the game did not start in play");
}

void layBusyLevel(Application& game, const LevelSize& size, unsigned int seed) {
    // Seeding comes before the first draw. Adding or removing a draw shifts the ones after it and
    // so changes the level for the same seed.
    platform::srand(seed);
    Engine& engine = *game.engine;
    game.collectAllDollars();
    game.clearLevel();
    game.wolfChance = size.wolfChance;
    game.hud->setTimeLimit(1000000);
    game.hud->updateTexts();

    for (int i = 0; i < size.puddles; ++i) {
        Sprite* puddle = engine.addSprite("mud", mudImages[platform::rand() % 3], true, false);
        puddle->setLayer(1);
        // The margins hold the puddle's position to x 854 and y 626 at most, short of the
        // pasture's right and bottom edges.
        puddle->setPosition(randomBetween(pastureLeft, pastureRight - 56), randomBetween(pastureTop, pastureBottom - 34));
        game.mudPuddles.push_back(puddle);
    }
    for (int i = 0; i < size.fences; ++i) {
        // Material and direction repeat every six fences: numbers 0 and 3 are metal, one
        // horizontal and one vertical. Of 60 fences 20 are metal and 30 horizontal.
        const bool metal = i % 3 == 0;
        const int x = randomBetween(pastureLeft, pastureRight - 96);
        const int y = randomBetween(pastureTop, pastureBottom - 88);
        if (i % 2 == 0)
            game.fences.push_back(new HorizontalFence(&engine, x, y, metal));
        else
            game.fences.push_back(new VerticalFence(&engine, x, y, metal));
    }
    for (int i = 0; i < size.sheep; ++i) {
        Sheep* sheep = new Sheep(&engine);
        sheep->setPosition(randomPastureX(), randomPastureY());
        game.sheep.push_back(sheep);
    }
    for (int i = 0; i < size.pigs; ++i) {
        Pig* pig = new Pig(&engine);
        pig->setPosition(randomPastureX(), randomPastureY());
        game.pigs.push_back(pig);
    }
    for (int i = 0; i < size.wolves; ++i)
        game.spawnWolf();

    game.dog = new Dog(&engine);
    game.dog->setPosition(300, 400);
    game.bone = engine.addCursor("Bone", "images\\dog\\bone.png");
    game.bone->setLayer(20);
    game.bone->setPosition(700, 300);

    game.trough->setPosition(480, 380);
    game.trough->show();
    game.slopLeft = game.slopCapacity;

    // The coins are worth 25, 50, 75 and so on, so their values differ.
    for (int i = 0; i < size.dollars; ++i)
        game.addDollar(25 * (i + 1), randomBetween(pastureLeft, pastureRight), randomBetween(pastureTop, pastureBottom));
    game.refreshCash();
}

}  // namespace bench
