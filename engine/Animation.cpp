/*
 * Plays a strip animation tick by tick: addFrame fills the durations that step counts through, and
 * plays are counted only when it does not repeat.
 */
#include "engine/Animation.h"

Animation::Animation(const char* file, bool repeat, int times)
    : file(file ? file : ""),
      frameCount(0),
      currentFrame(0),
      stepCounter(0),
      repeat(repeat),
      finished(false),
      timesPlayed(0),
      times(times) {}

void Animation::addFrame(int frameSteps) {
    ++frameCount;
    steps.push_back(frameSteps);
}

int Animation::step() {
    if (frameCount == 0)
        return 0;
    // With two frames of 2 ticks, calls return 0, 1, -1, 1, -1: the -1 tick is frame 0's first.
    ++stepCounter;
    if (stepCounter >= steps[currentFrame]) {
        ++currentFrame;
        // The tick that shows a new frame is already its first.
        stepCounter = 1;
    }
    if (currentFrame < frameCount)
        return currentFrame;
    if (!repeat) {
        ++timesPlayed;
        if (timesPlayed >= times)
            finished = true;
    }
    currentFrame = 0;
    return -1;
}
