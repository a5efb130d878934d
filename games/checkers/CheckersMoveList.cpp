/*
 * Stores the moves of one position in a growable array and narrows or searches them by path
 * prefix. Generated captures are inserted longest first, and the later operations keep that
 * relative order. Restrict shortens the surviving records to what remains after a partial move,
 * while AutoComplete and FindNext leave the list as it is and work from the squares chosen so far.
 */
#include "games/checkers/CheckersMoveList.h"

#include <cstring>

namespace checkers {

// An empty prefix matches every record. The limit on prefix.Count keeps the comparison inside
// Path.
bool TCheckersMove::BeginsWith(const TCheckersMove& prefix) const {
    return prefix.Count <= MaxPathLength && Count >= prefix.Count &&
           std::memcmp(Path, prefix.Path, prefix.Count) == 0;
}

bool TCheckersMove::SamePath(const TCheckersMove& other) const {
    return Count == other.Count && std::memcmp(Path, other.Path, Count) == 0;
}

TCheckersMove MakePath(std::initializer_list<TPosition> squares, uint32_t captured) {
    assert(squares.size() <= MaxPathLength);
    TCheckersMove move;
    for (TPosition pos : squares)
        move.Path[move.Count++] = pos;
    move.Captured = captured;
    return move;
}

std::string MoveToStr(const TCheckersMove& move, bool twoDigits) {
    std::string text;
    for (int i = 0; i < move.Count && i < MaxPathLength; ++i) {
        if (i > 0)
            text += '-';
        text += PositionToStr(move.Square(i), twoDigits);
    }
    return text;
}

void TMoveList::SetCapacity(int newCapacity) {
    if (newCapacity < 0)
        newCapacity = 0;
    if (newCapacity == capacity_)
        return;
    // The new block is filled before the old one is released, so a failed allocation leaves the
    // list intact.
    std::unique_ptr<TCheckersMove[]> items;
    if (newCapacity > 0) {
        items.reset(new TCheckersMove[static_cast<size_t>(newCapacity)]);
        int kept = count_ < newCapacity ? count_ : newCapacity;
        if (kept > 0)
            std::memcpy(items.get(), items_.get(),
                        sizeof(TCheckersMove) * static_cast<size_t>(kept));
    }
    items_ = std::move(items);
    capacity_ = newCapacity;
    if (count_ > newCapacity)
        count_ = newCapacity;
}

void TMoveList::GetMove(int index, TCheckersMove& move) const {
    if (index >= 0 && index < count_)
        move = items_[index];
    else
        move.Count = 0;
}

void TMoveList::AddJump(const TCheckersMove& move) {
    if (count_ == capacity_)
        SetCapacity(capacity_ + GrowBy);
    // From the end: sequences mostly arrive in order of length, so most land there.
    int at = count_;
    // The strict comparison keeps arrival order among equals: adding length 3 to lengths 4, 3, 2
    // moves just the 2 and gives 4, 3, 3, 2.
    for (; at > 0 && items_[at - 1].Count < move.Count; --at)
        items_[at] = items_[at - 1];
    items_[at] = move;
    ++count_;
}

// Prefix 09-18 turns 09-18-27 into 18-27, as cut is 1. A record equal to the prefix has nothing
// left to play and is dropped.
void TMoveList::Restrict(const TCheckersMove& prefix) {
    assert(prefix.Count >= 1);
    const int cut = prefix.Count - 1;
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        const TCheckersMove& item = items_[i];
        if (item.Count <= prefix.Count || !item.BeginsWith(prefix))
            continue;
        // Built apart because items_[kept] may be the record being read; kept does not pass i, so
        // unread records survive.
        TCheckersMove cutMove;
        cutMove.Count = static_cast<uint8_t>(item.Count - cut);
        std::memcpy(cutMove.Path, item.Path + cut, cutMove.Count);
        cutMove.Captured = item.Captured;
        items_[kept++] = cutMove;
    }
    count_ = kept;
}

void TMoveList::RestrictToStep(TPosition source, TPosition target) {
    Restrict(MakePath({source, target}));
}

void TMoveList::RestrictToSource(TPosition pos) {
    // A one-square prefix makes cut 0, so the matching records stay whole.
    Restrict(MakePath({pos}));
}

void TMoveList::MaskCaptured(uint32_t pieces) {
    for (int i = 0; i < count_; ++i)
        items_[i].Captured &= pieces;
}

int TMoveList::IndexOf(const TCheckersMove& move) const {
    for (int i = 0; i < count_; ++i)
        if (items_[i].SamePath(move))
            return i;
    return -1;
}

bool TMoveList::HasStep(TPosition source, TPosition target) const {
    for (int i = 0; i < count_; ++i)
        if (items_[i].Count >= 2 && items_[i].Path[0] == source && items_[i].Path[1] == target)
            return true;
    return false;
}

// Each pass adds one square. With 09-18-27 and 09-18-25 listed, prefix 09 grows to 09-18, then the
// third squares differ and the result is false.
bool TMoveList::AutoComplete(TCheckersMove& prefix) const {
    for (;;) {
        bool found = false;
        uint8_t candidate = 0;
        for (int i = 0; i < count_; ++i) {
            const TCheckersMove& item = items_[i];
            if (!item.BeginsWith(prefix))
                continue;
            if (item.Count == prefix.Count)
                return true;
            uint8_t next = item.Path[prefix.Count];
            if (!found) {
                found = true;
                candidate = next;
            } else if (next != candidate)
                return false;
        }
        if (!found)
            return false;
        // The matching record is longer than prefix, so this slot exists in its path too.
        prefix.Path[prefix.Count++] = candidate;
    }
}

int TMoveList::FindNext(const TCheckersMove& prefix, int startIndex) const {
    // Passing each result back in walks through the matches; -1 starts at the first record.
    for (int i = startIndex < -1 ? 0 : startIndex + 1; i < count_; ++i)
        if (items_[i].BeginsWith(prefix))
            return i;
    return -1;
}

} // namespace checkers
