#include "platform/audiodevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdlib>

#include "platform/testing.h"

namespace {

struct Output {
    ALCdevice* device = nullptr;
    int users = 0;
    bool loopback = false;
};

Output& output() {
    static Output instance;
    return instance;
}

// The game ends by leaving the process with its engine still standing: whatever still holds the
// output when the program ends, the device is closed here, after the sound library has given
// back its context (its own exit handler, registered later, runs first).
void closeAtExit() {
    Output& out = output();
    if (!out.device)
        return;
    alcCloseDevice(out.device);
    out.device = nullptr;
    out.users = 0;
}

}  // namespace

namespace platform::audio {

ALCdevice* acquireOutputDevice() {
    Output& out = output();
    if (!out.device) {
        out.loopback = platform::testing::recording();
        out.device = out.loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
        if (!out.device)
            return nullptr;
        static const bool closedAtExit = std::atexit(closeAtExit) == 0;
        (void)closedAtExit;
    }
    ++out.users;
    return out.device;
}

void releaseOutputDevice() {
    Output& out = output();
    if (out.users == 0 || --out.users > 0)
        return;
    alcCloseDevice(out.device);
    out.device = nullptr;
}

bool outputIsLoopback() { return output().device && output().loopback; }

}  // namespace platform::audio
