#include "games/othello/OthelloRules.h"

#include <algorithm>

std::string PositionToStr(int pos) {
    return {static_cast<char>('A' + (pos & 7)), static_cast<char>('1' + (pos >> 3))};
}

std::string MoveToStr(TOthelloMove move) { return move.IsNull() ? "--" : PositionToStr(move.Pos); }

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

uint64_t LegalMoveTargets(uint64_t own, uint64_t opponent) {
    uint64_t empty = ~(own | opponent);
    uint64_t targets = 0;
    for (const TDirection& d : Directions) {
        uint64_t run = ShiftBy(d, own & d.StartMask) & opponent;
        while (run != 0) {
            uint64_t next = ShiftBy(d, run) & ~own;
            if (next == 0)
                break;
            targets |= next & empty;
            run = next & opponent & d.StepMask;
        }
    }
    return targets;
}

bool HasLegalMove(uint64_t own, uint64_t opponent) {
    uint64_t empty = ~(own | opponent);
    for (const TDirection& d : Directions) {
        uint64_t run = ShiftBy(d, own & d.StartMask) & opponent;
        while (run != 0) {
            uint64_t next = ShiftBy(d, run) & ~own;
            if (next == 0)
                break;
            if ((next & empty) != 0)
                return true;
            run = next & d.StepMask;
        }
    }
    return false;
}

bool PlayerCanMove(const TPieces& pieces, TPlayer player) {
    if (player == plFirst)
        return HasLegalMove(pieces.WhitePieces, pieces.BlackPieces);
    if (player == plSecond)
        return HasLegalMove(pieces.BlackPieces, pieces.WhitePieces);
    return false;
}

uint64_t FlippedBy(int pos, uint64_t mover, uint64_t opponent) {
    uint64_t flipped = 0;
    ForEachFlip(pos, mover, opponent, [&](int q) { flipped |= PositionBit(q); });
    return flipped;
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

TOthelloMove TMoveList::GetMove(int index) const {
    if (index < 0 || index >= count_)
        return TOthelloMove::Pass();
    return items_[static_cast<size_t>(index)];
}

int TMoveList::IndexOf(TOthelloMove move) const {
    for (int i = 0; i < count_; ++i)
        if (items_[static_cast<size_t>(i)] == move)
            return i;
    return -1;
}
