// The X desktop seen from outside the game: a screenshot of the whole screen (ImageMagick's
// `import`) and the real pointer (`xdotool`), both run as programs of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// The screen as `import -window root` saw it: 0xRRGGBB pixels, row by row from the top.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
};

// Runs a program found on PATH and waits for it; its output goes to `outputFile`, so that it
// reaches the report only when something went wrong. The exit status, or -1 when it did not run.
int run(const std::vector<std::string>& arguments, const std::string& outputFile);

// Takes a screenshot into `file` (a PPM) and reads it; throws std::runtime_error when it cannot.
Screenshot takeScreenshot(const std::string& file, const std::string& outputFile);
// Reads a screenshot already taken (an 8-bit binary PPM); throws std::runtime_error when it cannot.
Screenshot readScreenshot(const std::string& file);

// The real pointer: moves it to screen pixel (x, y), presses and releases the left button.
void movePointer(int x, int y, const std::string& outputFile);
void pressLeftButton(const std::string& outputFile);
void releaseLeftButton(const std::string& outputFile);
// A key pressed and released on the focused window, by its X name ("Escape", "space").
void pressKey(const std::string& key, const std::string& outputFile);

// Where a window is on the screen and how large, as the X server has it.
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
// The window of that exact title; `xdotool`'s answer goes to `answerFile`. Throws
// std::runtime_error when there is no such window.
WindowGeometry windowGeometry(const std::string& title, const std::string& answerFile);

}  // namespace desktop
