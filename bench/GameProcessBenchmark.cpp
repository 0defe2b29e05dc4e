// The real `pigs` program as a player starts it, on the sample assets, in a player folder of its
// own, judged against the bare program (bench/BareWindowProgram.cpp: the same full-screen window
// and renderer, one 1024x768 picture uploaded and presented) measured in the same run on the same
// display, so that the verdict does not depend on the machine:
// - start-up: from starting the process to its first frame on the screen that matters (the title
//   screen's first for the game, the picture for the bare program; each is stopped there by
//   bench/FirstFrameProbe.cpp, preloaded). The two programs take turns, run after run, so that a
//   busy spell of the machine falls on both. Goal: the game's median at most 1.3 times the bare
//   program's;
// - memory: the peak resident memory of the program through its start-up and one minute of the
//   first level, played from the title as a new player plays it (tests/window/GamePlayer.h: real
//   clicks on the display), against the bare program's once its picture is up. Goal: the game at
//   most 40 MB above the bare program.
// With a display (DISPLAY set, as scripts/bench arranges under xvfb-run) both programs draw with
// the usual renderer; without one, start-up is measured on SDL's headless display and software
// renderer and its ratio only shown (there is no graphics driver there for the bare program to
// wait for), and the memory run, which needs the display, is skipped.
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

#include "bench/OptimisedBuild.h"
#include "tests/window/GamePlayer.h"
#include "tests/window/GameProcess.h"

namespace {

constexpr double startUpGoalRatio = 1.3;
constexpr double memoryGoalMegabytes = 40.0;
constexpr int levelSeconds = 60;
std::filesystem::path scratch;
std::vector<double> gameStartUps;
std::vector<double> bareStartUps;
std::optional<double> gamePeakMegabytes;
std::optional<double> barePeakMegabytes;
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

std::string loadAverage() {
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) != 3)
        return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

// One program started and ended by the probe at its `frame`th presented frame: the seconds it
// took, or nothing when it did not get there.
std::optional<double> timeToFrame(GameProcess& program, int frame) {
    std::vector<std::string> environment = displayEnvironment();
    environment.push_back(std::string("LD_PRELOAD=") + PIGS_FIRST_FRAME_PROBE);
    environment.push_back("PIGS_PROBE_FRAME=" + std::to_string(frame));
    const auto started = std::chrono::steady_clock::now();
    program.start(environment);
    std::optional<int> status = program.waitForExit(30000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (status != 0)
        return std::nullopt;
    return seconds;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double fastest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

void startUp(benchmark::State& state) {
    GameProcess game(PIGS_PROGRAM, PIGS_ASSETS_DIR, scratch / "start-up");
    GameProcess bare(PIGS_BARE_PROGRAM, PIGS_ASSETS_DIR, scratch / "bare start-up");
    // The game's third frame is the title's first: the cleared screen and the loading picture come before it.
    constexpr int gameFrame = 3;
    constexpr int bareFrame = 1;
    bool bareFirst = true;
    for (auto _ : state) {
        std::optional<double> gameSeconds;
        std::optional<double> bareSeconds;
        if (bareFirst)
            bareSeconds = timeToFrame(bare, bareFrame);
        gameSeconds = timeToFrame(game, gameFrame);
        if (!bareFirst)
            bareSeconds = timeToFrame(bare, bareFrame);
        bareFirst = !bareFirst;
        if (!gameSeconds) {
            state.SkipWithError(("the program did not reach its title screen: " + game.errorOutput()).c_str());
            break;
        }
        if (!bareSeconds) {
            state.SkipWithError(("the bare program did not present its picture: " + bare.errorOutput()).c_str());
            break;
        }
        state.SetIterationTime(*gameSeconds);
        gameStartUps.push_back(*gameSeconds);
        bareStartUps.push_back(*bareSeconds);
        state.counters["bare_ms"] = *bareSeconds * 1000.0;
    }
}

// The bare program's peak once its picture is up and its driver has settled; nothing when it did not show it.
std::optional<double> barePeak() {
    GameProcess bare(PIGS_BARE_PROGRAM, PIGS_ASSETS_DIR, scratch / "bare memory");
    bare.start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (bare.output().find("presented") == std::string::npos) {
        if (!bare.running() || std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long kilobytes = bare.peakResidentKilobytes();
    bare.kill();
    if (kilobytes <= 0)
        return std::nullopt;
    return kilobytes / 1024.0;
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
        barePeakMegabytes = barePeak();
        if (!barePeakMegabytes) {
            state.SkipWithError("the bare program did not present its picture");
            break;
        }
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
        gamePeakMegabytes = kilobytes / 1024.0;
        state.counters["peak_MB"] = *gamePeakMegabytes;
        state.counters["bare_peak_MB"] = *barePeakMegabytes;
    }
}

int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    const std::string loadBefore = loadAverage();
    benchmark::RegisterBenchmark("start_up", startUp)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(10);
    benchmark::RegisterBenchmark("peak_memory", peakMemory)
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("display: %s; load average %s before, %s after\n",
                haveDisplay() ? std::getenv("DISPLAY") : "none (SDL's headless display, software renderer)",
                loadBefore.c_str(), loadAverage().c_str());
    int status = EXIT_SUCCESS;
    if (!gameStartUps.empty()) {
        const double game = median(gameStartUps);
        const double bare = median(bareStartUps);
        const double ratio = game / bare;
        std::printf("start-up to the first frame, %zu runs each, taking turns:\n", gameStartUps.size());
        std::printf("  the game to its title: median %.3f s, fastest %.3f s, slowest %.3f s\n", game,
                    fastest(gameStartUps), *std::max_element(gameStartUps.begin(), gameStartUps.end()));
        std::printf("  the bare program to its picture: median %.3f s, fastest %.3f s, slowest %.3f s\n", bare,
                    fastest(bareStartUps), *std::max_element(bareStartUps.begin(), bareStartUps.end()));
        // Headless, the bare program has no graphics driver to wait for: the ratio is shown, not judged.
        const char* unjudged = !haveDisplay()     ? " on a display; this is none"
                               : !optimisedBuild ? " in an optimised build; this one is not"
                                                 : "";
        std::printf("  ratio of the medians %.2f, of the fastest %.2f (goal at most %.1f%s)\n", ratio,
                    fastest(gameStartUps) / fastest(bareStartUps), startUpGoalRatio, unjudged);
        if (optimisedBuild && haveDisplay() && ratio > startUpGoalRatio) {
            std::printf("FAILED: start-up takes %.2f times the bare program's\n", ratio);
            status = EXIT_FAILURE;
        }
    }
    if (gamePeakMegabytes && barePeakMegabytes) {
        const double above = *gamePeakMegabytes - *barePeakMegabytes;
        std::printf("peak resident memory: the game through start-up and %d s of the first level %.1f MB, the bare "
                    "program %.1f MB; the game's own %.1f MB (goal at most %.0f MB)\n",
                    levelSeconds, *gamePeakMegabytes, *barePeakMegabytes, above, memoryGoalMegabytes);
        std::printf("  the game's resident memory at the end: %.1f MB of its own memory, %.1f MB of mapped files (the "
                    "code of the program and its libraries, the graphics driver's among them)\n",
                    ownMegabytes, mappedFileMegabytes);
        if (above > memoryGoalMegabytes) {
            std::printf("FAILED: the game needs %.1f MB more than the bare program\n", above);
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
