#pragma once
// Checkers moves as packed paths of up to ten squares, and the list of the legal moves of
// one position with the prefix operations that selection, play and hop-by-hop capture use.
#include <bit>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "framework/Primitives.h"
#include "games/checkers/CheckersSquares.h"

namespace checkers {

constexpr TPlayer plWhite = plFirst;
constexpr TPlayer plRed = plSecond;

constexpr int MaxPathLength = 10;

#pragma pack(push, 1)
// Path[0 .. Count-1] are the squares in the order the piece visits them; entries beyond
// Count are undefined. Captured holds the opposing pieces the move removes.
struct TCheckersMove {
    uint8_t Count = 0;
    uint8_t Path[MaxPathLength] = {};
    uint32_t Captured = 0;

    TPosition Square(int i) const { return static_cast<TPosition>(Path[i]); }
    TPosition First() const { return Square(0); }
    TPosition Last() const { return Square(Count - 1); }

    // Count >= prefix.Count and the first prefix.Count squares are prefix's.
    bool BeginsWith(const TCheckersMove& prefix) const;
    // The same squares; Captured plays no part.
    bool SamePath(const TCheckersMove& other) const;
};
#pragma pack(pop)
static_assert(sizeof(TCheckersMove) == 15, "Count, ten squares and Captured, without gaps");

TCheckersMove MakePath(std::initializer_list<TPosition> squares, uint32_t captured = 0);

// The squares joined by "-" ("09-18-27"); empty for Count 0.
std::string MoveToStr(const TCheckersMove& move, bool twoDigits);

// The position's three bitboards, in the order of its stream image.
struct TPieces {
    uint32_t RedPieces = 0;
    uint32_t WhitePieces = 0;
    uint32_t Kings = 0;
};

namespace checkers_detail {

// Calls group(targets, delta) for the simple moves of pieces in direction (down for >= 0, up
// for <= 0), a group of one step each, in the order of the move list: targets are the empty
// squares reached, and the source lies delta positions before each.
template <typename Group>
[[gnu::always_inline]] constexpr void ForEachStepGroup(uint32_t pieces, uint32_t empty,
                                                       int direction, Group&& group) {
    const uint32_t even = pieces & EvenRows, odd = pieces & OddRows;
    if (direction >= 0) {
        group((pieces >> 4) & empty, 4);
        group((even >> 5) & OddRows & empty, 5);
        group((odd >> 3) & EvenRows & empty, 3);
    }
    if (direction <= 0) {
        group((pieces << 4) & empty, -4);
        group((even << 3) & OddRows & empty, -3);
        group((odd << 5) & EvenRows & empty, -5);
    }
}

// One group's moves, for ForEachSimpleMove; a class, as g++ would call a lambda here.
template <typename Visit> struct TStepVisitor {
    Visit& visit;
    [[gnu::always_inline]] void operator()(uint32_t targets, int delta) const {
        for (; targets != 0; targets &= targets - 1) {
            const TPosition to = LowestPosition(targets);
            visit(static_cast<TPosition>(to - delta), to);
        }
    }
};

} // namespace checkers_detail

// Visits the simple moves of own (and of its kings, ownKings, backward too) in the order the
// move list holds them: visit(from, to) for each. forward is 1 for Red, -1 for White.
template <typename Visit>
[[gnu::always_inline]] inline void ForEachSimpleMove(uint32_t own, uint32_t ownKings,
                                                     uint32_t empty, int forward, Visit&& visit) {
    const checkers_detail::TStepVisitor<Visit> steps{visit};
    checkers_detail::ForEachStepGroup(own, empty, forward, steps);
    if (ownKings != 0)
        checkers_detail::ForEachStepGroup(ownKings, empty, -forward, steps);
}

class TMoveList {
public:
    static constexpr int GrowBy = 20;

    TMoveList() = default;
    ~TMoveList() { SetCapacity(0); }
    TMoveList(const TMoveList&) = delete;
    TMoveList& operator=(const TMoveList&) = delete;
    void Swap(TMoveList& other) noexcept {
        std::swap(items_, other.items_);
        std::swap(count_, other.count_);
        std::swap(capacity_, other.capacity_);
    }

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    const TCheckersMove& operator[](int index) const {
        assert(index >= 0 && index < count_);
        return items_[index];
    }

    // Clears the list, then every legal move of player (1 White, 2 Red) in the fixed order:
    // when a capture exists, only capture sequences, longest first (kings' before men's among
    // equal lengths); otherwise the simple moves. Any other player gives an empty list.
    void Generate(const TPieces& pieces, TPlayer player);
    // The same list for a position already known to have a capture (or none): the test for
    // one is not made again.
    void Generate(const TPieces& pieces, TPlayer player, bool capture);
    // The length of that list when it holds simple moves, without building it; -1 when a
    // capture exists.
    static int SimpleMoveCount(const TPieces& pieces, TPlayer player);

    // Keeps the first min(Count, newCapacity) records; 0 frees the storage.
    void SetCapacity(int newCapacity);
    // A copy of record index; outside the list only move.Count is set, to 0.
    void GetMove(int index, TCheckersMove& move) const;
    void Clear() { count_ = 0; }
    // Inserts before the first shorter record: longest first, equal lengths in arrival order.
    void AddJump(const TCheckersMove& move);
    void AddSimpleMove(TPosition source, TPosition target) {
        TCheckersMove& move = AppendSlot();
        move.Count = 2;
        move.Path[0] = source;
        move.Path[1] = target;
        move.Captured = 0;
    }

    // Keeps the records that continue prefix (strictly longer, beginning with it), each cut
    // to begin at the prefix's last square; Captured is kept as it was.
    void Restrict(const TCheckersMove& prefix);
    void RestrictToStep(TPosition source, TPosition target);
    void RestrictToSource(TPosition pos);
    // Clears in every record's Captured the squares outside pieces.
    void MaskCaptured(uint32_t pieces);

    int IndexOf(const TCheckersMove& move) const;
    bool Contains(const TCheckersMove& move) const { return IndexOf(move) >= 0; }
    bool HasStep(TPosition source, TPosition target) const;
    // Extends prefix as far as every record beginning with it agrees; True once prefix is a
    // whole listed move. Squares added before a disagreement stay added.
    bool AutoComplete(TCheckersMove& prefix) const;
    // The first index after startIndex whose record begins with prefix; -1 when none.
    int FindNext(const TCheckersMove& prefix, int startIndex) const;

private:
    friend class TMoveGenerator;

    std::unique_ptr<TCheckersMove[]> items_;
    int count_ = 0;
    int capacity_ = 0;

    TCheckersMove& AppendSlot() {
        if (count_ == capacity_)
            SetCapacity(capacity_ + GrowBy);
        return items_[count_++];
    }
};

namespace checkers_detail {

// The simple moves of pieces in direction, counted as ForEachSimpleMove visits them.
constexpr int SimpleMoveCountOf(uint32_t pieces, uint32_t empty, int direction) {
    int count = 0;
    ForEachStepGroup(pieces, empty, direction,
                     [&count](uint32_t targets, int) { count += std::popcount(targets); });
    return count;
}

} // namespace checkers_detail

// Inline: every node of the search asks it.
inline int TMoveList::SimpleMoveCount(const TPieces& pieces, TPlayer player) {
    if (player != plSecond && player != plFirst)
        return 0;
    const bool red = player == plSecond;
    const uint32_t own = red ? pieces.RedPieces : pieces.WhitePieces;
    const uint32_t opponent = red ? pieces.WhitePieces : pieces.RedPieces;
    const uint32_t empty = ~(own | opponent), ownKings = own & pieces.Kings;
    const int forward = red ? 1 : -1;
    if (CanCapture(own, opponent, empty, forward) ||
        (ownKings != 0 && CanCapture(ownKings, opponent, empty, -forward)))
        return -1;
    return checkers_detail::SimpleMoveCountOf(own, empty, forward) +
           (ownKings != 0 ? checkers_detail::SimpleMoveCountOf(ownKings, empty, -forward) : 0);
}

} // namespace checkers
