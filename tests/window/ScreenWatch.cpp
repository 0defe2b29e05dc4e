/*
 * Repeats one step, look(), which takes a screenshot and compares it with a screen, until the
 * result or the clock settles the question. waitFor() ends well on the first match, staysAway()
 * only when the time has passed without one. Both first ask whether the program still runs, and
 * both stop at once on a screenshot that says nothing. Each failure goes through fail(), which
 * gathers the messages over all the calls on one watch.
 */
#include "tests/window/ScreenWatch.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// Between two screenshots: a few frames of the game.
constexpr int lookInterval = 200;

}  // namespace

ScreenWatch::ScreenWatch(std::filesystem::path folder, Camera camera, Running running, GameView view)
    : folder(std::move(folder)), camera(std::move(camera)), running(std::move(running)), view(view) {}

// A look with a problem also has `shows` false, so callers must test `problem` first: staysAway()
// would otherwise take an unreadable screenshot for a screen without the dialog.
ScreenWatch::Look ScreenWatch::look(const char* name, const ExpectedScreen& screen) {
    Look result;
    result.file = (folder / (std::string(name) + ".ppm")).string();
    desktop::Screenshot shot;
    try {
        shot = camera(result.file);
    } catch (const std::runtime_error& error) {
        // Only runtime errors become a problem of the look; other exceptions pass through to the
        // caller.
        result.problem = std::string("the screenshot cannot be read: ") + error.what();
        return result;
    }
    if (shot.width != view.screenWidth() || shot.height != view.screenHeight()) {
        result.problem = "the screenshot is " + std::to_string(shot.width) + "x" + std::to_string(shot.height) +
                         ", not the whole screen";
        return result;
    }
    result.seen = screen.compare(shot, view);
    // With no points checked there are no wrong ones either, so the count must be above zero for a
    // match.
    result.shows = result.seen.checked > 0 && result.seen.wrong == 0;
    return result;
}

// Returns false so that callers can note the failure and return in one statement. An empty `file`
// leaves the screenshot out of the message.
bool ScreenWatch::fail(const char* name, const std::string& problem, const std::string& file) {
    failed.push_back(std::string(name) + ": " + problem + (file.empty() ? "" : " (last screenshot " + file + ")"));
    std::printf("screen %-14s %s\n", name, problem.c_str());
    return false;
}

bool ScreenWatch::waitFor(const char* name, const ExpectedScreen& expected, int milliseconds) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (!running())
            return fail(name, "not seen: the game is no longer running", "");
        Look seen = look(name, expected);
        if (!seen.problem.empty())
            return fail(name, seen.problem, seen.file);
        if (seen.shows) {
            std::printf("screen %-14s %5d points checked, all as expected\n", name, seen.seen.checked);
            return true;
        }
        // Tested after the look, so the screen is looked at at least once, even with a time of
        // zero, and a match in a late screenshot still counts.
        if (Clock::now() >= deadline) {
            std::string problem = "not seen: " + std::to_string(seen.seen.wrong) + " of " +
                                  std::to_string(seen.seen.checked) + " points wrong";
            for (const std::string& example : seen.seen.examples)
                problem += "; " + example;
            return fail(name, problem, seen.file);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(lookInterval));
    }
}

bool ScreenWatch::staysAway(const char* name, const ExpectedScreen& unwanted, int milliseconds) {
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::milliseconds(milliseconds);
    int looks = 0;
    for (;;) {
        if (!running())
            return fail(name, "the game is no longer running", "");
        Look seen = look(name, unwanted);
        if (!seen.problem.empty())
            return fail(name, seen.problem, seen.file);
        // A screen of which no point can be checked would never be seen.
        if (seen.seen.checked == 0)
            return fail(name, "no point of it can be checked", seen.file);
        if (seen.shows) {
            const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            return fail(name, "came on the screen after " + std::to_string(after) + " ms", seen.file);
        }
        ++looks;
        // With 700 ms and instant screenshots, looks fall at about 0, 200, 400, 600 and 800 ms:
        // the last one is taken past the deadline, so the end of the span is covered too.
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(lookInterval));
    }
    std::printf("screen %-14s not shown in %d screenshots over %d ms\n", name, looks, milliseconds);
    return true;
}
