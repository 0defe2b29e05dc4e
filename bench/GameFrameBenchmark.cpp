// One whole frame of a busy level (bench/BusyLevel.h: the realistic level of 50 sheep, 15 pigs,
// wolves, 60 fences, 1000 puddles, the dog and coins in flight, with the HUD, the buy bar and the
// market up) beside the engine's own frame of the same screen:
// - game_frame: one pass of Application::tick, with the game's clock 16 ms further on: the
//   buttons, the cursor, the price popups and tooltip, the frame, and every periodic step due;
// - engine_frame: Engine::render alone on the same pasture;
// - game_frame_800x600 and game_frame_640x480: the game's frame on screens smaller than its
//   picture, where the frame is drawn whole and shrunk onto the screen: at most 1.2 times the
//   frame at the game's own size, fastest runs compared, in an optimised build, with the frames
//   shown on a display.
// SDL's software renderer draws, as in the frame benchmark. With a display (DISPLAY set, as
// scripts/bench arranges under xvfb-run) each frame is also shown on it, as a player's is, at the
// screen's size: a shrunk frame is drawn at the game's size, then smoothed onto fewer pixels to
// show. Headless (the dummy display) showing costs nothing, and the shrunk frames' ratio is
// printed, not judged. Prints the times, the game's share of the frame and the shrunk frames'
// cost beside the game's; fails when a shrunk frame is over its goal.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "bench/OptimisedBuild.h"
#include "bench/HeadlessRun.h"
#include "bench/TimeReporter.h"
#include "bench/BusyLevel.h"
#include "engine/Engine.h"
#include "engine/Logger.h"
#include "game/Application.h"
#include "game/EntryPoint.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

constexpr unsigned int seed = 20260101;
// A frame at 60 frames a second.
constexpr Tick frameMilliseconds = 16;
// The level is laid out again after this many frames, so that it keeps close to its size.
constexpr int framesPerLayout = 250;

// Screens smaller than the game's picture, where each frame is drawn whole and shrunk.
struct SmallScreen {
    const char* name;
    int width;
    int height;
};
constexpr SmallScreen smallScreens[] = {{"game_frame_800x600", 800, 600}, {"game_frame_640x480", 640, 480}};
// How much more the shrunk frame may cost than the frame at the game's size.
constexpr double shrunkFrameGoal = 1.2;
Application* game = nullptr;

void gameFrame(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        if (++frames == framesPerLayout) {
            state.PauseTiming();
            bench::layBusyLevel(*game, bench::realisticLevel, seed);
            frames = 0;
            state.ResumeTiming();
        }
        platform::testing::advanceClock(frameMilliseconds);
        if (game->tick() < 0) {
            state.SkipWithError(game->engine->getErrorText());
            break;
        }
    }
}

// The game's frame on a screen smaller than its picture: drawn whole and shrunk onto the screen.
void shrunkGameFrame(benchmark::State& state, int screenWidth, int screenHeight) {
    platform::testing::setScreenSize(screenWidth, screenHeight);
    gameFrame(state);
}

void engineFrame(benchmark::State& state) {
    for (auto _ : state) {
        if (FAILED(game->engine->render(0))) {
            state.SkipWithError(game->engine->getErrorText());
            break;
        }
    }
}

int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;

    bench::prepareGameFolder(PIGS_ASSETS_DIR);
    platform::testing::reset();
    platform::testing::useFakeClock(10000);
    auto application = std::make_unique<Application>(GetModuleHandleA(nullptr));
    game = application.get();
    theApplication = game;
    if (logger.isEnabled()) {
        std::printf("logging is on: the frame is measured with logging off\n");
        return EXIT_FAILURE;
    }
    bench::startNormalGame(*game);
    bench::layBusyLevel(*game, bench::realisticLevel, seed);
    for (int warmUp = 0; warmUp < 10; ++warmUp) {
        platform::testing::advanceClock(frameMilliseconds);
        game->tick();
    }

    // In this order: the screens of the shrunk frames stay as they are made.
    using Frame = void (*)(benchmark::State&);
    const std::pair<const char*, Frame> frames[] = {{"game_frame", gameFrame}, {"engine_frame", engineFrame}};
    for (auto [name, function] : frames)
        timedRepeatedly(benchmark::RegisterBenchmark(name, function), 0.2, 5);
    for (const auto& [name, width, height] : smallScreens)
        timedRepeatedly(benchmark::RegisterBenchmark(name, shrunkGameFrame, width, height), 0.2, 5);
    TimeReporter reporter(consoleOptions());
    runAndReport(reporter);

    const double whole = reporter.time("game_frame", "median");
    const double engineOnly = reporter.time("engine_frame", "median");
    std::printf("busy level (%d sheep, %d pigs, %d fences, %d puddles), median frame: whole game %.3f ms, engine only "
                "%.3f ms; the game's own work %.3f ms (%.0f%% of the frame)\n",
                bench::realisticLevel.sheep, bench::realisticLevel.pigs, bench::realisticLevel.fences,
                bench::realisticLevel.puddles, whole, engineOnly, whole - engineOnly,
                whole > 0 ? 100.0 * (whole - engineOnly) / whole : 0.0);
    // The verdict compares the fastest runs, the least disturbed by whatever else the machine does.
    const double wholeFastest = reporter.time("game_frame", "min");
    bool withinGoal = true;
    for (const auto& [name, width, height] : smallScreens) {
        const double shrunk = reporter.time(name, "median");
        const double shrunkFastest = reporter.time(name, "min");
        const double ratio = wholeFastest > 0 ? shrunkFastest / wholeFastest : 0.0;
        std::printf("on a %dx%d screen, the whole game's frame drawn and shrunk: %.3f ms median (%.2f times the "
                    "frame at 1024x768), %.3f ms fastest (%.2f times; goal at most %.2f%s)\n",
                    width, height, shrunk, whole > 0 ? shrunk / whole : 0.0, shrunkFastest, ratio, shrunkFrameGoal,
                    !framesShown()    ? " with the frames shown on a display; these were not"
                    : !optimisedBuild ? " in an optimised build; this one is not"
                                      : "");
        // A filter may leave one of the two out: then there is nothing to compare.
        if (framesShown() && optimisedBuild && wholeFastest > 0 && shrunkFastest > 0 && ratio > shrunkFrameGoal) {
            std::printf("FAILED: on a %dx%d screen the frame takes %.2f times the frame at the game's size\n", width,
                        height, ratio);
            withinGoal = false;
        }
    }

    theApplication = nullptr;
    game->releaseGameObjects();
    application.reset();
    game = nullptr;
    return withinGoal && !reporter.anyFailed() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    return runHeadless("pigs-game-frame", runBenchmarks, argc, argv, Frames::shownOnADisplay);
}
