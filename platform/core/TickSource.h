#pragma once
// Millisecond tick counter: unsigned 32-bit, wrapping, from a monotonic clock.
// Tests replace the source to make tick-dependent choices repeatable.
#include <cstdint>
#include <functional>

using TTickFunction = std::function<uint32_t()>;

uint32_t GetTickCount();

// Installs a replacement source (nullptr restores the clock). Not thread-safe: set it
// before any thread that reads ticks runs.
void SetTickSource(TTickFunction source);

// Low 32 bits of a high-resolution counter, used to seed the random generator.
uint32_t HighResolutionCounter();
