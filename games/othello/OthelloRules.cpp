#include "games/othello/OthelloRules.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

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


// Every run of every direction at once: the empty positions one step beyond a run are the
// targets, the same set as walking the runs step by step. A run holds at most six discs;
// the fill keeps only those that can be stepped over, which changes no target.
uint64_t LegalMoveTargets(uint64_t own, uint64_t opponent) {
    uint64_t empty = ~(own | opponent);
    uint64_t targets = 0;
    othello_detail::ForEachDirection([&]<size_t D>() {
        constexpr TDirection d = Directions[D];
        const uint64_t over = opponent & d.StepMask;
        uint64_t run = ShiftBy(d, own & d.StepMask) & over;
        run |= ShiftBy(d, run) & over;
        run |= ShiftBy(d, run) & over;
        run |= ShiftBy(d, run) & over;
        run |= ShiftBy(d, run) & over;
        run |= ShiftBy(d, run) & over;
        targets |= ShiftBy(d, run) & empty;
    });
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
