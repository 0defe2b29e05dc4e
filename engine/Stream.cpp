/*
 * Plays one BASS music stream. The constructor, play and stop select device 1 first: if that
 * fails, the constructor leaves the handle at 0 without throwing, and play and stop do nothing.
 */
#include "engine/Stream.h"

#include <stdexcept>

Stream::Stream(const char* file, const char* name, bool loop) : handle(0), name(name ? name : ""), loop(loop) {
    if (!BASS_SetDevice(1))
        return;
    handle = BASS_StreamCreateFile(FALSE, file, 0, 0, loop ? BASS_SAMPLE_LOOP : 0);
    if (!handle)
        throw std::runtime_error(std::string("Unable to create stream: ") + (file ? file : ""));
}

void Stream::play(bool restart) {
    if (BASS_SetDevice(1))
        BASS_StreamPlay(handle, restart ? TRUE : FALSE, loop ? BASS_SAMPLE_LOOP : 0);
}

void Stream::stop() {
    if (BASS_SetDevice(1))
        BASS_ChannelStop(handle);
}

void Stream::free() { BASS_StreamFree(handle); }
