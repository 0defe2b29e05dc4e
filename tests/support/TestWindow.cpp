/*
 * A window class is registered and used at once for a window at the screen's origin.
 */
#include "tests/support/TestWindow.h"

LRESULT plainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND createTestWindow(const char* className, WNDPROC procedure, HINSTANCE instance) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = className;
    // The result is not checked: a name already registered keeps its earlier class, and with it
    // the earlier procedure.
    RegisterClassExA(&windowClass);
    return CreateWindowExA(0, className, "test", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr, instance,
                           nullptr);
}
