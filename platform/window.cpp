/*
 * Answers the Win32 window and message calls with SDL windows and events. PeekMessageA hands out
 * messages from one shared queue and polls SDL once that is empty; translate then turns desktop
 * events into posted messages or into flags on the window's record, and DispatchMessageA passes a
 * message to the window procedure. A class must be registered before CreateWindowExA can find it,
 * and the first window or injected event starts SDL's video. The test injectors push SDL events,
 * so these go through translate just as real ones do.
 */
#include "platform/window.h"

#include <SDL.h>

#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdlwindow.h"
#include "platform/testing.h"

// The focus and minimise flags change in translate alone, so they follow the desktop only as far
// as its events have been polled. A new record counts as focused until SDL reports otherwise.
struct WindowRecord {
    WNDPROC procedure = nullptr;
    SDL_Window* sdlWindow = nullptr;
    Uint32 sdlId = 0;
    bool destroyed = false;
    bool focused = true;
    bool minimised = false;
};

struct InstanceRecord {};
struct IconRecord {};
struct BrushRecord {};

const char* const IDC_ARROW = MAKEINTRESOURCEA(32512);

namespace {

struct MessageQueue {
    std::map<std::string, WNDCLASSEXA> classes;
    // Handles stay valid for the life of the program, so a stale handle is never a dangling one.
    std::vector<std::unique_ptr<WindowRecord>> windows;
    std::deque<MSG> posted;
    // Quitting is a flag beside the queue, not an entry in it: messages already posted go out
    // first, and a second PostQuitMessage before the first is taken merely replaces the exit code.
    bool quitPosted = false;
    int quitCode = 0;
};

MessageQueue& queue() {
    static MessageQueue instance;
    return instance;
}

bool live(HWND window) { return window && !window->destroyed; }

HWND newestLiveWindow() {
    auto& windows = queue().windows;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (live(it->get()))
            return it->get();
    return nullptr;
}

// An id that fits no live window, such as that of a destroyed one, falls back to the newest live
// window; null comes back only when no window is live.
HWND windowWithId(Uint32 id) {
    for (auto& window : queue().windows)
        if (live(window.get()) && window->sdlId == id)
            return window.get();
    return newestLiveWindow();
}

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window)
        queue().posted.push_back(MSG{window, message, wParam, lParam, 0, {0, 0}});
}

// Typed text arrives as UTF-8; the game reads UTF-16 units, one WM_CHAR each.
void postText(HWND window, const char* text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    while (*bytes) {
        char32_t code = *bytes;
        // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For C3
        // A9, extra is 1, 0xC3 & 0x1F is 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
        int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
        if (extra)
            code &= 0x3F >> extra;
        ++bytes;
        // Stops at a byte that is no continuation, the terminating zero included, so a sequence
        // cut short does not run past the end of the text.
        for (int i = 0; i < extra && (*bytes & 0xC0) == 0x80; ++i, ++bytes)
            code = (code << 6) | (*bytes & 0x3F);
        // A character beyond 16 bits becomes a surrogate pair, high half first: 0x1F600 less
        // 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            post(window, WM_CHAR, 0xD800 + (code >> 10), 0);
            post(window, WM_CHAR, 0xDC00 + (code & 0x3FF), 0);
        } else {
            post(window, WM_CHAR, code, 0);
        }
    }
}

void translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        // With a live window a quit request arrives as WM_CLOSE, so the window's procedure
        // decides; without one nobody could receive that, and WM_QUIT is queued directly.
        if (HWND window = newestLiveWindow())
            post(window, WM_CLOSE, 0, 0);
        else
            PostQuitMessage(0);
        break;
    case SDL_WINDOWEVENT: {
        HWND window = windowWithId(event.window.windowID);
        if (!window)
            break;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: post(window, WM_CLOSE, 0, 0); break;
        case SDL_WINDOWEVENT_EXPOSED: post(window, WM_PAINT, 0, 0); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: window->focused = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: window->focused = false; break;
        case SDL_WINDOWEVENT_MINIMIZED: window->minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: window->minimised = false; break;
        default: break;
        }
        break;
    }
    case SDL_TEXTINPUT:
        postText(windowWithId(event.text.windowID), event.text.text);
        break;
    case SDL_KEYDOWN:
        // SDL gives no text for Esc; the game reads it as character 27, repeating while held.
        if (event.key.keysym.sym == SDLK_ESCAPE)
            post(windowWithId(event.key.windowID), WM_CHAR, 27, 0);
        break;
    case SDL_MOUSEMOTION:
        // Both coordinates share one LPARAM as 16-bit halves, y above x: (500, 400) becomes
        // 0x019001F4.
        post(windowWithId(event.motion.windowID), WM_MOUSEMOVE, 0, MAKELPARAM(event.motion.x, event.motion.y));
        break;
    default:
        break;
    }
}

bool videoStarted = false;

// Whether SDL's video driver shows a desktop window, or is one of those that draw in memory and
// was named in SDL_VIDEODRIVER (a list of names separated by commas).
bool driverAskedFor(const char* driver) {
    if (!driver)
        return false;
    if (!platform::sdl::drawsInMemory(driver))
        return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string names = asked ? asked : "";
    for (std::size_t start = 0; start <= names.size();) {
        std::size_t comma = names.find(',', start);
        std::size_t end = comma == std::string::npos ? names.size() : comma;
        if (SDL_strcasecmp(names.substr(start, end - start).c_str(), driver) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

void pumpDesktopEvents() {
    if (!videoStarted)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        translate(event);
}

Uint32 targetWindowId() {
    HWND window = newestLiveWindow();
    return window ? window->sdlId : 0;
}

void pushEvent(SDL_Event event) {
    // pumpDesktopEvents polls nothing until video is up, so without this an event injected before
    // the first window would wait unread.
    platform::sdl::startVideo();
    SDL_PushEvent(&event);
}

void pushWindowEvent(Uint8 windowEvent) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = targetWindowId();
    event.window.event = windowEvent;
    pushEvent(event);
}

}  // namespace

namespace platform::sdl {

bool startVideo() {
    if (videoStarted)
        return true;
    // The driver is known only once SDL has picked one, so the check follows the start. A refused
    // driver is shut down again and videoStarted stays false, so a later call tries afresh.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return false;
    // Where no desktop answers, SDL falls back by itself to drawing in memory: the game would
    // then play on unseen. Only the tests, the soak and the benchmarks ask for that.
    if (!driverAskedFor(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    videoStarted = true;
    return true;
}

bool drawsInMemory(const char* driver) {
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

SDL_Window* windowOf(HWND window) { return live(window) ? window->sdlWindow : nullptr; }
bool isDestroyed(HWND window) { return !live(window); }
bool isMinimised(HWND window) { return live(window) && window->minimised; }
bool hasFocus(HWND window) { return live(window) && window->focused; }

}  // namespace platform::sdl

WORD RegisterClassExA(const WNDCLASSEXA* windowClass) {
    // takeFailure stands last so that a call with unusable arguments does not use up a scripted
    // failure.
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc ||
        platform::testing::takeFailure("RegisterClassExA"))
        return 0;
    auto& classes = queue().classes;
    if (classes.count(windowClass->lpszClassName))
        return 0;
    classes[windowClass->lpszClassName] = *windowClass;
    return static_cast<WORD>(0xC000 + classes.size());
}

HWND CreateWindowExA(DWORD, const char* className, const char* title, DWORD style, int x, int y, int width,
                     int height, HWND, HMENU, HINSTANCE, void*) {
    auto found = queue().classes.find(className ? className : "");
    // The order matters: an unknown class fails without using up a scripted failure, and a
    // scripted failure returns before video is started.
    if (found == queue().classes.end() || platform::testing::takeFailure("CreateWindowExA") ||
        !platform::sdl::startVideo())
        return nullptr;
    // Hidden at first, so that WM_CREATE is handled before anything shows; ShowWindow below
    // reveals the window when the style has WS_VISIBLE.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (style & WS_POPUP) {
        // A full-screen game: it covers the desktop and loses the screen when it loses the focus.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "1");
        // The window is made at the display's place and size: the full-screen request goes to the
        // window manager, and where none runs (a kiosk, a bare X server), or one ignores it, nobody
        // else would move or size it, while SDL scales the picture to the display's size all the same.
        const SDL_Point corner{x, y};
        // A negative index, for a corner that SDL can place on no display, selects display 0. If
        // the bounds cannot be read, the requested place and size stand.
        const int index = SDL_GetPointDisplayIndex(&corner);
        SDL_Rect display;
        if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) == 0) {
            x = display.x;
            y = display.y;
            width = display.w;
            height = display.h;
        }
    }
    SDL_Window* sdlWindow = SDL_CreateWindow(title ? title : "", x, y, width, height, flags);
    if (!sdlWindow)
        return nullptr;
    auto record = std::make_unique<WindowRecord>();
    record->procedure = found->second.lpfnWndProc;
    record->sdlWindow = sdlWindow;
    record->sdlId = SDL_GetWindowID(sdlWindow);
    // The record keeps its address when the pointer moves into the vector and when the vector
    // grows. It is stored before WM_CREATE so that the procedure can already find the window
    // through GetActiveWindow.
    HWND window = record.get();
    queue().windows.push_back(std::move(record));
    window->procedure(window, WM_CREATE, 0, 0);
    if (style & WS_VISIBLE)
        ShowWindow(window, SW_SHOW);
    // SDL sends SDL_TEXTINPUT only while text input is on, and postText depends on those events.
    SDL_StartTextInput();
    return window;
}

BOOL ShowWindow(HWND window, int command) {
    if (!live(window))
        return FALSE;
    BOOL wasVisible = (SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_SHOWN) ? TRUE : FALSE;
    if (command == SW_HIDE)
        SDL_HideWindow(window->sdlWindow);
    else
        SDL_ShowWindow(window->sdlWindow);
    return wasVisible;
}

BOOL DestroyWindow(HWND window) {
    if (!live(window))
        return FALSE;
    // The desktop window disappears at once; SDL releases it with the program, so whatever
    // was made on it stays valid until then.
    SDL_HideWindow(window->sdlWindow);
    // The window still counts as live during WM_DESTROY, so its procedure can use the handle.
    // Afterwards the handle is refused, and DispatchMessageA drops messages still queued for it.
    window->procedure(window, WM_DESTROY, 0, 0);
    window->destroyed = true;
    return TRUE;
}

BOOL PeekMessageA(MSG* msg, HWND, UINT, UINT, UINT removeMessage) {
    auto& q = queue();
    // SDL is polled only when nothing waits here, and then until it is empty, so one poll may
    // supply several calls. The window and filter arguments are ignored.
    if (q.posted.empty() && !q.quitPosted)
        pumpDesktopEvents();
    if (!q.posted.empty()) {
        *msg = q.posted.front();
        if (removeMessage & PM_REMOVE)
            q.posted.pop_front();
        return TRUE;
    }
    // WM_QUIT comes after the last posted message and carries no window, so dispatching it does
    // nothing. Without PM_REMOVE the flag stays set and the next call reports it again.
    if (q.quitPosted) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, 0, {0, 0}};
        if (removeMessage & PM_REMOVE)
            q.quitPosted = false;
        return TRUE;
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || !live(msg->hwnd))
        return 0;
    return msg->hwnd->procedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
    queue().quitPosted = true;
    queue().quitCode = exitCode;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE)
        DestroyWindow(window);
    return 0;
}

BOOL ValidateRect(HWND, const RECT*) { return TRUE; }
BOOL InvalidateRect(HWND, const RECT*, BOOL) { return TRUE; }
BOOL UpdateWindow(HWND window) { return live(window) ? TRUE : FALSE; }

HWND GetActiveWindow() {
    for (auto& window : queue().windows)
        if (live(window.get()) && window->focused && !window->minimised)
            return window.get();
    return newestLiveWindow();
}

// This and the three functions below return the address of a static record, so the handle is never
// null and lasts as long as the program.
HICON LoadIconA(HINSTANCE, const char*) {
    static IconRecord icon;
    return &icon;
}

HCURSOR LoadCursorA(HINSTANCE, const char*) {
    static IconRecord arrow;
    return &arrow;
}

HGDIOBJ GetStockObject(int) {
    static BrushRecord black;
    return &black;
}

HINSTANCE GetModuleHandleA(const char*) {
    static InstanceRecord program;
    return &program;
}

namespace platform::testing {

void injectMouseMove(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = targetWindowId();
    event.motion.x = x;
    event.motion.y = y;
    pushEvent(event);
}

void injectText(const std::string& utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = targetWindowId();
    SDL_strlcpy(event.text.text, utf8.c_str(), sizeof event.text.text);
    pushEvent(event);
}

void injectEscapeKey(bool repeat) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = targetWindowId();
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    pushEvent(event);
}

void injectQuickClick(int button) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = targetWindowId();
        event.button.button = static_cast<Uint8>(button == 0 ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT);
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        pushEvent(event);
    }
}

void injectClose() { pushWindowEvent(SDL_WINDOWEVENT_CLOSE); }
// The flag changes when PeekMessageA next polls SDL; until then hasFocus gives the old answer.
void injectFocus(bool gained) { pushWindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST); }
void injectMinimise() { pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); }
void injectRestore() { pushWindowEvent(SDL_WINDOWEVENT_RESTORED); }

void setScreenSize(int width, int height) {
    HWND window = newestLiveWindow();
    if (!window)
        return;
    // Full screen ends first because SDL keeps a full-screen desktop window at the display's size.
    SDL_SetWindowFullscreen(window->sdlWindow, 0);
    SDL_SetWindowSize(window->sdlWindow, width, height);
}

}  // namespace platform::testing
