// The sound manager that opens the sound output and sets up its primary buffer.
#pragma once

#include "platform/types.h"

constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;
constexpr DWORD DSSCL_EXCLUSIVE = 3;
constexpr DWORD DSSCL_WRITEPRIMARY = 4;

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078u);

class CSoundManager {
public:
    CSoundManager() = default;
    // Releases the sound object and with it the output device.
    ~CSoundManager();

    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;

    // Opens the default output device for the window and checks the primary buffer's PCM format
    // (1-2 channels, 100-200000 Hz, 8 or 16 bits); the mixing rate is the sound library's.
    // DS_OK, DSERR_INVALIDPARAM, or DSERR_NODRIVER when there is no output device (scripted: "DirectSoundCreate8").
    HRESULT Initialize(HWND window, DWORD cooperativeLevel, DWORD primaryChannels, DWORD primaryFrequency,
                       DWORD primaryBitRate);

private:
    void release();
    bool holdsDevice = false;
};
