/*
 * Reports the installed source's figure, or the system's page count times page size without one,
 * cut to 32 bits: 8 GiB (2^33) comes out as 4294967295.
 */
#include "platform/gui/MemoryStatus.h"

#include <unistd.h>

namespace {
std::function<uint64_t()>& Source() {
    static std::function<uint64_t()> source;
    return source;
}

uint64_t SystemPhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf() gives -1 on failure, which the casts below would turn into a huge number.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}
} // namespace

void SetPhysicalMemorySource(std::function<uint64_t()> source) {
    Source() = std::move(source);
}

uint32_t TotalPhysicalMemory() {
    return SaturateTo32(Source() ? Source()() : SystemPhysicalMemory());
}
