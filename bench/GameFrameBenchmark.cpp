// One whole frame of a busy level (bench/BusyLevel.h: the realistic level of 50 sheep, 15 pigs,
// wolves, 60 fences, 1000 puddles, the dog and coins in flight, with the HUD, the buy bar and the
// market up) beside the engine's own frame of the same screen:
// - game_frame: one pass of Application::tick, with the game's clock 16 ms further on: the
//   buttons, the cursor, the price popups and tooltip, the frame, and every periodic step due;
// - engine_frame: Engine::render alone on the same pasture.
// Headless: SDL's dummy display and software renderer, as the frame benchmark. Prints both times
// and the game's share of the frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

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

    using Frame = void (*)(benchmark::State&);
    const std::pair<const char*, Frame> frames[] = {{"game_frame", gameFrame}, {"engine_frame", engineFrame}};
    for (auto [name, function] : frames)
        timedRepeatedly(benchmark::RegisterBenchmark(name, function), 0.2, 5);
    TimeReporter reporter(consoleOptions());
    runAndReport(reporter);

    const double whole = reporter.time("game_frame", "median");
    const double engineOnly = reporter.time("engine_frame", "median");
    std::printf("busy level (%d sheep, %d pigs, %d fences, %d puddles), median frame: whole game %.3f ms, engine only "
                "%.3f ms; the game's own work %.3f ms (%.0f%% of the frame)\n",
                bench::realisticLevel.sheep, bench::realisticLevel.pigs, bench::realisticLevel.fences,
                bench::realisticLevel.puddles, whole, engineOnly, whole - engineOnly,
                whole > 0 ? 100.0 * (whole - engineOnly) / whole : 0.0);

    theApplication = nullptr;
    game->releaseGameObjects();
    application.reset();
    game = nullptr;
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) { return runHeadless("pigs-game-frame", runBenchmarks, argc, argv); }
