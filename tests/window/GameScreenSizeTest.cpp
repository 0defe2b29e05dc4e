// The real `pigs` program full-screen on an X display of another size than the game's 1024x768,
// with no window manager to act on the full-screen request (a kiosk, a bare X server): its window
// must cover the screen; the title must be seen whole, scaled to fit with its shape kept and
// centred between black bars; the pointer over Play must light it, and a click on Quit, where it is
// drawn, must end the program with status 0 and nothing written to stderr. A screen smaller than
// the game's must show the title shrunk smoothly, every thin stroke kept.
// Arguments: the program, the asset tree and the screen's size (WIDTHxHEIGHT), which the display
// must have. Prints what it checked; exits 0 when everything held.
// PIGS_KEEP_SCREENSHOTS=1 keeps the screenshots of a run that passed.
#include <algorithm>
#include <cstdint>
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

// The brightness of a colour: the mean of its channels.
int brightness(std::uint32_t colour) {
    return static_cast<int>(((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF)) / 3;
}

// The title, on a screen that shrinks it, drawn smoothly: nearer to the title shrunk with each
// screen pixel the mean of those it covers than to it shrunk by dropping rows and columns.
void expectSmoothlyShrunk(const ExpectedScreen& title, const desktop::Screenshot& shot, const GameView& view,
                          std::vector<std::string>& failures) {
    const ExpectedScreen::ShrinkDistance distance = title.distanceToShrunk(shot, view);
    std::printf("title shrunk: %d pixels compared, %.2f from the smooth shrink, %.2f from the dropped pixels\n",
                distance.pixels, distance.smooth, distance.dropped);
    if (distance.pixels == 0 || distance.smooth >= distance.dropped)
        failures.push_back("the title is not shrunk smoothly: " + std::to_string(distance.smooth) +
                           " from the smooth shrink, " + std::to_string(distance.dropped) +
                           " from the one that drops pixels");
}

// The i of "swine" in the title's subtitle: its dot stands over its stem, parted by one dark row
// of the letters' outline, which a shrink that drops rows loses on most small screens, the i then
// reading as an l. Across that row, one screen pixel at least must show a quarter of its darkness.
void expectTheIsDotApart(const ExpectedScreen& title, const desktop::Screenshot& shot, const GameView& view,
                         std::vector<std::string>& failures) {
    constexpr int column = 577;
    constexpr int dotRow = 188;
    constexpr int partingRow = 189;
    constexpr int stemRow = 190;
    std::uint32_t letter = 0;
    std::uint32_t outline = 0;
    if (!title.expectedAt(column, dotRow, letter) || !title.expectedAt(column, partingRow, outline) ||
        brightness(letter) - brightness(outline) < 100) {
        failures.push_back("the title's i is not where it was: the check must be moved with it");
        return;
    }
    const int wanted = brightness(letter) - (brightness(letter) - brightness(outline)) / 4;
    const auto [screenX, firstRow] = view.toScreen(column, dotRow);
    const int lastRow = view.toScreen(column, stemRow).second;
    int darkest = 255;
    for (int y = firstRow; y <= lastRow; ++y)
        darkest = std::min(darkest, brightness(shot.at(screenX, y)));
    std::printf("the i's parting: darkest %d across screen rows %d to %d (at most %d wanted)\n", darkest, firstRow,
                lastRow, wanted);
    if (darkest > wanted)
        failures.push_back("the dark row between the i's dot and its stem is gone: brightness " +
                           std::to_string(darkest) + ", at most " + std::to_string(wanted) + " wanted");
}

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

    const GameView view(width, height);
    if (shown && view.shrunk()) {
        const ExpectedScreen title = player.titleScreen();
        const desktop::Screenshot shot = desktop::readScreenshot((folder / "title.ppm").string());
        expectSmoothlyShrunk(title, shot, view, failures);
        expectTheIsDotApart(title, shot, view, failures);
    }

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
