#include "platform/random.h"

#include "platform/internal.h"

namespace {
// The Windows C library's generator, so that a seed gives the sequence the game was tuned on.
unsigned int holdrand = 1;
}  // namespace

namespace platform {

int rand() {
    if (auto scripted = internal::nextScriptedRandom())
        return *scripted;
    holdrand = holdrand * 214013u + 2531011u;
    return static_cast<int>((holdrand >> 16) & 0x7FFF);
}

void srand(unsigned int seed) {
    if (!internal::randomSeedHeld())
        holdrand = seed;
}

}  // namespace platform
