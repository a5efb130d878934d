#include "framework/PositionTable.h"

#include <cstring>
#include <new>

void TPositionTable::Allocate(int branching, int depth, uint32_t maxBytes) {
    // Branching^Depth * 14, stopping as soon as it passes the limit (no overflow).
    uint64_t estimate = 1;
    bool exceeds = false;
    for (int i = 0; i < depth && !exceeds; ++i) {
        estimate *= static_cast<uint64_t>(branching > 0 ? branching : 0);
        exceeds = estimate > maxBytes;
    }
    estimate *= PositionEntrySize;
    if (exceeds || estimate >= maxBytes)
        SetSize(maxBytes);
    else
        SetSize(static_cast<uint32_t>(estimate));
}

void TPositionTable::SetSize(uint32_t bytes) {
    uint32_t count = static_cast<uint32_t>((uint64_t{bytes} + PositionEntrySize - 1) / PositionEntrySize);
    SetCount(count == 0 ? 1 : count);
}

void TPositionTable::SetCount(uint32_t count) {
    if (count == count_)
        return;
    entries_.reset();
    count_ = 0;
    if (count == 0)
        return;
    entries_.reset(new TPositionEntry[count]); // raises std::bad_alloc
    std::memset(entries_.get(), 0, size_t{count} * sizeof(TPositionEntry));
    count_ = count;
}

bool TPositionTable::Lookup(int depth, int alpha, int beta, int64_t key, int& score,
                            int& bestMove) const {
    const TPositionEntry& entry = SlotOf(key);
    auto bits = static_cast<uint64_t>(key);
    if (entry.KeyHi != static_cast<uint32_t>(bits >> 32) || entry.KeyLo != static_cast<uint32_t>(bits))
        return false;
    bestMove = entry.BestMove;
    if (depth > (entry.DepthBound >> 2))
        return false;
    switch (entry.DepthBound & 3) {
    case bkExact:
        score = entry.Value;
        return true;
    case bkUpper:
        if (entry.Value <= alpha) {
            score = alpha;
            return true;
        }
        return false;
    case bkLower:
        if (entry.Value >= beta) {
            score = beta;
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TPositionTable::Store(int depth, TBoundKind bound, int64_t key, int score, int bestMove) {
    TPositionEntry& entry = SlotOf(key);
    auto bits = static_cast<uint64_t>(key);
    entry.KeyLo = static_cast<uint32_t>(bits);
    entry.KeyHi = static_cast<uint32_t>(bits >> 32);
    entry.DepthBound = static_cast<uint8_t>(depth * 4 + bound);
    entry.Value = score;
    entry.BestMove = static_cast<int8_t>(bestMove);
}
