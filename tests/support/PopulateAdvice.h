#pragma once
// Whether this system brings pages in on advice; systems before it bring them in on first use
// only, so a background fill leaves nothing to see there.
#include <sys/mman.h>

inline bool SystemPopulates() {
    void* probe = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const bool populates = probe != MAP_FAILED && madvise(probe, 4096, MADV_POPULATE_WRITE) == 0;
    if (probe != MAP_FAILED)
        munmap(probe, 4096);
    return populates;
}
