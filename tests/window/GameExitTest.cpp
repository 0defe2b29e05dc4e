// How the real `pigs` program ends, run headless (no display: its error boxes go to its standard
// error): with status 0 when the player ends it, with a failure status when it ends on an error,
// at start-up or in play. A frame that fails in play is made by libraries preloaded into the
// unchanged program: a key that starts a game from the title (platform/preload/typedkey.cpp),
// and a graphics driver that gives out once the test has seen the level in play
// (FailingDraws.cpp).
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

// The game writes its log in the asset folder when its settings ask for it. In the developer's
// mode any key on the title screen starts a game.
void writeSettings(const std::filesystem::path& assets, bool showTips, bool developerMode) {
    std::ofstream(assets / "data" / "config.xml", std::ios::trunc)
        << "<config showTips=\"" << (showTips ? "true" : "false") << "\" logging=\"true\" mode=\""
        << (developerMode ? "quolk" : "none") << "\" language=\"en\" />";
}

// In play the log names every picture of every frame, a megabyte or more a second: only what
// the game has added since the last look is read.
bool waitForLogLine(const GameProcess& game, const std::string& line, int milliseconds) {
    const std::string wanted = ": " + line + "\n";
    std::string log;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::size_t lookedAt = log.size();
        std::ifstream in(game.assetsFolder() / "log.txt", std::ios::binary);
        if (in.seekg(static_cast<std::streamoff>(lookedAt)))
            log.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (log.find(wanted, lookedAt < wanted.size() ? 0 : lookedAt - wanted.size()) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Drawn in every frame of a level in play, and never on the title screen: the HUD's clock.
const char* const levelInPlayLine = "Name:images\\thermometer\\thermometer.png";

// Files beside the copied assets whose making the preloaded libraries wait for: the player's key
// (platform/preload/typedkey.cpp), and the graphics driver giving out (FailingDraws.cpp).
std::filesystem::path typedKeyFile(const std::filesystem::path& assets) { return assets.parent_path() / "typed-key"; }
std::filesystem::path failingDrawsFile(const std::filesystem::path& assets) {
    return assets.parent_path() / "failing-draws";
}

void makeFile(const std::filesystem::path& file) { std::ofstream{file}; }

// A sanitized program must be told that a library preloaded before its runtime is wanted.
std::string sanitizerOptionsForPreloading() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (options && *options ? std::string(options) + ":" : "") +
           "verify_asan_link_order=0";
}

// A desktop session nobody runs: no X server on this display's socket, and no Wayland socket in the
// player's runtime folder (GameProcess makes it empty). SDL_VIDEODRIVER is left out, as on a plain
// login, so SDL is free to try every driver it has.
std::vector<std::string> noDesktop(const char* display) {
    std::vector<std::string> environment{"SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "WAYLAND_DISPLAY"};
    environment.push_back(display ? std::string("DISPLAY=") + display : std::string("DISPLAY"));
    return environment;
}

// A display number that no X server of this machine listens on.
std::string unusedDisplay() {
    for (int number = 4271;; ++number)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) &&
            !std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
            return ":" + std::to_string(number);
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
    // Whether the error comes from a frame of a level in play, after the title screen.
    bool inPlay;
    // How long the program may take to end once started (or once the player has acted).
    int withinMilliseconds = 60000;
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
     [](const std::filesystem::path& assets) {
         // No tips dialog: the level plays as soon as the key has started it.
         writeSettings(assets, false, true);
         return std::vector<std::string>{"LD_PRELOAD=" PIGS_FAILING_DRAWS ":" PIGS_TYPED_KEY,
                                          "PIGS_TYPED_KEY_FILE=" + typedKeyFile(assets).string(),
                                          "PIGS_FAIL_DRAWS_FILE=" + failingDrawsFile(assets).string(),
                                          sanitizerOptionsForPreloading()};
     },
     [](GameProcess& game) {
         // On the title the developer's mode starts a game at any key; Space is none of its own.
         makeFile(typedKeyFile(game.assetsFolder()));
         ASSERT_TRUE(waitForLogLine(game, levelInPlayLine, 60000)) << "no level came into play";
         makeFile(failingDrawsFile(game.assetsFolder()));
     },
     EXIT_FAILURE, "Engine Error: Error rendering: unable to blit sprite named ", true},
    {"AnErrorAtStartUp",
     [](const std::filesystem::path& assets) {
         std::filesystem::remove(assets / "data" / "levels.xml");
         return std::vector<std::string>{};
     },
     nullptr, EXIT_FAILURE, "Error!: Unable to load data for level! Unable to load level data.", false},
    // Started where no desktop answers (over a plain remote login, in a text console): the game
    // has no window to show, and says so at once instead of playing on unseen.
    {"NoDisplayServerAnswers",
     [](const std::filesystem::path&) { return noDesktop(unusedDisplay().c_str()); },
     nullptr, EXIT_FAILURE, "Error!: Cannot initialize engine: Could not create window.", false, 10000},
    {"NoDisplayNamed",
     [](const std::filesystem::path&) { return noDesktop(nullptr); },
     nullptr, EXIT_FAILURE, "Error!: Cannot initialize engine: Could not create window.", false, 10000},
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
    writeSettings(game.assetsFolder(), true, false);
    game.start(ending.arrange(game.assetsFolder()));
    if (ending.act) {
        ASSERT_TRUE(waitForLogLine(game, "Starting main game loop", 60000)) << "the game did not start";
        ending.act(game);
        if (HasFatalFailure())
            return;
    }
    const std::optional<int> status = game.waitForExit(ending.withinMilliseconds);
    ASSERT_TRUE(status.has_value()) << "the program did not end by itself (or ended by a signal)";
    EXPECT_EQ(*status, ending.status) << "kept in " << folder;
    const std::string errors = game.errorOutput();
    if (*ending.errorBox)
        EXPECT_EQ(errors.rfind(ending.errorBox, 0), 0u) << errors;
    else
        EXPECT_EQ(errors, "");
    if (ending.inPlay) {
        // The log of a level in play is too long to show: it is kept in the folder.
        const std::string log = readFile(game.assetsFolder() / "log.txt");
        const auto failed = log.find(": Displaying error message Error rendering");
        ASSERT_NE(failed, std::string::npos) << "kept in " << folder;
        const auto played = log.find(std::string(": ") + levelInPlayLine + "\n");
        EXPECT_TRUE(played < failed) << "the frame failed before a level was in play; kept in " << folder;
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, GameExitTest, ::testing::ValuesIn(endings),
                         [](const ::testing::TestParamInfo<Ending>& info) { return info.param.name; });

}  // namespace
