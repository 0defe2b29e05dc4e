// The one game object: it owns the engine and everything in the game.
#pragma once

#include "platform/types.h"

class Application {
public:
    // Loads everything and ends paused on the title screen; throws std::runtime_error on failure.
    explicit Application(HINSTANCE instance);
    ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // One pass of the game: input, a frame, and the timers that are due.
    int tick();

    // A typed character from the window.
    void onChar(int character);

    // The pointer moved to (x, y) in screen pixels; may be negative outside the picture.
    void onMouseMove(int x, int y);

    HWND getWindow();
    void destroyWindow();
};
