// How long one pass of the simulation's periodic steps takes (bench/PastureScene.h) for a
// realistic level and a stress level, without the frame: the pass must stay well inside the
// 20-ms step that the sheep, wolves and dog run on, or the game falls behind its clock.
// First a golden run: each level, laid out from its seed and simulated for 60 s of game time,
// must end exactly where it always has, so that making a step faster never changes what it does.
// Prints both times and their share of the 20-ms step; fails when the results changed or, in an
// optimised build, when a pass takes longer than its goal.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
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
#include "bench/PastureScene.h"
#include "engine/Engine.h"
#include "engine/Logger.h"
#include "platform/window.h"

namespace {

constexpr double stepMilliseconds = 20.0;
constexpr unsigned int seed = 20260101;
// 60 s of game time at one pass per 20-ms step.
constexpr int goldenPasses = 3000;
// A level is laid out again after this many passes, so that it keeps close to its size.
constexpr int passesPerLayout = 250;

struct Level {
    const bench::LevelSize* size;
    double goalMilliseconds;
    std::uint64_t golden;
};

const Level levels[] = {
    {&bench::realisticLevel, 1.0, 0x79df6442404258e7ull},
    {&bench::stressLevel, 10.0, 0x420c3399671b46aeull},
};

Engine* engine = nullptr;
BitmapFont* font = nullptr;

void simulationPass(benchmark::State& state, const bench::LevelSize* size) {
    auto scene = std::make_unique<bench::PastureScene>(*engine, font, *size, seed);
    int passes = 0;
    for (auto _ : state) {
        if (passes == passesPerLayout) {
            state.PauseTiming();
            scene.reset();
            scene = std::make_unique<bench::PastureScene>(*engine, font, *size, seed);
            passes = 0;
            state.ResumeTiming();
        }
        scene->step();
        ++passes;
    }
}

// Simulates the level from its seed for 60 s of game time; whether it ended where it always has.
bool goldenRunHolds(const Level& level) {
    const auto start = std::chrono::steady_clock::now();
    bench::PastureScene scene(*engine, font, *level.size, seed);
    for (int pass = 0; pass < goldenPasses; ++pass)
        scene.step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::uint64_t digest = scene.digest();
    std::printf("golden run, %s level, 60 s of game time in %.2f s: %zu sheep, %zu wolves, %zu puddles left, "
                "fingerprint %016" PRIx64 " (%s)\n",
                level.size->name, seconds, scene.sheepCount(), scene.wolfCount(), scene.puddleCount(), digest,
                digest == level.golden ? "unchanged" : "CHANGED");
    return digest == level.golden;
}

int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;

    bench::copyAnimalAssets(PIGS_ASSETS_DIR);
    auto theEngine = std::make_unique<Engine>();
    engine = theEngine.get();
    if (FAILED(engine->init(GetModuleHandleA(nullptr)))) {
        std::printf("the engine did not start: %s\n", engine->getErrorText());
        return EXIT_FAILURE;
    }
    font = engine->addFont("fonts\\en\\heading.png", "fonts\\en\\heading.dat", "fonts\\en\\heading.idx");
    if (!font) {
        std::printf("the font did not load: %s\n", engine->getErrorText());
        return EXIT_FAILURE;
    }
    if (logger.isEnabled()) {
        std::printf("logging is on: the simulation is measured with logging off\n");
        return EXIT_FAILURE;
    }

    bool unchanged = true;
    for (const Level& level : levels)
        unchanged = goldenRunHolds(level) && unchanged;

    for (const Level& level : levels)
        timedRepeatedly(benchmark::RegisterBenchmark((std::string(level.size->name) + "_pass").c_str(), simulationPass,
                                                     level.size),
                        0.5, 5);
    TimeReporter reporter(consoleOptions());
    runAndReport(reporter);

    bool withinGoals = true;
    for (const Level& level : levels) {
        const std::string name = std::string(level.size->name) + "_pass";
        const double fastest = reporter.time(name, "min");
        const double median = reporter.time(name, "median");
        if (fastest <= 0)
            continue;  // filtered out
        const bench::LevelSize& size = *level.size;
        std::printf("%s level (%d sheep, %d pigs, %d wolves, %d fences, %d puddles): one pass %.3f ms fastest, "
                    "%.3f ms median; %.1f%% of the 20-ms step (goal %.0f ms%s)\n",
                    size.name, size.sheep, size.pigs, size.wolves, size.fences, size.puddles, fastest, median,
                    100.0 * median / stepMilliseconds, level.goalMilliseconds,
                    optimisedBuild ? "" : ", in an optimised build; this one is not");
        if (optimisedBuild && fastest > level.goalMilliseconds) {
            std::printf("FAILED: a %s pass takes %.3f ms, more than its goal\n", size.name, fastest);
            withinGoals = false;
        }
    }
    font = nullptr;
    engine = nullptr;
    if (!unchanged) {
        std::printf("FAILED: the simulation no longer ends where its golden run did\n");
        return EXIT_FAILURE;
    }
    return withinGoals ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) { return runHeadless("pigs-simulation", runBenchmarks, argc, argv); }
