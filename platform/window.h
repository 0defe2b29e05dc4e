// The window, its class and the message queue.
#pragma once

#include "platform/types.h"

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct WNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName;
    const char* lpszClassName;
    HICON hIconSm;
};

struct POINT {
    LONG x;
    LONG y;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_MOUSEMOVE = 0x0200;

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;

constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

constexpr int BLACK_BRUSH = 4;
extern const char* const IDC_ARROW;

constexpr LPARAM MAKELPARAM(int low, int high) {
    return static_cast<LPARAM>((static_cast<DWORD>(low) & 0xFFFF) | ((static_cast<DWORD>(high) & 0xFFFF) << 16));
}

// Registers a window class by name; 0 when it fails.
WORD RegisterClassExA(const WNDCLASSEXA* windowClass);

// Creates a window of a registered class: a WS_POPUP window covers the desktop, the picture
// being scaled to the requested size. WM_CREATE reaches the window procedure before it returns.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);

// Shows (SW_SHOW) or hides (SW_HIDE) the window; TRUE when it was visible before.
BOOL ShowWindow(HWND window, int command);

// Closes the window; WM_DESTROY reaches its procedure before this returns. FALSE for a window already gone.
BOOL DestroyWindow(HWND window);

// Takes the next message into msg: the posted ones first, then what the desktop reported
// (the close button, typed characters, pointer movements, exposure). FALSE when none waits.
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage);

// Character translation already happens as messages are taken; nothing is left to do here.
BOOL TranslateMessage(const MSG* msg);

// Hands a message to its window's procedure and returns the procedure's result.
LRESULT DispatchMessageA(const MSG* msg);

// Queues WM_QUIT with the exit code.
void PostQuitMessage(int exitCode);

// The default handling: WM_CLOSE destroys the window; everything else is ignored.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Nothing is painted outside the frame, so validating and invalidating only answer TRUE.
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND window);

// The window that has the keyboard focus, else the newest live window, else null.
HWND GetActiveWindow();

// The game's icon and the arrow pointer: handles only, the desktop chooses what it shows.
HICON LoadIconA(HINSTANCE instance, const char* name);
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);
HGDIOBJ GetStockObject(int object);

// The resource name form of an integer identifier.
inline const char* MAKEINTRESOURCEA(int id) { return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(id)); }

// The handle of the running program.
HINSTANCE GetModuleHandleA(const char* name);
