// A seeded random player plays the whole game for minutes of game time on the test clock: it moves
// the pointer and presses anywhere, on the menus, the buy bar, the market, the corral, the
// prompts, the dialogs and the store, on the animals and the bone, drags, presses the right
// button, Space and Esc, and lets time pass. Some runs are in developer mode and also press its
// letters (money, a won level, wolves, a dog, more time...); in some of the long soak's runs a new
// player finds a saved game at Play. Nothing may go wrong: no error box, no exception, no sanitizer
// report (in the sanitizer build), and the player's contract holds at every pass
// (tests/support/contract: the rope, the hover, the clock, the money, the saved game, the screen
// and what it shows, the tutorial, and the engine's lists, which stay bounded as screens come and go).
// Only Quit (and the OK that confirms it) and Esc on the title screen are left alone: they end the
// program. A failure names its seed; PIGS_SOAK_SEED=<seed> replays that run in every case.
//
// The long soak (the LongSoak runs) is not part of the test script: its sixteen runs are skipped
// unless PIGS_SOAK_PASSES=<passes per run> is set, and PIGS_SOAK_SEED_OFFSET=<n> moves their seeds
// on by n to cover other runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/Dollar.h"
#include "game/animals/Dog.h"
#include "game/animals/Pig.h"
#include "game/animals/Sheep.h"
#include "game/animals/Wolf.h"
#include "game/panels/Hud.h"
#include "game/panels/Tutorial.h"
#include "platform/clock.h"
#include "tests/harness/GameHarness.h"
#include "tests/soak/EngineLists.h"
#include "tests/support/contract/PlayerContract.h"

namespace {

struct SoakRun {
    unsigned int seed;
    bool developerMode;
    // Has been offered the tutorial before and switched the tips off: new games start at once.
    bool returningPlayer;
    // Has a saved game (level 2, Hard, $1500) from before the start: for a new player, one whose
    // settings folder was cleared and whose saves were kept. Resumed, the game goes on with no
    // tutorial's offer, and the player's later games make none; declined, the new game offers it.
    bool savedGame = false;
};

void PrintTo(const SoakRun& run, std::ostream* out) {
    *out << "seed " << run.seed << (run.developerMode ? ", developer mode" : "")
         << (run.returningPlayer ? ", returning player" : ", new player") << (run.savedGame ? " with a saved game" : "");
}

std::string runName(const SoakRun& run) {
    return "seed" + std::to_string(run.seed) + (run.developerMode ? "Developer" : "") +
           (run.returningPlayer ? "ReturningPlayer" : "NewPlayer") + (run.savedGame ? "WithSavedGame" : "");
}

// Passes of the main loop in one run; the test clock moves 5 to 100 ms before most of them, so a
// run covers a few minutes of game time.
constexpr int passesPerRun = 6000;

// The long soak's passes per run, from PIGS_SOAK_PASSES; 0 when it is not asked for.
long longSoakPasses() {
    const char* passes = std::getenv("PIGS_SOAK_PASSES");
    return passes && *passes ? std::strtol(passes, nullptr, 10) : 0;
}

unsigned int longSoakSeedOffset() {
    const char* offset = std::getenv("PIGS_SOAK_SEED_OFFSET");
    return offset && *offset ? static_cast<unsigned int>(std::strtoul(offset, nullptr, 10)) : 0;
}

// Money and a won level come up more often than the others, to reach the score card and the store.
const char developerLetters[] = "dfgimnopstuwxyzFGIMNSTWMSMS";

class SoakTest : public GameTest, public ::testing::WithParamInterface<SoakRun> {
protected:
    unsigned int seed() const {
        if (const char* replay = std::getenv("PIGS_SOAK_SEED"); replay && *replay)
            return static_cast<unsigned int>(std::strtoul(replay, nullptr, 10));
        return GetParam().seed + seedOffset;
    }
    // Moves the runs' seeds on (the long soak's PIGS_SOAK_SEED_OFFSET).
    unsigned int seedOffset = 0;

    int random(int lowest, int highest) { return std::uniform_int_distribution<int>(lowest, highest)(rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }

    // Where the player aims: a visible, enabled menu option, an animal or the bone, or anywhere.
    std::pair<int, int> pickTarget();
    std::pair<int, int> pickAnyTarget();
    bool isQuit(const Menu& menu, int option);
    // Whether a press there would quit: the Quit of a main menu, the OK of the quit question.
    bool wouldQuit(int x, int y);
    void act();
    // Plays one whole run of that many passes under the contract.
    void playRun(unsigned int runSeed, long passLimit);

    std::string where(int passNumber) {
        std::ostringstream text;
        text << "seed " << seed() << (GetParam().developerMode ? " (developer mode)" : "") << ", pass " << passNumber
             << ", mode " << app().mode << "; replay with PIGS_SOAK_SEED=" << seed();
        return text.str();
    }

    std::mt19937 rng;
    long passes = 0;
};

bool SoakTest::isQuit(const Menu& menu, int option) {
    const std::string name = menu.getName();
    if (name == "mainMenu" && option == 2)
        return true;
    // The OK of the quit question.
    return name == "Tutorial OK" && app().tutorial && app().tutorial->getState() == 27;
}

bool SoakTest::wouldQuit(int x, int y) {
    for (HotSpot* hotSpot : soak::hotSpots(engine())) {
        auto* menu = dynamic_cast<Menu*>(hotSpot);
        if (!menu || !menu->isVisible())
            continue;
        for (int i = 0; i < menu->getOptionCount(); ++i) {
            const MenuOption* option = menu->getOption(i);
            if (option && option->visible && option->contains(x, y) && isQuit(*menu, i))
                return true;
        }
    }
    return false;
}

std::pair<int, int> SoakTest::pickTarget() {
    std::pair<int, int> target = pickAnyTarget();
    while (wouldQuit(target.first, target.second))
        target = pickAnyTarget();
    return target;
}

std::pair<int, int> SoakTest::pickAnyTarget() {
    const int kind = random(0, 99);
    if (kind < 45) {
        std::vector<std::pair<int, int>> options;
        for (HotSpot* hotSpot : soak::hotSpots(engine())) {
            auto* menu = dynamic_cast<Menu*>(hotSpot);
            if (!menu || !menu->isVisible())
                continue;
            for (int i = 0; i < menu->getOptionCount(); ++i) {
                const MenuOption* option = menu->getOption(i);
                if (!option || !option->visible || !option->enabled || !option->normalImage || isQuit(*menu, i))
                    continue;
                const Sprite& image = *option->normalImage;
                options.emplace_back(image.getX() + random(0, std::max(0, image.getWidth() - 1)),
                                     image.getY() + random(0, std::max(0, image.getHeight() - 1)));
            }
        }
        if (!options.empty())
            return options[random(0, static_cast<int>(options.size()) - 1)];
    } else if (kind < 65) {
        std::vector<std::pair<int, int>> things;
        for (Pig* pig : app().pigs)
            things.emplace_back(static_cast<int>(pig->getX()), static_cast<int>(pig->getY()));
        for (Sheep* sheep : app().sheep)
            things.emplace_back(static_cast<int>(sheep->getX()), static_cast<int>(sheep->getY()));
        for (Wolf* wolf : app().wolves)
            things.emplace_back(static_cast<int>(wolf->getX()), static_cast<int>(wolf->getY()));
        if (app().dog)
            things.emplace_back(static_cast<int>(app().dog->getX()), static_cast<int>(app().dog->getY()));
        if (app().bone)
            things.emplace_back(app().bone->getX() + 5, app().bone->getY() + 5);
        if (!things.empty()) {
            auto [x, y] = things[random(0, static_cast<int>(things.size()) - 1)];
            return {x + random(-10, 10), y + random(-10, 10)};
        }
    }
    return {random(0, 1023), random(0, 767)};
}

void SoakTest::act() {
    // A moment between two things the player does.
    wait(random(5, 60));
    const int action = random(0, 99);
    if (action < 25) {
        auto [x, y] = pickTarget();
        moveTo(x, y);
        passes += 1;
    } else if (action < 55) {
        auto [x, y] = pickTarget();
        moveTo(x, y);
        press();
        release();
        passes += 3;
    } else if (action < 60) {
        // A drag: the bone, the tips dialog, an animal on the rope.
        auto [x, y] = pickTarget();
        moveTo(x, y);
        press();
        for (int step = random(1, 6); step > 0; --step) {
            wait(random(5, 40));
            moveTo(std::clamp(x + random(-120, 120), 0, 1023), std::clamp(y + random(-120, 120), 0, 767));
            ++passes;
        }
        release();
        passes += 3;
    } else if (action < 64) {
        rightPress();
        rightRelease();
        passes += 2;
    } else if (action < 67) {
        type(" ");
        passes += 1;
    } else if (action < 69) {
        if (app().mode != modeTitle) {
            escape();
            passes += 1;
        }
    } else if (action < 78 && GetParam().developerMode) {
        char letter = developerLetters[random(0, static_cast<int>(sizeof developerLetters) - 2)];
        type(std::string(1, letter));
        passes += 1;
    } else {
        // Time passes: a few frames, each after 5 to 100 ms.
        for (int frame = random(1, 40); frame > 0; --frame) {
            wait(random(5, 100));
            pass();
            ++passes;
        }
    }
}

void SoakTest::playRun(unsigned int runSeed, long passLimit) {
    rng.seed(runSeed);
    writeAsset("data\\config.xml", std::string("<config showTips=\"") +
                                       (GetParam().returningPlayer ? "false" : "true") + "\" logging=\"false\" mode=\"" +
                                       (GetParam().developerMode ? "quolk" : "none") + "\" language=\"en\" />");
    if (GetParam().returningPlayer) {
        ASSERT_TRUE(writeRegistryString("true", "SOFTWARE\\Microsoft\\Test", "PlayedTutorial"));
    }
    if (GetParam().savedGame)
        writeSavedGame(2, 1.25f, 1500);
    keepContract(runSeed);
    start();
    pass();

    try {
        while (passes < passLimit && !quitRequested()) {
            act();
            ASSERT_TRUE(boxes().empty()) << "a message box \"" << boxes()[0].caption << "\": " << boxes()[0].text
                                         << "; " << where(passes);
            // The contract has reported the rule it found broken.
            if (!contract()->brokenRule().empty())
                return;
        }
    } catch (const std::exception& error) {
        FAIL() << "the game threw \"" << error.what() << "\"; " << where(passes);
    }
    EXPECT_FALSE(quitRequested()) << "the player never quits, yet the game asked to: " << where(passes);
    // What the run went through, for the test report.
    RecordProperty("passes", static_cast<int>(contract()->passesChecked()));
    RecordProperty("rules_checked", static_cast<int>(contract()->rulesChecked()));
    RecordProperty("game_seconds", static_cast<int>((GetTickCount() - startTick) / 1000));
    RecordProperty("level_at_end", app().hud->getLevel());
    RecordProperty("most_sprites_beyond_the_pasture", static_cast<int>(contract()->worstSpriteGrowth()));
    RecordProperty("most_texts_beyond_the_coins", static_cast<int>(contract()->worstTextGrowth()));
    std::printf("soak: seed %u, %ld passes, %ld rules checked, %u s of game time, level %d at the end\n", runSeed,
                contract()->passesChecked(), contract()->rulesChecked(),
                static_cast<unsigned int>((GetTickCount() - startTick) / 1000), app().hud->getLevel());
}

TEST_P(SoakTest, ARandomPlayerBreaksNothing) { playRun(seed(), passesPerRun); }

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest,
                         ::testing::Values(SoakRun{1, false, false}, SoakRun{2, false, true}, SoakRun{3, true, false},
                                           SoakRun{4, true, true}),
                         [](const auto& info) { return runName(info.param); });

}  // namespace

namespace {

// The long soak: sixteen runs, each kind of player four times, half the new players with a saved
// game; skipped unless PIGS_SOAK_PASSES is set.
class LongSoakTest : public SoakTest {};

TEST_P(LongSoakTest, ARandomPlayerKeepsTheContract) {
    const long passLimit = longSoakPasses();
    if (passLimit <= 0)
        GTEST_SKIP() << "the long soak runs only with PIGS_SOAK_PASSES=<passes per run>";
    seedOffset = longSoakSeedOffset();
    playRun(seed(), passLimit);
}

std::vector<SoakRun> longSoakRuns() {
    std::vector<SoakRun> runs;
    for (unsigned int seed = 101; seed <= 116; ++seed)
        runs.push_back({seed, seed % 2 == 0, seed % 4 >= 2, seed % 8 < 2});
    return runs;
}

INSTANTIATE_TEST_SUITE_P(LongSoak, LongSoakTest, ::testing::ValuesIn(longSoakRuns()),
                         [](const auto& info) { return runName(info.param); });

}  // namespace
