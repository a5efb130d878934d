#pragma once
// The positions that the legal moves of one position lead to, with their Zobrist keys: what
// the search and perft play, worked out for all of a position's moves at once.
#include <cassert>
#include <cstdint>
#include <memory>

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

// Plays the move from -> to that takes captured, of the side that is not toMove, on pieces and
// returns the key after it.
[[gnu::always_inline]] inline uint64_t Play(TPieces& pieces, TPlayer toMove, uint64_t key,
                                            TPosition from, TPosition to, uint32_t captured) {
    key ^= SideKey;
    const uint32_t fromBit = PositionBit(from), toBit = PositionBit(to);
    const bool redMoved = toMove == plWhite;
    // By value, not through references into pieces: the copies stay in registers.
    uint32_t mover = redMoved ? pieces.RedPieces : pieces.WhitePieces;
    uint32_t taken = redMoved ? pieces.WhitePieces : pieces.RedPieces;
    uint32_t kings = pieces.Kings;
    const int moverMan = redMoved ? hkRedMan : hkWhiteMan,
              moverKing = redMoved ? hkRedKing : hkWhiteKing;
    const int takenMan = redMoved ? hkWhiteMan : hkRedMan,
              takenKing = redMoved ? hkWhiteKing : hkRedKing;

    // A king may end its capture on the square it started from: clear first, then set.
    mover = (mover & ~fromBit) | toBit;
    if ((kings & fromBit) != 0) {
        kings = (kings & ~fromBit) | toBit;
        key ^= KeyOf(from, moverKing) ^ KeyOf(to, moverKing);
    } else if ((toBit & (redMoved ? RedCrownRow : WhiteCrownRow)) != 0) {
        kings |= toBit;
        key ^= KeyOf(from, moverMan) ^ KeyOf(to, moverKing);
    } else {
        key ^= KeyOf(from, moverMan) ^ KeyOf(to, moverMan);
    }
    for (; captured != 0; captured &= captured - 1) {
        const uint32_t bit = captured & (0u - captured);
        const TPosition pos = LowestPosition(bit);
        taken &= ~bit;
        if ((kings & bit) != 0) {
            kings &= ~bit;
            key ^= KeyOf(pos, takenKing);
        } else {
            key ^= KeyOf(pos, takenMan);
        }
    }
    pieces = redMoved ? TPieces{mover, taken, kings} : TPieces{taken, mover, kings};
    return key;
}

} // namespace checkers_detail

// A position one move away: its pieces and key; PathLength orders the captures.
struct TChildPosition {
    TPieces Pieces;
    uint32_t PathLength;
    uint64_t Key;
};

class TChildList {
public:
    TChildList() = default;
    TChildList(const TChildList&) = delete;
    TChildList& operator=(const TChildList&) = delete;

    int Count() const { return count_; }
    const TChildPosition& operator[](int index) const {
        assert(index >= 0 && index < count_);
        return items_[index];
    }

    // The children of the moves that TMoveList::Generate(pieces, player, capture) lists, in its
    // order, from the position's key.
    void Generate(const TPieces& pieces, TPlayer player, uint64_t key, bool capture);
    // The children of the listed moves of that position.
    void Generate(const TPieces& pieces, TPlayer player, uint64_t key, const TMoveList& moves);

    // What the move generator hands over.
    void AddSimpleMove(TPosition source, TPosition target) {
        TPieces pieces = pieces_;
        const uint64_t key = checkers_detail::Play(pieces, childTurn_, key_, source, target, 0);
        AppendSlot() = TChildPosition{pieces, 2, key};
    }
    void AddJump(const TCheckersMove& move);

private:
    std::unique_ptr<TChildPosition[]> items_;
    int count_ = 0;
    int capacity_ = 0;
    // The parent: its pieces and key, and the side to move after it.
    TPieces pieces_;
    uint64_t key_ = 0;
    TPlayer childTurn_ = plNobody;

    void Start(const TPieces& pieces, TPlayer player, uint64_t key) {
        count_ = 0;
        pieces_ = pieces;
        key_ = key;
        childTurn_ = Opponent(player);
    }
    void Grow();
    TChildPosition& AppendSlot() {
        if (count_ == capacity_)
            Grow();
        return items_[count_++];
    }
};

} // namespace checkers
