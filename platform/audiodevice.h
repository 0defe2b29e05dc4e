// The one sound output that the primary buffer and the sound library share. Not for the engine or the game.
#pragma once

#include <cstddef>

struct ALCdevice_struct;
using ALCdevice = ALCdevice_struct;

namespace platform::audio {

// The default output device, opened by its first user and closed after its last; null when the
// machine has none. Under test control it is a loopback device that renders only when asked
// (platform::testing::renderAudio), so tests never reach a sound card and hear nothing.
ALCdevice* acquireOutputDevice();
void releaseOutputDevice();

// Whether the open device is the loopback one.
bool outputIsLoopback();

}  // namespace platform::audio
