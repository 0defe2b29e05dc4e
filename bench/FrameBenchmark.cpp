// How long the engine takes for one busy frame (bench/FrameScene.h), against a plain SDL loop
// that draws the same quads with the same textures on the same software renderer, with logging
// off. Prints both times and their ratio, and fails when the engine needs more than 1.15 times the
// plain loop's time (in an optimised build: a debug build's engine is not the game's), when the two
// frames differ, or when a frame's memory use grows with its sprites (a log line built for each
// sprite although nothing is logged).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/OptimisedBuild.h"
#include "bench/HeadlessRun.h"
#include "bench/TimeReporter.h"
#include "bench/AllocationCount.h"
#include "bench/FrameScene.h"
#include "engine/Engine.h"
#include "engine/Logger.h"
#include "platform/benchmarking.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

constexpr double allowedRatio = 1.15;
Engine* engine = nullptr;
platform::benchmarking::PlainFrame* plainFrame = nullptr;

void engineFrame(benchmark::State& state) {
    for (auto _ : state) {
        if (FAILED(engine->render(0))) {
            state.SkipWithError(engine->getErrorText());
            break;
        }
    }
}

void plainSdlFrame(benchmark::State& state) {
    for (auto _ : state) {
        if (!plainFrame->drawFrame()) {
            state.SkipWithError("SDL failed to draw");
            break;
        }
    }
}

// The plain loop must draw what the engine draws: one frame of each on a black screen, compared.
bool framesMatch(platform::benchmarking::PlainFrame& plain) {
    engine->render(0);
    plain.drawFrame();
    const platform::testing::Picture drawn = platform::testing::readBackBuffer();
    const std::vector<std::uint32_t> plainPixels = plain.readPixels();
    if (drawn.pixels.empty() || drawn.pixels.size() != plainPixels.size()) {
        std::printf("the two frames cannot be compared\n");
        return false;
    }
    std::size_t differing = 0;
    for (std::size_t i = 0; i < plainPixels.size(); ++i)
        if ((drawn.pixels[i] ^ plainPixels[i]) & 0xFFFFFF)
            ++differing;
    std::printf("the engine's frame and the plain SDL frame differ in %zu of %zu pixels\n", differing,
                plainPixels.size());
    return differing == 0;
}

std::size_t allocationsInOneFrame() {
    std::size_t before = bench::allocationsSoFar();
    engine->render(0);
    return bench::allocationsSoFar() - before;
}

// With logging off a frame must not build the per-sprite log lines: what it allocates may not
// grow with the number of sprites (their names are long enough that a line with one would allocate).
bool frameAllocationsIndependentOfSprites(bench::EngineScene& scene) {
    for (int warmUp = 0; warmUp < 3; ++warmUp)
        engine->render(0);
    const std::size_t withScene = allocationsInOneFrame();
    std::vector<Sprite*> extra = scene.addSprites(bench::spriteCount, bench::spriteCount);
    engine->render(0);
    const std::size_t withTwice = allocationsInOneFrame();
    for (Sprite* sprite : extra)
        engine->deleteSprite(sprite);
    std::printf("allocations in one frame, logging off: %zu with %d sprites, %zu with %d sprites\n", withScene,
                bench::spriteCount, withTwice, 2 * bench::spriteCount);
    return withTwice == withScene;
}

int runBenchmarks(int argc, char** argv) {
    // The two frames' repetitions take turns, so that a busy spell of the machine falls on both.
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    argc = static_cast<int>(arguments.size());
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;

    bench::writeSceneFiles();
    auto theEngine = std::make_unique<Engine>();
    engine = theEngine.get();
    if (FAILED(engine->init(GetModuleHandleA(nullptr)))) {
        std::printf("the engine did not start: %s\n", engine->getErrorText());
        return EXIT_FAILURE;
    }
    bench::EngineScene scene(*engine);
    platform::benchmarking::PlainFrame plain(1024, 768);
    plainFrame = &plain;
    bench::buildPlainScene(plain);

    if (logger.isEnabled()) {
        std::printf("logging is on: the frame is measured with logging off\n");
        return EXIT_FAILURE;
    }
    const bool sameFrame = framesMatch(plain);
    const bool allocationsHeld = frameAllocationsIndependentOfSprites(scene);

    for (int warmUp = 0; warmUp < 5; ++warmUp) {
        engine->render(0);
        plain.drawFrame();
    }
    using Frame = void (*)(benchmark::State&);
    const std::pair<const char*, Frame> frames[] = {{"engine_frame", engineFrame}, {"plain_sdl_frame", plainSdlFrame}};
    for (auto [name, function] : frames)
        timedRepeatedly(benchmark::RegisterBenchmark(name, function), 0.1, 12);
    TimeReporter reporter(consoleOptions());
    runAndReport(reporter);

    // The verdict compares the fastest runs, the least disturbed by whatever else the machine does.
    const double engineTime = reporter.time("engine_frame", "min");
    const double plainTime = reporter.time("plain_sdl_frame", "min");
    const double ratio = plainTime > 0 ? engineTime / plainTime : 0;
    const double engineMedian = reporter.time("engine_frame", "median");
    const double plainMedian = reporter.time("plain_sdl_frame", "median");
    std::printf("frame of %d sprites, %d characters in 2 fonts and a menu of %d options:\n", bench::spriteCount,
                bench::textCount * bench::textLength, bench::menuOptions);
    std::printf("  fastest: engine %.3f ms, plain SDL %.3f ms, ratio %.3f (allowed %.2f%s)\n", engineTime, plainTime,
                ratio, allowedRatio, optimisedBuild ? "" : " in an optimised build; this one is not");
    std::printf("  median:  engine %.3f ms, plain SDL %.3f ms, ratio %.3f\n", engineMedian, plainMedian,
                plainMedian > 0 ? engineMedian / plainMedian : 0);

    plainFrame = nullptr;
    engine = nullptr;
    if (!sameFrame) {
        std::printf("FAILED: the plain loop does not draw the engine's frame\n");
        return EXIT_FAILURE;
    }
    if (!allocationsHeld) {
        std::printf("FAILED: a frame allocates more with more sprites although logging is off\n");
        return EXIT_FAILURE;
    }
    if (reporter.anyFailed()) {
        std::printf("FAILED: a frame could not be drawn\n");
        return EXIT_FAILURE;
    }
    // A filter may leave one of the two out: then there is nothing to compare.
    if (optimisedBuild && engineTime > 0 && plainTime > 0 && ratio > allowedRatio) {
        std::printf("FAILED: the engine's frame takes %.3f times the plain loop's\n", ratio);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace

// The engine's window needs a procedure; nothing here reacts to its messages.
LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

int main(int argc, char** argv) { return runHeadless("pigs-bench", runBenchmarks, argc, argv); }
