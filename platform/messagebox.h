// Message boxes with an OK button.
#pragma once

#include "platform/types.h"

constexpr UINT MB_OK = 0x00000000;
constexpr int IDOK = 1;

// Shows the text under the caption and waits for OK: a desktop dialog when there is a display,
// else a line on standard error. Tests record the boxes instead (platform/testing.h).
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
