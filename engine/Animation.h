// One animation of a sprite: a strip image of equal frames side by side and how many
// animation ticks each frame stays.
#pragma once

#include <string>
#include <vector>

class Animation {
public:
    Animation(const char* file, bool repeat, int times);

    // Appends a frame that stays `steps` ticks.
    void addFrame(int steps);
    // One tick: the frame shown, or -1 on the tick that wraps back to frame 0.
    int step();
    int getCurrentFrame() const { return currentFrame; }
    int getFrameCount() const { return frameCount; }
    // A repeating animation never finishes; another after `times` plays.
    bool isFinished() const { return !repeat && finished; }
    const char* getFile() const { return file.c_str(); }

private:
    std::string file;
    int frameCount;
    int currentFrame;
    std::vector<int> steps;
    int stepCounter;
    bool repeat;
    bool finished;
    int timesPlayed;
    int times;
};
