/*
 * Implements Application for the entry point's tests: each method records its call in the global
 * fake, then runs the test's hook if one is set.
 */
#include "tests/entry/FakeApplication.h"

#include "engine/MenuCallback.h"
#include "game/Application.h"
#include "game/EntryPoint.h"

FakeApplicationScript fake;

Application::Application(HINSTANCE instance) {
    ++fake.constructed;
    // One window serves until the script is reset. Its messages go to the real windowProc.
    if (!fake.window) {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = "DirectXWindow";
        RegisterClassExA(&windowClass);
        fake.window = CreateWindowExA(0, "DirectXWindow", "Tillowen", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768,
                                      nullptr, nullptr, instance, nullptr);
    }
    // Comes last, so a hook that pumps messages or throws finds the window made.
    if (fake.onConstruct)
        fake.onConstruct();
}

Application::~Application() { ++fake.destroyed; }

int Application::tick() {
    // Counted before the hook, which therefore sees the first tick as 1.
    ++fake.ticks;
    if (fake.onTick)
        fake.onTick(fake.ticks);
    return 0;
}

void Application::onChar(int character) {
    fake.characters.push_back(character);
    if (fake.onChar)
        fake.onChar(character);
}

void Application::onMouseMove(int x, int y) { fake.mouseMoves.emplace_back(x, y); }

HWND Application::getWindow() { return fake.window; }

void Application::destroyWindow() { DestroyWindow(fake.window); }
