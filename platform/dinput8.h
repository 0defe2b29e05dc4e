// The mouse and keyboard devices read by polling, as the input system of the game's home platform has them.
#pragma once

#include "platform/types.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using REFGUID = const GUID&;
using REFIID = const GUID&;

inline bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}

extern const GUID GUID_SysMouse;
extern const GUID GUID_SysKeyboard;
extern const GUID IID_IDirectInput8A;

constexpr DWORD DIRECTINPUT_VERSION = 0x0800;

// The layout a device's state is read in; only the two standard ones exist here.
struct DIDATAFORMAT {
    DWORD dwSize;
    DWORD dwObjSize;
    DWORD dwFlags;
    DWORD dwDataSize;
    DWORD dwNumObjs;
};
extern const DIDATAFORMAT c_dfDIMouse2;    // DIMOUSESTATE2, 11 objects, 20 bytes
extern const DIDATAFORMAT c_dfDIKeyboard;  // 256 key bytes

// Movement since the last read (x, y, wheel), then the buttons; a held button has bit 7 set.
struct DIMOUSESTATE2 {
    LONG lX;
    LONG lY;
    LONG lZ;
    BYTE rgbButtons[8];
};

struct DIDEVCAPS {
    DWORD dwSize;  // 44
    DWORD dwFlags;
    DWORD dwDevType;
    DWORD dwAxes;
    DWORD dwButtons;
    DWORD dwPOVs;
    DWORD dwFFSamplePeriod;
    DWORD dwFFMinTimeResolution;
    DWORD dwFirmwareRevision;
    DWORD dwHardwareRevision;
    DWORD dwFFDriverVersion;
};
constexpr DWORD DIDC_ATTACHED = 0x00000001;

constexpr DWORD DISCL_EXCLUSIVE = 0x00000001;
constexpr DWORD DISCL_NONEXCLUSIVE = 0x00000002;
constexpr DWORD DISCL_FOREGROUND = 0x00000004;
constexpr DWORD DISCL_BACKGROUND = 0x00000008;

constexpr HRESULT DI_OK = 0;
constexpr HRESULT DI_NOEFFECT = 1;
constexpr HRESULT DIERR_GENERIC = E_FAIL;
constexpr HRESULT DIERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000Cu);
constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001Eu);
constexpr HRESULT DIERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT DIERR_ACQUIRED = static_cast<HRESULT>(0x800700AAu);
constexpr HRESULT DIERR_DEVICENOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT DIERR_NOINTERFACE = static_cast<HRESULT>(0x80004002u);

// The system mouse or keyboard. Scripted failures (platform/testing.h) are named by device and
// call, e.g. "Mouse::Acquire", "Keyboard::GetDeviceState".
class IDirectInputDevice8A {
public:
    // Chooses the state layout: c_dfDIMouse2 for the mouse, c_dfDIKeyboard for the keyboard.
    HRESULT SetDataFormat(const DIDATAFORMAT* format);
    // Foreground devices need the window and are lost while it is minimised or without the focus.
    HRESULT SetCooperativeLevel(HWND window, DWORD flags);
    // Starts reading; DI_NOEFFECT when already acquired, DIERR_OTHERAPPHASPRIO for a foreground
    // device whose window is in the background.
    HRESULT Acquire();
    // Stops reading; DI_NOEFFECT when not acquired.
    HRESULT Unacquire();
    // DIDC_ATTACHED is set ("Mouse::GetCapabilities" scripted: the device reports itself detached).
    HRESULT GetCapabilities(DIDEVCAPS* caps);
    // Reads the state; the buffer is untouched on failure. DIERR_INPUTLOST (and no longer acquired)
    // when a foreground device's window went to the background, DIERR_NOTACQUIRED before Acquire.
    HRESULT GetDeviceState(DWORD size, void* data);
    // Drops a reference; the device goes with the last one. The count left.
    ULONG Release();

private:
    friend class IDirectInput8A;
    enum class Kind { mouse, keyboard };
    explicit IDirectInputDevice8A(Kind kind);
    ~IDirectInputDevice8A();
    // The failure a test scripted for this device's call (e.g. "Mouse::Acquire"), or S_OK.
    HRESULT scripted(const char* call, HRESULT usual) const;
    bool windowInForeground() const;

    Kind kind;
    ULONG references = 1;
    const DIDATAFORMAT* format = nullptr;
    HWND window = nullptr;
    DWORD cooperation = 0;
    bool acquired = false;
};

class IDirectInput8A {
public:
    // Creates the device for GUID_SysMouse or GUID_SysKeyboard ("Mouse::CreateDevice" or "Keyboard::CreateDevice").
    HRESULT CreateDevice(REFGUID device, IDirectInputDevice8A** out, void* outer);
    // Drops a reference; the object goes with the last one. The count left.
    ULONG Release();

private:
    friend HRESULT DirectInput8Create(HINSTANCE, DWORD, REFIID, void**, void*);
    IDirectInput8A() = default;
    ULONG references = 1;
};

using LPDIRECTINPUT8A = IDirectInput8A*;
using LPDIRECTINPUTDEVICE8A = IDirectInputDevice8A*;

// Creates the input object (version 0x0800, IID_IDirectInput8A) into *out; fails when the desktop's
// input cannot be opened (scripted: "DirectInput8Create").
HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, REFIID interfaceId, void** out, void* outer);
