#pragma once
// The search's transposition table: one flat block of 14-byte entries, one slot per key
// ((KeyHi xor KeyLo) mod Count), always-replace. Not locked: one search uses it at a time.
#include <cstdint>

#include "framework/Primitives.h"
#include "platform/core/ZeroedBlock.h"

// Packed: fields may sit on odd addresses, so read them by value, never through a reference.
#pragma pack(push, 1)
struct TPositionEntry {
    uint32_t KeyLo;
    uint32_t KeyHi;
    int32_t Value;
    // bits 7..2: depth searched (0 .. 63); bits 1..0: bound kind (TBoundKind)
    uint8_t DepthBound;
    int8_t BestMove;
};
#pragma pack(pop)
static_assert(sizeof(TPositionEntry) == PositionEntrySize, "entries are packed into 14 bytes");

enum TBoundKind : uint8_t { bkEmpty = 0, bkExact = 1, bkUpper = 2, bkLower = 3 };

// The two halves of a key as an entry holds them.
constexpr uint32_t PositionKeyLo(int64_t key) {
    return static_cast<uint32_t>(static_cast<uint64_t>(key));
}
constexpr uint32_t PositionKeyHi(int64_t key) {
    return static_cast<uint32_t>(static_cast<uint64_t>(key) >> 32);
}

class TPositionTable {
public:
    TPositionTable() = default;
    TPositionTable(const TPositionTable&) = delete;
    TPositionTable& operator=(const TPositionTable&) = delete;

    // Sizes the table for a search: Branching^Depth entries, or MaxBytes when that is less.
    void Allocate(int branching, int depth, uint32_t maxBytes);
    // Sizes a table that no search has sized yet as Allocate(branching, depth, maxBytes)
    // will, and has its memory brought in on a background thread meanwhile, so that the first
    // search does not wait for it. A table a search has sized stays as it is, contents and
    // all. A block that cannot be had leaves the table as it was; the search will ask again.
    void Reserve(int branching, int depth, uint32_t maxBytes);
    // Gives the memory of a reserved table back, unsized again as it began; a table a search
    // has sized stays as it is.
    void ReleaseReserve();

    // Bytes / 14 rounded up; at least one entry is always kept, and never more than
    // Count * 14 can express in 32 bits.
    void SetSize(uint32_t bytes);
    uint32_t GetSize() const { return count_ * PositionEntrySize; }

    // The same count keeps the contents; any other count empties every entry. A count of
    // 0 keeps one entry, so a slot always exists. Raises EOutOfMemory when the block cannot
    // be had; the table then stays as it was.
    void SetCount(uint32_t count);
    uint32_t Count() const { return count_; }
    // Empties every entry and keeps the block: a repeatable start that allocates nothing.
    void Clear();

    // True with Score when the entry answers the window; BestMove is set whenever the key
    // matches, whatever the depth. A table never sized answers nothing.
    bool Lookup(int depth, int alpha, int beta, int64_t key, int& score, int& bestMove) const;
    // The best move stored for the key, or -1 when its slot holds another key (or none).
    int StoredMove(int64_t key) const {
        if (count_ == 0)
            return -1;
        const TPositionEntry& entry = SlotOf(key);
        if (entry.KeyHi != PositionKeyHi(key) || entry.KeyLo != PositionKeyLo(key))
            return -1;
        return entry.BestMove;
    }
    // Overwrites the key's slot whatever it held; a table never sized stores nothing.
    void Store(int depth, TBoundKind bound, int64_t key, int score, int bestMove);

    // Starts loading the key's slot into the cache, so that a search can ask for the slots
    // of several positions at once and wait for their memory only once. Always inlined:
    // out of line, g++ takes a function whose only effect is a prefetch for one without
    // effects and drops its calls.
    [[gnu::always_inline]] void Prefetch(int64_t key) const {
        if (count_ == 0)
            return;
        const size_t slot = SlotIndex(key);
        const char* entry = reinterpret_cast<const char*>(entries_) + slot * sizeof(TPositionEntry);
        __builtin_prefetch(entry);
        __builtin_prefetch(entry + sizeof(TPositionEntry) - 1); // an entry may span two lines
    }

    const TPositionEntry* Entries() const { return entries_; }
    // The entry in the key's slot (whichever key it holds); the table must have been sized.
    const TPositionEntry& EntryOf(int64_t key) const { return SlotOf(key); }
    // (KeyHi xor KeyLo) mod Count without a division: with R = 2^64 / Count rounded up, the
    // low 64 bits of R * x hold the fraction x / Count, and that fraction times Count has
    // x mod Count in its bits 64 and up; exact for every 32-bit x and Count.
    uint32_t SlotIndex(int64_t key) const {
        auto bits = static_cast<uint64_t>(key);
        const uint32_t x = static_cast<uint32_t>(bits >> 32) ^ static_cast<uint32_t>(bits);
        const uint64_t fraction = reciprocal_ * x;
        const uint64_t high =
            (fraction >> 32) * count_ + (((fraction & 0xFFFFFFFFu) * count_) >> 32);
        return static_cast<uint32_t>(high >> 32);
    }

private:
    TZeroedBlock block_;
    TPositionEntry* entries_ = nullptr;
    uint32_t count_ = 0;
    uint64_t reciprocal_ = 0;
    bool searched_ = false; // Allocate was called: the size belongs to the searches now

    TPositionEntry& SlotOf(int64_t key) const { return entries_[SlotIndex(key)]; }
};

// Inline: the search makes one of each at every node.
inline bool TPositionTable::Lookup(int depth, int alpha, int beta, int64_t key, int& score,
                                   int& bestMove) const {
    if (count_ == 0)
        return false;
    const TPositionEntry& entry = SlotOf(key);
    if (entry.KeyHi != PositionKeyHi(key) || entry.KeyLo != PositionKeyLo(key))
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

inline void TPositionTable::Store(int depth, TBoundKind bound, int64_t key, int score,
                                  int bestMove) {
    if (count_ == 0)
        return;
    TPositionEntry& entry = SlotOf(key);
    entry.KeyLo = PositionKeyLo(key);
    entry.KeyHi = PositionKeyHi(key);
    entry.DepthBound = static_cast<uint8_t>(depth * 4 + bound);
    entry.Value = score;
    entry.BestMove = static_cast<int8_t>(bestMove);
}
