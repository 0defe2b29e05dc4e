// What the game's entry point would supply: the window procedure and the published game, of
// which these tests have none.
#include "engine/Engine.h"
#include "game/EntryPoint.h"
#include "platform/window.h"

Application* theApplication = nullptr;

LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}
