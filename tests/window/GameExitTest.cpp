// How the real `pigs` program ends, run headless (no display: its error boxes go to its standard
// error): with status 0 when the player ends it, with a failure status when it ends on an error,
// at start-up or in play. A frame that fails in play is made by a library preloaded into the
// unchanged program (FailingDraws.cpp), standing for a graphics driver that gives out.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/window/GameProcess.h"

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game writes its log in the asset folder when its settings ask for it.
void switchLoggingOn(const std::filesystem::path& assets) {
    std::ofstream(assets / "data" / "config.xml", std::ios::trunc)
        << "<config showTips=\"true\" logging=\"true\" mode=\"none\" language=\"en\" />";
}

bool waitForLogLine(const GameProcess& game, const std::string& line, int milliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (readFile(game.assetsFolder() / "log.txt").find(": " + line + "\n") != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// A sanitized program must be told that a library preloaded before its runtime is wanted.
std::string sanitizerOptionsForPreloading() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (options && *options ? std::string(options) + ":" : "") +
           "verify_asan_link_order=0";
}

struct Ending {
    const char* name;
    // Readies the copied assets; returns what to add to the program's environment.
    std::function<std::vector<std::string>(const std::filesystem::path& assets)> arrange;
    // What the player does once the program plays (nothing: the program ends by itself).
    std::function<void(GameProcess&)> act;
    int status;
    // The start of the error box's line on standard error; empty: nothing is written there.
    const char* errorBox;
    // Whether the error comes from a frame of the running game, after its start-up.
    bool inPlay;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

const Ending endings[] = {
    {"TheWindowClosedByTheDesktopInPlay",
     [](const std::filesystem::path&) { return std::vector<std::string>{}; },
     [](GameProcess& game) {
         // The desktop asks the window to close (as on a log-out); the game takes it as a Quit.
         std::this_thread::sleep_for(std::chrono::milliseconds(500));
         ::kill(game.pid(), SIGTERM);
     },
     0, "", false},
    {"AFrameThatCannotBeDrawnInPlay",
     [](const std::filesystem::path&) {
         return std::vector<std::string>{"LD_PRELOAD=" PIGS_FAILING_DRAWS, "PIGS_FAIL_DRAWS_AFTER_FRAMES=6",
                                          sanitizerOptionsForPreloading()};
     },
     nullptr, EXIT_FAILURE, "Engine Error: Error rendering: unable to blit sprite named ", true},
    {"AnErrorAtStartUp",
     [](const std::filesystem::path& assets) {
         std::filesystem::remove(assets / "data" / "levels.xml");
         return std::vector<std::string>{};
     },
     nullptr, EXIT_FAILURE, "Error!: Unable to load data for level! Unable to load level data.", false},
};

class GameExitTest : public ::testing::TestWithParam<Ending> {
protected:
    GameExitTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pigs-game-exit-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            folder = pattern;
    }
    ~GameExitTest() override {
        std::error_code ignored;
        if (!folder.empty() && !HasFailure())
            std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
};

TEST_P(GameExitTest, EndsWithTheStatusOfItsCause) {
    const Ending& ending = GetParam();
    ASSERT_FALSE(folder.empty());
    GameProcess game(PIGS_PROGRAM, PIGS_ASSETS_DIR, folder);
    switchLoggingOn(game.assetsFolder());
    game.start(ending.arrange(game.assetsFolder()));
    if (ending.act) {
        ASSERT_TRUE(waitForLogLine(game, "Starting main game loop", 60000)) << "the game did not start";
        ending.act(game);
    }
    const std::optional<int> status = game.waitForExit(60000);
    ASSERT_TRUE(status.has_value()) << "the program did not end by itself (or ended by a signal)";
    EXPECT_EQ(*status, ending.status) << "kept in " << folder;
    const std::string errors = game.errorOutput();
    if (*ending.errorBox)
        EXPECT_EQ(errors.rfind(ending.errorBox, 0), 0u) << errors;
    else
        EXPECT_EQ(errors, "");
    if (ending.inPlay) {
        const std::string log = readFile(game.assetsFolder() / "log.txt");
        const auto started = log.find(": Starting main game loop\n");
        ASSERT_NE(started, std::string::npos) << log;
        EXPECT_NE(log.find(": Displaying error message Error rendering", started), std::string::npos) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, GameExitTest, ::testing::ValuesIn(endings),
                         [](const ::testing::TestParamInfo<Ending>& info) { return info.param.name; });

}  // namespace
