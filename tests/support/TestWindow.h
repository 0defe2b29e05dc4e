// A full-screen game window for tests, of its own class, with a given window procedure.
#pragma once

#include "platform/window.h"

// The default handling of every message.
LRESULT plainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the class (once) and creates a visible 1024x768 pop-up window of it.
HWND createTestWindow(const char* className, WNDPROC procedure = plainWindowProc, HINSTANCE instance = nullptr);
