#include "games/othello/OthelloRules.h"

#include <algorithm>
#include <array>

std::string PositionToStr(int pos) {
    return {static_cast<char>('A' + (pos & 7)), static_cast<char>('1' + (pos >> 3))};
}

std::string MoveToStr(TOthelloMove move) {
    return move.IsNull() ? "--" : PositionToStr(move.Pos);
}

void PositionToRowCol(int pos, int& row, int& col) {
    row = pos >> 3;
    col = pos & 7;
}

bool RowColToPosition(int row, int col, int& pos) {
    if (static_cast<unsigned>(row) > 7 || static_cast<unsigned>(col) > 7)
        return false;
    pos = row * 8 + col;
    return true;
}

namespace {

// The targets along one line direction and its opposite at once, by doubling: after the
// first two steps a run is extended by two discs a step, so six discs take four steps.
// Inner keeps the discs that may lie inside a run (columns B to G where a step changes the
// column), so that no shift carries a run across an edge.
template <int Shift>
constexpr uint64_t PairTargets(uint64_t own, uint64_t opponent, uint64_t inner) {
    const uint64_t over = opponent & inner;
    uint64_t up = over & (own << Shift);
    uint64_t down = over & (own >> Shift);
    up |= over & (up << Shift);
    down |= over & (down >> Shift);
    const uint64_t pairUp = over & (over << Shift);
    const uint64_t pairDown = pairUp >> Shift;
    up |= pairUp & (up << 2 * Shift);
    down |= pairDown & (down >> 2 * Shift);
    up |= pairUp & (up << 2 * Shift);
    down |= pairDown & (down >> 2 * Shift);
    return (up << Shift) | (down >> Shift);
}

constexpr uint64_t InnerColumns = 0x7E7E7E7E7E7E7E7Eull;

} // namespace

uint64_t LegalMoveTargets(uint64_t own, uint64_t opponent) {
    const uint64_t targets =
        PairTargets<1>(own, opponent, InnerColumns) | PairTargets<8>(own, opponent, ~uint64_t{0}) |
        PairTargets<7>(own, opponent, InnerColumns) | PairTargets<9>(own, opponent, InnerColumns);
    return targets & ~(own | opponent);
}

bool HasLegalMove(uint64_t own, uint64_t opponent) {
    return LegalMoveTargets(own, opponent) != 0;
}

bool PlayerCanMove(const TPieces& pieces, TPlayer player) {
    if (player == plFirst)
        return HasLegalMove(pieces.WhitePieces, pieces.BlackPieces);
    if (player == plSecond)
        return HasLegalMove(pieces.BlackPieces, pieces.WhitePieces);
    return false;
}

void TMoveList::Generate(const TPieces& pieces, TPlayer player) {
    Clear();
    if (player == plFirst)
        AddPositions(LegalMoveTargets(pieces.WhitePieces, pieces.BlackPieces));
    else if (player == plSecond)
        AddPositions(LegalMoveTargets(pieces.BlackPieces, pieces.WhitePieces));
}

void TMoveList::AddPositions(uint64_t mask) {
    for (; mask != 0; mask &= mask - 1)
        Append(TOthelloMove::Placement(std::countr_zero(mask)));
}

void TMoveList::SetCapacity(int capacity) {
    assert(capacity >= 0);
    if (capacity == capacity_)
        return;
    auto items = std::make_unique<TOthelloMove[]>(static_cast<size_t>(capacity));
    count_ = std::min(count_, capacity);
    std::copy_n(items_.get(), count_, items.get());
    items_ = std::move(items);
    capacity_ = capacity;
}

int TMoveList::IndexOf(TOthelloMove move) const {
    for (int i = 0; i < count_; ++i)
        if (items_[static_cast<size_t>(i)] == move)
            return i;
    return -1;
}
