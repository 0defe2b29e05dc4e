// The real `pigs` program full-screen on an X display of another size than the game's 1024x768,
// with no window manager to act on the full-screen request (a kiosk, a bare X server): its window
// must cover the screen; the title must be seen whole, scaled to fit with its shape kept and
// centred between black bars; the pointer over Play must light it, and a click on Quit, where it is
// drawn, must end the program with status 0 and nothing written to stderr.
// Arguments: the program, the asset tree and the screen's size (WIDTHxHEIGHT), which the display
// must have. Prints what it checked; exits 0 when everything held.
// PIGS_KEEP_SCREENSHOTS=1 keeps the screenshots of a run that passed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/window/Desktop.h"
#include "tests/window/GameCheck.h"
#include "tests/window/GamePlayer.h"
#include "tests/window/GameProcess.h"
#include "tests/window/GameView.h"

namespace {

std::vector<std::string> playOnTheScreen(const std::string& program, const std::filesystem::path& assets,
                                         const std::filesystem::path& folder, int width, int height) {
    std::vector<std::string> failures;
    auto expect = [&](bool condition, const std::string& failure) {
        if (!condition)
            failures.push_back(failure);
    };

    GameProcess game(program, assets, folder);
    GamePlayer player(game, folder, GameView(width, height));
    game.start();
    bool shown = player.waitForTitle(60000);

    const desktop::WindowGeometry window =
        desktop::windowGeometry("Tillowen", (folder / "geometry.txt").string());
    std::printf("window: %dx%d at (%d,%d)\n", window.width, window.height, window.x, window.y);
    expect(window.x == 0 && window.y == 0 && window.width == width && window.height == height,
           "the window is " + std::to_string(window.width) + "x" + std::to_string(window.height) + " at (" +
               std::to_string(window.x) + "," + std::to_string(window.y) + "), not the screen");

    shown = shown && player.pointAtPlay();
    for (const std::string& failure : player.failures())
        failures.push_back(failure);
    if (!shown)
        return failures;

    player.quitFromTitle();
    std::optional<int> status = game.waitForExit(30000);
    expect(status.has_value(), "the game did not end after a click on Quit");
    if (status)
        expect(*status == 0, "the game ended with status " + std::to_string(*status));
    std::printf("exit status: %s\n", status ? std::to_string(*status).c_str() : "none");

    std::string errors = game.errorOutput();
    expect(errors.empty(), "the game wrote to stderr: " + errors.substr(0, 300));
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 0;
    int height = 0;
    if (argc != 4 || std::sscanf(argv[3], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::printf("usage: %s <pigs program> <asset tree> <WIDTHxHEIGHT>\n", argv[0]);
        return EXIT_FAILURE;
    }
    return runGameCheck("screen size", std::string(" at ") + argv[3], [&](const std::filesystem::path& folder) {
        return playOnTheScreen(argv[1], argv[2], folder, width, height);
    });
}
