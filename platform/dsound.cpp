/*
 * Claims the shared output device for a sound manager and gives it back on destruction or before
 * another Initialize; the primary format is only validated, not passed on.
 */
#include "platform/dsound.h"

#include "platform/audiodevice.h"
#include "platform/sdlwindow.h"
#include "platform/testing.h"

CSoundManager::~CSoundManager() { release(); }

// The flag makes repeated calls harmless and keeps a manager from giving back a device it never
// acquired.
void CSoundManager::release() {
    if (holdsDevice)
        platform::audio::releaseOutputDevice();
    holdsDevice = false;
}

HRESULT CSoundManager::Initialize(HWND window, DWORD cooperativeLevel, DWORD primaryChannels, DWORD primaryFrequency,
                                  DWORD primaryBitRate) {
    // Released first, so a failed call leaves no device held.
    release();
    if (auto failure = platform::testing::takeFailure("DirectSoundCreate8"))
        return *failure ? static_cast<HRESULT>(*failure) : DSERR_NODRIVER;
    if (platform::sdl::isDestroyed(window) || cooperativeLevel < DSSCL_NORMAL || cooperativeLevel > DSSCL_WRITEPRIMARY ||
        primaryChannels < 1 || primaryChannels > 2 || primaryFrequency < 100 || primaryFrequency > 200000 ||
        (primaryBitRate != 8 && primaryBitRate != 16))
        return DSERR_INVALIDPARAM;
    if (!platform::audio::acquireOutputDevice())
        return DSERR_NODRIVER;
    holdsDevice = true;
    return DS_OK;
}
