#include "games/checkers/CheckersChildren.h"

#include <cstring>

#include "games/checkers/CheckersGenerator.h"

namespace checkers {

void TChildList::Generate(const TPieces& pieces, TPlayer player, uint64_t key, bool capture) {
    Start(pieces, player, key);
    TMoveGenerator<TChildList>::Run(*this, pieces, player, capture);
}

void TChildList::Generate(const TPieces& pieces, TPlayer player, uint64_t key,
                          const TMoveList& moves) {
    Start(pieces, player, key);
    for (int i = 0; i < moves.Count(); ++i) {
        const TCheckersMove& move = moves[i];
        TChildPosition& child = AppendSlot();
        child.Pieces = pieces_;
        child.PathLength = move.Count;
        child.Key = checkers_detail::Play(child.Pieces, childTurn_, key_, move.First(), move.Last(),
                                          move.Captured);
    }
}

void TChildList::AddJump(const TCheckersMove& move) {
    TChildPosition child{pieces_, move.Count, 0};
    child.Key = checkers_detail::Play(child.Pieces, childTurn_, key_, move.First(), move.Last(),
                                      move.Captured);
    if (count_ == capacity_)
        Grow();
    InsertLongestFirst(items_.get(), count_, child,
                       [](const TChildPosition& c) { return c.PathLength; });
    ++count_;
}

void TChildList::Grow() {
    // Simple moves never number more than the board's 49 diagonal steps: one block of 64
    // mostly serves for good.
    const int capacity = capacity_ == 0 ? 64 : 2 * capacity_;
    std::unique_ptr<TChildPosition[]> items(new TChildPosition[static_cast<size_t>(capacity)]);
    if (count_ > 0)
        std::memcpy(items.get(), items_.get(),
                    sizeof(TChildPosition) * static_cast<size_t>(count_));
    items_ = std::move(items);
    capacity_ = capacity;
}

} // namespace checkers
