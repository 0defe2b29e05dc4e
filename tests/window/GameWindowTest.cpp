// The real `pigs` program on a real X display (run under xvfb-run), played as a new player plays
// it: started in a copy of the sample assets with a player folder of its own, it must show the
// title screen with its pictures; real pointer clicks on Play and then on Normal must start a
// game (the tips dialog and the offer of the tutorial come first and are answered); a level must
// be seen in play; Esc must open the pause menu, whose Quit and the OK of its question must end
// the program with status 0, leaving the saved game behind, and nothing may be written to stderr,
// not even by the sound library at the program's end.
// Arguments: the program and the asset tree. Prints what it checked; exits 0 when everything held.
// PIGS_KEEP_SCREENSHOTS=1 keeps the screenshots of a run that passed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/window/GameCheck.h"
#include "tests/window/GamePlayer.h"
#include "tests/window/GameProcess.h"

namespace {

// One value of the saved game: 4 bytes, as the game wrote them.
std::optional<std::array<char, 4>> readSaved(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 4> bytes{};
    in.read(bytes.data(), 4);
    if (in.gcount() != 4)
        return std::nullopt;
    return bytes;
}

std::vector<std::string> playAndQuit(const std::string& program, const std::filesystem::path& assets,
                                     const std::filesystem::path& folder) {
    std::vector<std::string> failures;
    auto expect = [&](bool condition, const std::string& failure) {
        if (!condition)
            failures.push_back(failure);
    };

    GameProcess game(program, assets, folder);
    GamePlayer player(game, folder);
    const auto started = std::chrono::steady_clock::now();
    // The sound library's own errors are shown, so that a device left open at the end is seen.
    game.start({"ALSOFT_LOGLEVEL=1"});
    bool played = player.waitForTitle(60000);
    if (played)
        std::printf("title screen after %.1f s\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    played = played && player.startNormalGame() && player.quitThroughPauseMenu();
    failures = player.failures();
    if (!played)
        return failures;

    std::optional<int> status = game.waitForExit(30000);
    expect(status.has_value(), "the game did not end after its quit was confirmed");
    if (status)
        expect(*status == 0, "the game ended with status " + std::to_string(*status));
    std::printf("exit status: %s\n", status ? std::to_string(*status).c_str() : "none");

    // The saved game of a new player on the first level at normal difficulty, nothing earned.
    auto level = readSaved(game.savedGameFolder() / "level.sav");
    auto difficulty = readSaved(game.savedGameFolder() / "diff.sav");
    auto money = readSaved(game.savedGameFolder() / "money.sav");
    expect(level && difficulty && money, "the saved game is not there whole");
    if (level && difficulty && money) {
        std::int32_t savedLevel = 0;
        std::int32_t savedCash = 0;
        float savedDifficulty = 0;
        std::memcpy(&savedLevel, level->data(), 4);
        std::memcpy(&savedDifficulty, difficulty->data(), 4);
        std::memcpy(&savedCash, money->data(), 4);
        expect(savedLevel == 1, "the saved level is " + std::to_string(savedLevel));
        expect(savedDifficulty == 1.0f, "the saved difficulty is " + std::to_string(savedDifficulty));
        expect(savedCash == 400, "the saved cash is " + std::to_string(savedCash));
        std::printf("saved game: level %d, difficulty %.2f, cash %d\n", savedLevel, savedDifficulty, savedCash);
    }

    std::string errors = game.errorOutput();
    expect(errors.empty(), "the game wrote to stderr: " + errors.substr(0, 300));
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: %s <pigs program> <asset tree>\n", argv[0]);
        return EXIT_FAILURE;
    }
    return runGameCheck("game window", "", [&](const std::filesystem::path& folder) {
        return playAndQuit(argv[1], argv[2], folder);
    });
}
