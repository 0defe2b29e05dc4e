// The real `pigs` program as a player starts it, on the sample assets, in a player folder of its own:
// - start-up: from starting the process to the title screen's first frame on the screen (the
//   program is stopped there by bench/FirstFrameProbe.cpp, preloaded), goal under 1 s;
// - memory: the peak resident memory of the program through its start-up and one minute of the
//   first level, played from the title as a new player plays it (tests/window/GamePlayer.h: real
//   clicks on the display), goal under 150 MB.
// With a display (DISPLAY set, as scripts/bench arranges under xvfb-run) the program draws with its
// usual renderer; without one, start-up is measured on SDL's headless display and software
// renderer, and the memory run, which needs the display, is skipped.
// Arguments go to Google Benchmark (e.g. --benchmark_filter=start).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/window/GamePlayer.h"
#include "tests/window/GameProcess.h"

namespace {

constexpr double startUpGoalSeconds = 1.0;
constexpr double memoryGoalMegabytes = 150.0;
constexpr int levelSeconds = 60;
#ifdef NDEBUG
constexpr bool optimisedBuild = true;
#else
constexpr bool optimisedBuild = false;
#endif

std::filesystem::path scratch;
std::vector<double> startUpSeconds;
std::optional<double> peakMegabytes;
double ownMegabytes = 0;
double mappedFileMegabytes = 0;

bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

std::vector<std::string> displayEnvironment() {
    if (haveDisplay())
        return {};
    return {"SDL_VIDEODRIVER=dummy", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy"};
}

void startUp(benchmark::State& state) {
    GameProcess game(PIGS_PROGRAM, PIGS_ASSETS_DIR, scratch / "start-up");
    std::vector<std::string> environment = displayEnvironment();
    environment.push_back(std::string("LD_PRELOAD=") + PIGS_FIRST_FRAME_PROBE);
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        game.start(environment);
        std::optional<int> status = game.waitForExit(30000);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (status != 0) {
            state.SkipWithError(("the program did not reach its title screen: " + game.errorOutput()).c_str());
            break;
        }
        state.SetIterationTime(seconds);
        startUpSeconds.push_back(seconds);
    }
}

void peakMemory(benchmark::State& state) {
    if (!haveDisplay()) {
        state.SkipWithError("no display to play on (scripts/bench runs this under xvfb-run)");
        for (auto _ : state) {
        }
        return;
    }
    const std::filesystem::path folder = scratch / "memory";
    for (auto _ : state) {
        GameProcess game(PIGS_PROGRAM, PIGS_ASSETS_DIR, folder);
        GamePlayer player(game, folder);
        game.start();
        if (!player.waitForTitle(30000) || !player.startNormalGame()) {
            state.SkipWithError(player.failures().empty() ? "the game did not start" : player.failures()[0].c_str());
            break;
        }
        std::this_thread::sleep_for(std::chrono::seconds(levelSeconds));
        const long kilobytes = game.peakResidentKilobytes();
        ownMegabytes = game.anonymousResidentKilobytes() / 1024.0;
        mappedFileMegabytes = game.fileResidentKilobytes() / 1024.0;
        player.quitThroughPauseMenu();
        game.waitForExit(10000);
        if (kilobytes <= 0) {
            state.SkipWithError("the program's peak memory could not be read");
            break;
        }
        peakMegabytes = kilobytes / 1024.0;
        state.counters["peak_MB"] = *peakMegabytes;
    }
}

int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RegisterBenchmark("start_up", startUp)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(10);
    benchmark::RegisterBenchmark("peak_memory", peakMemory)
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("display: %s\n", haveDisplay() ? std::getenv("DISPLAY") : "none (SDL's headless display, software renderer)");
    int status = EXIT_SUCCESS;
    if (!startUpSeconds.empty()) {
        std::vector<double> sorted = startUpSeconds;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        std::printf("start-up to the title's first frame: median %.3f s, fastest %.3f s, slowest %.3f s (goal under %.1f s%s)\n",
                    median, sorted.front(), sorted.back(), startUpGoalSeconds,
                    optimisedBuild ? "" : " in an optimised build; this one is not");
        if (optimisedBuild && median >= startUpGoalSeconds) {
            std::printf("FAILED: start-up takes %.3f s\n", median);
            status = EXIT_FAILURE;
        }
    }
    if (peakMegabytes) {
        std::printf("peak resident memory through start-up and %d s of the first level: %.1f MB (goal under %.0f MB)\n",
                    levelSeconds, *peakMegabytes, memoryGoalMegabytes);
        std::printf("  resident at the end: %.1f MB of the program's own memory, %.1f MB of mapped files (the code of "
                    "the program and its libraries, the graphics driver's among them)\n",
                    ownMegabytes, mappedFileMegabytes);
        if (*peakMegabytes >= memoryGoalMegabytes) {
            std::printf("FAILED: the game needs %.1f MB\n", *peakMegabytes);
            status = EXIT_FAILURE;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pigs-process-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::printf("cannot make a scratch folder\n");
        return EXIT_FAILURE;
    }
    scratch = pattern;
    int status = EXIT_FAILURE;
    try {
        status = runBenchmarks(argc, argv);
    } catch (const std::exception& error) {
        std::printf("FAILED: %s\n", error.what());
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return status;
}
