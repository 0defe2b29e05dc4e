// What the other stand-ins need to know about the game's desktop window; not for the engine or the game.
#pragma once

#include "platform/types.h"

struct SDL_Window;

namespace platform::sdl {

// Starts SDL's video and events once; false when there is no display to open.
bool startVideo();
// Whether a video driver of SDL draws in memory (the tests' display) instead of on a desktop.
bool drawsInMemory(const char* driver);

SDL_Window* windowOf(HWND window);
bool isDestroyed(HWND window);
bool isMinimised(HWND window);
bool hasFocus(HWND window);

}  // namespace platform::sdl
