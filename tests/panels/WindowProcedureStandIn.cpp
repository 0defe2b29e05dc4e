// The engine's window needs the game's window procedure. These tests build panels on a bare
// engine, so the default handling stands in; a real window procedure linked in takes its place.
#include "engine/Engine.h"
#include "platform/window.h"

__attribute__((weak)) LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}
