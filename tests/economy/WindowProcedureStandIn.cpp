// The engine's window needs the game's window procedure; without a game, the default handling.
#include "engine/Engine.h"
#include "platform/window.h"

LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}
