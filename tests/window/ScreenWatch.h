// A screen watched from outside, as a player watches it: screenshot after screenshot until it
// shows what is expected, or, for something that must not come, for as long as it could come.
// A screenshot that cannot be read, or that is not of the whole screen, tells nothing about the
// screen: it is a failure, never taken for a screen without what was looked for.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/window/Desktop.h"
#include "tests/window/ExpectedScreen.h"

class ScreenWatch {
public:
    // Takes a screenshot into the file and reads it; throws std::runtime_error when it cannot.
    using Camera = std::function<desktop::Screenshot(const std::string& file)>;
    // Whether the program on the screen still runs: the screen of one that has ended shows
    // nothing of it.
    using Running = std::function<bool()>;

    // Each screen's last screenshot is kept in `folder`, under the screen's name. `view` is the
    // screen the game fills: 1024x768 unless said otherwise.
    ScreenWatch(std::filesystem::path folder, Camera camera, Running running, GameView view = GameView());

    // Looks until the screen shows `expected`: false, noted as a failure, when it has not come in
    // time or a screenshot cannot be read.
    bool waitFor(const char* name, const ExpectedScreen& expected, int milliseconds);
    // Looks for the whole time: false, noted as a failure, as soon as the screen shows `unwanted`
    // or a screenshot cannot be read.
    bool staysAway(const char* name, const ExpectedScreen& unwanted, int milliseconds);

    const std::vector<std::string>& failures() const { return failed; }

private:
    struct Look {
        std::string file;
        std::string problem;  // why the screenshot says nothing; empty when it was compared
        ExpectedScreen::Comparison seen;
        bool shows = false;
    };
    // One screenshot compared with the screen.
    Look look(const char* name, const ExpectedScreen& screen);
    bool fail(const char* name, const std::string& problem, const std::string& file);

    std::filesystem::path folder;
    Camera camera;
    Running running;
    GameView view;
    std::vector<std::string> failed;
};
