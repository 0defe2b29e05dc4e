// How the in-process benchmarks run: headless, silent and exact (the dummy display, SDL's
// software renderer with nearest sampling, the silent audio device), in a scratch folder of
// their own that is removed afterwards.
#pragma once

// Runs `run` there and returns its status; a thrown error is printed and fails the run.
int runHeadless(const char* scratchName, int (*run)(int argc, char** argv), int argc, char** argv);
