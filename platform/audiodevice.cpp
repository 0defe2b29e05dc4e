#include "platform/audiodevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alc.h>
#include <AL/alext.h>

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

}  // namespace

namespace platform::audio {

ALCdevice* acquireOutputDevice() {
    Output& out = output();
    if (!out.device) {
        out.loopback = platform::testing::recording();
        out.device = out.loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
        if (!out.device)
            return nullptr;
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
