#pragma once
// The system's memory status as the programs use it: a 32-bit figure, so that the
// megabyte arithmetic of the search memory never wraps.
#include <cstdint>
#include <functional>

// Total physical memory in bytes, saturated to 2^32 - 1.
uint32_t TotalPhysicalMemory();

// Test seam: the 64-bit figure the system reports (nullptr: the real one).
void SetPhysicalMemorySource(std::function<uint64_t()> source);

constexpr uint32_t SaturateTo32(uint64_t value) {
    return value > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(value);
}
