/*
 * Plays and adjusts one sound through the BASS library. Each call first selects device 1, and if
 * that fails it returns early without touching the sample. The constructor then leaves the handle
 * at 0 and does not throw.
 */
#include "engine/Sample.h"

#include <stdexcept>

Sample::Sample(const char* file, const char* name, bool loop) : name(name ? name : ""), handle(0) {
    if (!BASS_SetDevice(1))
        return;
    handle = BASS_SampleLoad(FALSE, file, 0, 0, 65535, loop ? BASS_SAMPLE_LOOP : 0);
    if (!handle)
        throw std::runtime_error(std::string("Unable to load sample: ") + (file ? file : ""));
}

void Sample::play() {
    if (BASS_SetDevice(1))
        BASS_SamplePlay(handle);
}

bool Sample::pause() {
    if (!BASS_SetDevice(1))
        return true;
    return BASS_ChannelPause(handle);
}

bool Sample::resume() {
    if (!BASS_SetDevice(1))
        return true;
    return BASS_ChannelResume(handle);
}

void Sample::setVolume(int volume) {
    if (!BASS_SetDevice(1))
        return;
    // The current settings are read first, so that writing the structure back changes the volume
    // alone.
    BASS_SAMPLE info{};
    if (!BASS_SampleGetInfo(handle, &info))
        return;
    info.volume = static_cast<DWORD>(volume);
    BASS_SampleSetInfo(handle, &info);
}

void Sample::setPan(int pan) {
    if (!BASS_SetDevice(1))
        return;
    BASS_SAMPLE info{};
    if (!BASS_SampleGetInfo(handle, &info))
        return;
    info.pan = pan;
    BASS_SampleSetInfo(handle, &info);
}
