/*
 * Reads the monotonic clock as wrapping 32-bit numbers; an installed source replaces the tick
 * count but not the high-resolution counter.
 */
#include "platform/core/TickSource.h"

#include <chrono>

namespace {
TTickFunction& ReplacedSource() {
    static TTickFunction source;
    return source;
}
} // namespace

uint32_t GetTickCount() {
    if (const auto& source = ReplacedSource())
        return source();
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count restarts at 0 after 2^32 ms, about 49.7 days.
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SetTickSource(TTickFunction source) {
    ReplacedSource() = std::move(source);
}

uint32_t HighResolutionCounter() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}
