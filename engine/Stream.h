// A music file played from disk. Without a sound device it is silent and every call does nothing.
#pragma once

#include <string>

#include "platform/bass.h"

class Stream {
public:
    // Opens the file (looped when `loop`); throws std::runtime_error
    // "Unable to create stream: " and the file name when it cannot be opened.
    Stream(const char* file, const char* name, bool loop);
    ~Stream() = default;

    // Plays on from where it stopped, or from the start when `restart`.
    void play(bool restart);
    // Stops it, keeping its place.
    void stop();
    // Lets go of the file; the engine does this before deleting the stream.
    void free();
    const char* getName() { return name.c_str(); }
    // The game sets the music's playback rate on it directly.
    HSTREAM getHandle() { return handle; }

private:
    HSTREAM handle;
    std::string name;
    bool loop;
};
