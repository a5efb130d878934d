#pragma once
// The game's Zobrist keys, and the positions that the legal moves of one position lead to with
// their keys: what the search and perft play, worked out for all of a position's moves at once.
#include <cassert>
#include <cstdint>
#include <memory>
#include <utility>

#include "games/checkers/CheckersMoveList.h"

namespace checkers {

// Part of the key when Red is to move.
constexpr uint64_t SideKey = 0x456EBD66E88271CEull;
// Hash key kinds: index 4 * position + kind.
constexpr int hkWhiteMan = 0, hkWhiteKing = 1, hkRedMan = 2, hkRedKing = 3;
constexpr int HashKeyCount = 128;

// The game's 128 keys, filled once before the first Checkers position exists.
const uint64_t* CheckersHashKeys();

namespace checkers_detail {

// The keys behind CheckersHashKeys: the children read them directly, as no position exists
// before they are filled.
extern uint64_t HashKeyTable[HashKeyCount];
inline uint64_t KeyOf(int pos, int kind) {
    return HashKeyTable[4 * pos + kind];
}

// Plays the move from -> to that takes captured, Red's when RedMoved, on pieces and returns
// the key after it. The side is a template argument: a position's children are all one side's.
template <bool RedMoved>
[[gnu::always_inline]] inline uint64_t Play(TPieces& pieces, uint64_t key, TPosition from,
                                            TPosition to, uint32_t captured) {
    key ^= SideKey;
    const uint32_t fromBit = PositionBit(from), toBit = PositionBit(to);
    uint32_t& mover = RedMoved ? pieces.RedPieces : pieces.WhitePieces;
    uint32_t& taken = RedMoved ? pieces.WhitePieces : pieces.RedPieces;
    constexpr int moverMan = RedMoved ? hkRedMan : hkWhiteMan,
                  moverKing = RedMoved ? hkRedKing : hkWhiteKing;
    constexpr int takenMan = RedMoved ? hkWhiteMan : hkRedMan,
                  takenKing = RedMoved ? hkWhiteKing : hkRedKing;

    // A king may end its capture on the square it started from: clear first, then set.
    mover = (mover & ~fromBit) | toBit;
    if ((pieces.Kings & fromBit) != 0) {
        pieces.Kings = (pieces.Kings & ~fromBit) | toBit;
        key ^= KeyOf(from, moverKing) ^ KeyOf(to, moverKing);
    } else if ((toBit & (RedMoved ? RedCrownRow : WhiteCrownRow)) != 0) {
        pieces.Kings |= toBit;
        key ^= KeyOf(from, moverMan) ^ KeyOf(to, moverKing);
    } else {
        key ^= KeyOf(from, moverMan) ^ KeyOf(to, moverMan);
    }
    for (; captured != 0; captured &= captured - 1) {
        const uint32_t bit = captured & (0u - captured);
        const TPosition pos = LowestPosition(bit);
        taken &= ~bit;
        if ((pieces.Kings & bit) != 0) {
            pieces.Kings &= ~bit;
            key ^= KeyOf(pos, takenKing);
        } else {
            key ^= KeyOf(pos, takenMan);
        }
    }
    return key;
}

} // namespace checkers_detail

// A position one move away: its pieces and key.
struct TChildPosition {
    TPieces Pieces;
    uint64_t Key;
};

class TChildList {
public:
    TChildList() = default;
    TChildList(const TChildList&) = delete;
    TChildList& operator=(const TChildList&) = delete;
    void Swap(TChildList& other) noexcept {
        std::swap(items_, other.items_);
        std::swap(count_, other.count_);
        std::swap(capacity_, other.capacity_);
    }

    int Count() const { return count_; }
    const TChildPosition& operator[](int index) const {
        assert(index >= 0 && index < count_);
        return items_[index];
    }

    // The children of player's simple moves, count of them, in the order of the move list,
    // from pieces and their key: straight from the move masks.
    void GenerateSimple(const TPieces& pieces, TPlayer player, uint64_t key, int count);
    // The children of the listed moves of that position.
    void Generate(const TPieces& pieces, TPlayer player, uint64_t key, const TMoveList& moves);

private:
    std::unique_ptr<TChildPosition[]> items_;
    int count_ = 0;
    int capacity_ = 0;

    void Reserve(int count);
    template <bool RedMoved> void AddSimpleMoves(const TPieces& pieces, uint64_t key);
    template <bool RedMoved>
    void AddMoves(const TPieces& pieces, uint64_t key, const TMoveList& moves);
};

} // namespace checkers
