/*
 * Keeps one seed that Random advances before scaling, so restoring a seed repeats its draws.
 */
#include "platform/core/RtlRandom.h"

#include "platform/core/TickSource.h"

namespace {
uint32_t randSeed = 0;
}

uint32_t GetRandSeed() {
    return randSeed;
}
void SetRandSeed(uint32_t seed) {
    randSeed = seed;
}

uint32_t Random(uint32_t range) {
    randSeed = randSeed * 134775813u + 1u;
    // From seed 0 and range 100, the first draw gives 0 (seed 1), the second 3 (seed 134775814).
    return static_cast<uint32_t>((static_cast<uint64_t>(randSeed) * range) >> 32);
}

void Randomize() {
    randSeed = HighResolutionCounter();
}
