/*
 * Polled mouse and keyboard devices built on SDL. DirectInput8Create makes the input object,
 * CreateDevice makes a device from it, and the device needs SetDataFormat and then Acquire before
 * GetDeviceState delivers anything. Keys and held buttons come from SDL's current state, while
 * movement, wheel turns and short presses are gathered by an event watch into one record that all
 * mouse devices share. A read that fails because the foreground was lost, or because a test
 * scripted it, ends the acquisition until Acquire succeeds again.
 */
#include "platform/dinput8.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/internal.h"
#include "platform/sdlwindow.h"
#include "platform/testing.h"

const GUID GUID_SysMouse = {0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_SysKeyboard = {0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID IID_IDirectInput8A = {0xBF798030, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};

// SetDataFormat recognises a format by its address, so each of these must remain the one object
// the header's extern declaration refers to. The fourth field is the exact buffer size
// GetDeviceState accepts.
const DIDATAFORMAT c_dfDIMouse2 = {24, 16, 2, sizeof(DIMOUSESTATE2), 11};
const DIDATAFORMAT c_dfDIKeyboard = {24, 16, 2, 256, 256};

namespace {

constexpr BYTE held = 0x80;

// The state's button byte of each of SDL's buttons: left, middle, right, X1, X2.
constexpr int buttonBytes[] = {0, 2, 1, 3, 4};

// The game reads the mouse twice a frame, once for the left button and then once for the right.
// A press is kept for the next two reads, so that a tap released before its button's read still
// shows there as down once, wherever it falls between the reads; a held button shows down for as
// long as it is held.
constexpr int readsKeepingAPress = 2;

// Movement and wheel turns since the mouse was last read, and the presses still kept, gathered
// from the desktop's events.
struct MouseMotion {
    LONG x = 0;
    LONG y = 0;
    LONG wheel = 0;
    std::array<int, 5> pressReadsLeft{};  // by button byte
    // Mouse devices alive; the event watch is installed while this is above 0.
    int watchers = 0;
};

MouseMotion& motion() {
    static MouseMotion instance;
    return instance;
}

// SDL calls this as events are queued, so movement between two reads adds up instead of being
// lost. SDL ignores a watch's result, so returning 1 does not affect the event.
int gatherMotion(void*, SDL_Event* event) {
    if (event->type == SDL_MOUSEMOTION) {
        motion().x += event->motion.xrel;
        motion().y += event->motion.yrel;
    } else if (event->type == SDL_MOUSEWHEEL) {
        // One wheel step counts as 120, so a y of -2 adds -240.
        motion().wheel += event->wheel.y * 120;
    } else if (event->type == SDL_MOUSEBUTTONDOWN && event->button.button >= 1 && event->button.button <= 5) {
        // The range check above keeps both lookups in bounds. SDL's right button, 3, gives
        // buttonBytes[2], which is byte 1. A new press sets the count back to 2 rather than adding
        // to it.
        motion().pressReadsLeft[buttonBytes[event->button.button - 1]] = readsKeepingAPress;
    }
    return 1;
}

void readMouse(DIMOUSESTATE2& state) {
    // Pumping first lets gatherMotion take in waiting events before the totals are copied. The
    // totals are then cleared, so a movement is reported by one read only, even with several mouse
    // devices.
    SDL_PumpEvents();
    state = DIMOUSESTATE2{motion().x, motion().y, motion().wheel, {}};
    motion().x = motion().y = motion().wheel = 0;
    unsigned buttons = 0;
    // Scripted buttons replace both the real buttons and the kept presses, though the kept presses
    // still age below.
    if (auto scripted = platform::internal::scriptedMouseButtons()) {
        buttons = *scripted;
    } else {
        Uint32 mask = SDL_GetMouseState(nullptr, nullptr);
        for (int button = 1; button <= 5; ++button)
            if (mask & SDL_BUTTON(button))
                buttons |= 1u << buttonBytes[button - 1];
        for (int i = 0; i < 5; ++i)
            if (motion().pressReadsLeft[i] > 0)
                buttons |= 1u << i;
    }
    // Ageing comes after the buttons were collected. A tap pressed and released before a read
    // starts at 2: that read shows it down and leaves 1, the next shows it down and leaves 0, and
    // the third shows it up.
    for (int& readsLeft : motion().pressReadsLeft)
        if (readsLeft > 0)
            --readsLeft;
    for (int i = 0; i < 5; ++i)
        state.rgbButtons[i] = (buttons & (1u << i)) ? held : 0;
}

// Key codes of the keyboard state: the PC keyboard's scan codes, extended keys with bit 7.
struct KeyCode {
    SDL_Scancode scancode;
    BYTE code;
};
// Right Ctrl, for example, is left Ctrl's 0x1D with bit 7 added, 0x9D. A key without an entry here
// always reads as up.
constexpr KeyCode keyCodes[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09}, {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F}, {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12}, {SDL_SCANCODE_R, 0x13}, {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15}, {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17}, {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_LCTRL, 0x1D}, {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21}, {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25}, {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28}, {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F}, {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33}, {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36}, {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D}, {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42}, {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49}, {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51}, {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_RALT, 0xB8}, {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7}, {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_PAGEUP, 0xC9}, {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_END, 0xCF}, {SDL_SCANCODE_DOWN, 0xD0}, {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2}, {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_LGUI, 0xDB}, {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
};

// The buffer must hold 256 bytes, which GetDeviceState ensures through its size check. SDL's array
// is indexed by scancode and has count entries, hence the bound test before each lookup.
void readKeyboard(BYTE* keys) {
    SDL_PumpEvents();
    int count = 0;
    const Uint8* pressed = SDL_GetKeyboardState(&count);
    std::memset(keys, 0, 256);
    for (const KeyCode& key : keyCodes)
        if (key.scancode < count && pressed[key.scancode])
            keys[key.code] = held;
}

// The result of a call that a test made fail now: the code it gave, else the call's usual failure; S_OK otherwise.
HRESULT scriptedFailure(const std::string& name, HRESULT usual) {
    auto failure = platform::testing::takeFailure(name.c_str());
    if (!failure)
        return S_OK;
    // A scripted code of 0 selects the usual failure, so 0 for "Mouse::Acquire" gives
    // DIERR_OTHERAPPHASPRIO.
    return *failure ? static_cast<HRESULT>(*failure) : usual;
}

}  // namespace

// The kind is tested first, so keyboards leave the watcher count alone. Only the step from 0 to 1
// installs the watch; a second one would count every movement twice.
IDirectInputDevice8A::IDirectInputDevice8A(Kind kind) : kind(kind) {
    if (kind == Kind::mouse && motion().watchers++ == 0)
        SDL_AddEventWatch(gatherMotion, nullptr);
}

IDirectInputDevice8A::~IDirectInputDevice8A() {
    if (kind == Kind::mouse && --motion().watchers == 0)
        SDL_DelEventWatch(gatherMotion, nullptr);
}

HRESULT IDirectInputDevice8A::scripted(const char* call, HRESULT usual) const {
    return scriptedFailure(std::string(kind == Kind::mouse ? "Mouse::" : "Keyboard::") + call, usual);
}

// Without DISCL_FOREGROUND the window is not looked at. That includes a device whose cooperative
// level was never set, since its flags are 0.
bool IDirectInputDevice8A::windowInForeground() const {
    if (!(cooperation & DISCL_FOREGROUND))
        return true;
    return platform::sdl::hasFocus(window) && !platform::sdl::isMinimised(window);
}

HRESULT IDirectInputDevice8A::SetDataFormat(const DIDATAFORMAT* newFormat) {
    if (acquired)
        return DIERR_ACQUIRED;
    if (HRESULT failure = scripted("SetDataFormat", DIERR_INVALIDPARAM))
        return failure;
    // Addresses are compared, not contents: a copy of the right format is refused.
    if (newFormat != (kind == Kind::mouse ? &c_dfDIMouse2 : &c_dfDIKeyboard))
        return DIERR_INVALIDPARAM;
    format = newFormat;
    return DI_OK;
}

HRESULT IDirectInputDevice8A::SetCooperativeLevel(HWND newWindow, DWORD flags) {
    if (acquired)
        return DIERR_ACQUIRED;
    if (HRESULT failure = scripted("SetCooperativeLevel", DIERR_INVALIDPARAM))
        return failure;
    // Exactly one flag of each pair is required. Flags of 6 (nonexclusive, foreground) pass, while
    // 4 alone fails because both exclusivity flags are clear and so compare equal. Only foreground
    // use requires a window that still exists.
    bool exclusive = flags & DISCL_EXCLUSIVE, nonExclusive = flags & DISCL_NONEXCLUSIVE;
    bool foreground = flags & DISCL_FOREGROUND, background = flags & DISCL_BACKGROUND;
    if (exclusive == nonExclusive || foreground == background || (foreground && platform::sdl::isDestroyed(newWindow)))
        return DIERR_INVALIDPARAM;
    window = newWindow;
    cooperation = flags;
    return DI_OK;
}

HRESULT IDirectInputDevice8A::Acquire() {
    if (!format)
        return DIERR_INVALIDPARAM;
    // Checked before the scripted failure, so a redundant call does not use one up.
    if (acquired)
        return DI_NOEFFECT;
    if (HRESULT failure = scripted("Acquire", DIERR_OTHERAPPHASPRIO))
        return failure;
    if (!windowInForeground())
        return DIERR_OTHERAPPHASPRIO;
    acquired = true;
    if (kind == Kind::mouse) {
        // Movement and presses from before the mouse was acquired are not the game's.
        DIMOUSESTATE2 discarded;
        // The read pumps events and may record new presses, so the presses are cleared after it. A
        // button still held shows as down in the next read, because that comes from SDL's current
        // state.
        readMouse(discarded);
        motion().pressReadsLeft = {};
    }
    return DI_OK;
}

HRESULT IDirectInputDevice8A::Unacquire() {
    if (!acquired)
        return DI_NOEFFECT;
    acquired = false;
    return DI_OK;
}

HRESULT IDirectInputDevice8A::GetCapabilities(DIDEVCAPS* caps) {
    if (!caps || caps->dwSize != sizeof(DIDEVCAPS))
        return DIERR_INVALIDPARAM;
    *caps = DIDEVCAPS{};
    caps->dwSize = sizeof(DIDEVCAPS);
    // A scripted failure only clears the attached flag here; the call itself still succeeds. The 1
    // merely has to be nonzero, so that a scripted code of 0 counts too.
    caps->dwFlags = scripted("GetCapabilities", 1) ? 0 : DIDC_ATTACHED;
    caps->dwDevType = kind == Kind::mouse ? 0x12 : 0x13;
    caps->dwAxes = kind == Kind::mouse ? 3 : 0;
    caps->dwButtons = kind == Kind::mouse ? 5 : 128;
    return DI_OK;
}

HRESULT IDirectInputDevice8A::GetDeviceState(DWORD size, void* data) {
    // The exact size match is what makes the casts below fit the caller's buffer.
    if (!format || !data || size != format->dwDataSize)
        return DIERR_INVALIDPARAM;
    if (!acquired)
        return DIERR_NOTACQUIRED;
    HRESULT failure = scripted("GetDeviceState", DIERR_INPUTLOST);
    if (!failure && !windowInForeground())
        failure = DIERR_INPUTLOST;
    // Leaving before the read keeps the buffer untouched. Further calls give DIERR_NOTACQUIRED
    // until Acquire succeeds, which for a mouse also drops what was gathered meanwhile.
    if (failure) {
        // Input lost: the device must be acquired again.
        acquired = false;
        return failure;
    }
    if (kind == Kind::mouse)
        readMouse(*static_cast<DIMOUSESTATE2*>(data));
    else
        readKeyboard(static_cast<BYTE*>(data));
    return DI_OK;
}

ULONG IDirectInputDevice8A::Release() {
    // The count is copied because the member is gone after the delete.
    ULONG left = --references;
    if (left == 0)
        delete this;
    return left;
}

// The new device starts with one reference, owned by the caller, and keeps no link to this object,
// so either may be released first. Once the first check passes, a failure leaves *out null.
HRESULT IDirectInput8A::CreateDevice(REFGUID device, IDirectInputDevice8A** out, void* outer) {
    if (!out || outer)
        return DIERR_INVALIDPARAM;
    *out = nullptr;
    bool mouse = device == GUID_SysMouse;
    if (!mouse && !(device == GUID_SysKeyboard))
        return DIERR_DEVICENOTREG;
    if (HRESULT failure = scriptedFailure(mouse ? "Mouse::CreateDevice" : "Keyboard::CreateDevice", DIERR_DEVICENOTREG))
        return failure;
    *out = new IDirectInputDevice8A(mouse ? IDirectInputDevice8A::Kind::mouse : IDirectInputDevice8A::Kind::keyboard);
    return DI_OK;
}

ULONG IDirectInput8A::Release() {
    ULONG left = --references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, REFIID interfaceId, void** out, void* outer) {
    if (!out)
        return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (!instance || outer)
        return DIERR_INVALIDPARAM;
    if (version != DIRECTINPUT_VERSION || !(interfaceId == IID_IDirectInput8A))
        return DIERR_NOINTERFACE;
    if (HRESULT failure = scriptedFailure("DirectInput8Create", DIERR_GENERIC))
        return failure;
    // Started last, so refused arguments or a scripted failure never open the desktop's video,
    // which SDL's mouse and keyboard input depends on.
    if (!platform::sdl::startVideo())
        return DIERR_GENERIC;
    *out = new IDirectInput8A;
    return DI_OK;
}
