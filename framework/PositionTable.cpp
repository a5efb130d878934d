#include "framework/PositionTable.h"

#include <cstring>
#include <new>

namespace {
// The largest byte size whose entry count times 14 still fits in 32 bits.
constexpr uint32_t MaxTableBytes = 4294967292u;

// Branching^Depth * 14, or maxBytes when that is less; given up as soon as it passes the
// limit, so nothing overflows.
uint32_t SearchBytes(int branching, int depth, uint32_t maxBytes) {
    const uint64_t limit = maxBytes;
    const uint64_t factor = branching > 0 ? static_cast<uint64_t>(branching) : 0;
    uint64_t estimate = PositionEntrySize;
    for (int i = 0; i < depth && estimate <= limit; ++i)
        estimate *= factor;
    return estimate >= limit ? maxBytes : static_cast<uint32_t>(estimate);
}
} // namespace

void TPositionTable::Allocate(int branching, int depth, uint32_t maxBytes) {
    SetSize(SearchBytes(branching, depth, maxBytes));
    searched_ = true;
}

void TPositionTable::Reserve(int branching, int depth, uint32_t maxBytes) {
    if (searched_)
        return;
    const uint32_t count = count_;
    try {
        SetSize(SearchBytes(branching, depth, maxBytes));
    } catch (const EOutOfMemory&) {
        return;
    }
    if (count_ != count)
        block_.FillInBackground();
}

void TPositionTable::ReleaseReserve() {
    if (searched_)
        return;
    block_ = TZeroedBlock();
    entries_ = nullptr;
    count_ = 0;
    reciprocal_ = 0;
}

void TPositionTable::SetSize(uint32_t bytes) {
    if (bytes > MaxTableBytes)
        bytes = MaxTableBytes;
    SetCount((bytes + PositionEntrySize - 1) / PositionEntrySize);
}

void TPositionTable::SetCount(uint32_t count) {
    if (count == 0)
        count = 1;
    if (count == count_)
        return;
    TZeroedBlock block;
    try {
        // Zero bytes are empty entries; the pages stay untouched until the search uses them.
        block = TZeroedBlock(size_t{count} * sizeof(TPositionEntry));
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
    block_ = std::move(block);
    entries_ = static_cast<TPositionEntry*>(block_.Data());
    count_ = count;
    reciprocal_ = ~uint64_t{0} / count + 1;
}

void TPositionTable::Clear() {
    if (count_ != 0)
        std::memset(static_cast<void*>(entries_), 0, size_t{count_} * sizeof(TPositionEntry));
}
