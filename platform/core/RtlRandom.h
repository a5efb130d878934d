#pragma once
// The process-wide pseudo-random generator of the run-time library: a 32-bit linear
// congruential seed; a draw for range R is the upper half of the 64-bit product seed * R.
// Hash keys depend on it bit for bit. It is not guarded: draw on one thread only.
#include <cstdint>

uint32_t GetRandSeed();
void SetRandSeed(uint32_t seed);

// A value 0 .. range-1; 0 for a range of 0.
uint32_t Random(uint32_t range);

// Seeds from the high-resolution counter, so that later draws differ from run to run.
void Randomize();
