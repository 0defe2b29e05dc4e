// The program's outermost frame: the crash kit's settings, the main loop, the window procedure
// and the handler that turns an escaped error into a logged, reported and displayed failure.
#pragma once

#include <cstdlib>

#include "platform/window.h"

class Application;

// The one Application, set only once its constructor has returned.
extern Application* theApplication;

extern const char* const crashReportAddress;
extern const char* const supportAddress;

// Runs the game until a quit message ends the process. A fatal error is logged, reported and
// shown in a box, the Application deleted, and the error thrown on to the caller.
int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int show);

// Hands the crash kit its settings; the first call switches it off.
void setUpCrashReporter();

// The code carried by the quit that ends the game on an error (a frame that could not be drawn,
// after its box): the process then ends with a failure status. Every other quit is one the
// player chose (a menu's Quit, Esc on the title, closing the window) and ends with success.
constexpr int quitOnErrorCode = EXIT_FAILURE;

// Dispatches every waiting message; on WM_QUIT the process ends: with a failure status when the
// quit carries quitOnErrorCode, else with status 0.
WPARAM pumpMessages();

// The procedure of the game's window.
LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
