// How the in-process benchmarks run: headless, silent and exact (the dummy display, SDL's
// software renderer with nearest sampling, the silent audio device), in a scratch folder of
// their own that is removed afterwards; or, asked to, with their frames shown on the display.
#pragma once

// Where the frames drawn go: nowhere, or onto the X display when there is one (DISPLAY set), so
// that showing each frame costs what it costs a player; they are drawn by the software renderer
// either way.
enum class Frames { unseen, shownOnADisplay };

// Runs `run` there and returns its status; a thrown error is printed and fails the run.
int runHeadless(const char* scratchName, int (*run)(int argc, char** argv), int argc, char** argv,
                Frames frames = Frames::unseen);
// Whether this run shows its frames on a display.
bool framesShown();
