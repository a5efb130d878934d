/*
 * Names positions and moves, converts positions to and from row and column, and fills the list of
 * legal moves. Generate gets a player's targets as a bitboard and hands it to AddPositions, which
 * appends entries to a buffer that SetCapacity replaces when it is full. A player other than White
 * or Black gets an empty list.
 */
#include "games/othello/OthelloRules.h"

#include <algorithm>
#include <array>

namespace othello {

std::string PositionToStr(int pos) {
    // Position 19 has column 3 and row 2, giving "D3".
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
    // As unsigned, -1 becomes a huge value, so one comparison rejects both ends.
    if (static_cast<unsigned>(row) > 7 || static_cast<unsigned>(col) > 7)
        return false;
    pos = row * 8 + col;
    return true;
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
    // Each round clears the lowest set bit: 0b10100 yields 2, then 4.
    for (; mask != 0; mask &= mask - 1)
        Append(TOthelloMove::Placement(std::countr_zero(mask)));
}

void TMoveList::SetCapacity(int capacity) {
    assert(capacity >= 0);
    if (capacity == capacity_)
        return;
    auto items = std::make_unique<TOthelloMove[]>(static_cast<size_t>(capacity));
    // Cut first, so that the copy cannot overrun a smaller buffer.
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

} // namespace othello
