// A sound effect, loaded whole and played on demand. Without a sound device it is silent and
// every call does nothing, so the game runs mute without errors.
#pragma once

#include <string>

#include "platform/bass.h"

class Sample {
public:
    // Loads the file (looped plays when `loop`); throws std::runtime_error
    // "Unable to load sample: " and the file name when it cannot be loaded.
    Sample(const char* file, const char* name, bool loop);
    // Nothing to free: the sound library lets go of every loaded sound when it stops.
    ~Sample() = default;

    // Plays it once more; earlier plays go on.
    void play();
    // Pause or resume every play of it; true as well when there is no sound device.
    bool pause();
    bool resume();
    // The volume (0-100) and pan (-100 left to 100 right) of later plays.
    void setVolume(int volume);
    void setPan(int pan);
    const char* getName() { return name.c_str(); }

private:
    std::string name;
    HSAMPLE handle;
};
