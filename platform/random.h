// The game's random generator: the Windows C library's rand() and srand(), values 0 to 32767.
#pragma once

namespace platform {

constexpr int RANDOM_MAX = 32767;

// The next value, 0 to 32767. Tests may script the values (platform/testing.h).
int rand();

// Restarts the sequence from a seed.
void srand(unsigned int seed);

}  // namespace platform
