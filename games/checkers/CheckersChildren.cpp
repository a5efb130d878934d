/*
 * Builds the positions one move away, each with its updated hash key, for one side at a time. Both
 * entry points secure storage first, then choose the side once as a template argument and play
 * each move on a fresh copy of the parent's pieces. Simple moves come straight from the bit masks,
 * listed moves from a move list, and child i belongs to move i in both cases.
 */
#include "games/checkers/CheckersChildren.h"

namespace checkers {

// count must equal the number of simple moves: the fill writes through items_ without a bounds
// check.
void TChildList::GenerateSimple(const TPieces& pieces, TPlayer player, uint64_t key, int count) {
    Reserve(count);
    if (player == plRed)
        AddSimpleMoves<true>(pieces, key);
    else if (player == plWhite)
        AddSimpleMoves<false>(pieces, key);
    else
        count_ = 0;
    assert(count_ == count);
}

void TChildList::Generate(const TPieces& pieces, TPlayer player, uint64_t key,
                          const TMoveList& moves) {
    Reserve(moves.Count());
    if (player == plRed)
        AddMoves<true>(pieces, key, moves);
    else
        AddMoves<false>(pieces, key, moves);
}

template <bool RedMoved> void TChildList::AddSimpleMoves(const TPieces& pieces, uint64_t key) {
    const uint32_t own = RedMoved ? pieces.RedPieces : pieces.WhitePieces;
    int count = 0;
    ForEachSimpleMove(own, own & pieces.Kings, ~(pieces.RedPieces | pieces.WhitePieces),
                      RedMoved ? 1 : -1, [&](TPosition from, TPosition to) {
                          TChildPosition& child = items_[count++];
                          TPieces childPieces = pieces;
                          child.Key =
                              checkers_detail::Play<RedMoved>(childPieces, key, from, to, 0);
                          child.Pieces = childPieces;
                      });
    count_ = count;
}

template <bool RedMoved>
void TChildList::AddMoves(const TPieces& pieces, uint64_t key, const TMoveList& moves) {
    for (int i = 0; i < moves.Count(); ++i) {
        const TCheckersMove& move = moves[i];
        TChildPosition& child = items_[i];
        TPieces childPieces = pieces;
        // The end squares and Captured settle the result, so the squares in between are not
        // visited.
        child.Key = checkers_detail::Play<RedMoved>(childPieces, key, move.First(), move.Last(),
                                                    move.Captured);
        child.Pieces = childPieces;
    }
    count_ = moves.Count();
}

void TChildList::Reserve(int count) {
    if (count <= capacity_)
        return;
    // Simple moves never number more than the board's 49 diagonal steps: one block of 64
    // mostly serves for good.
    capacity_ = count > 64 ? count : 64;
    // Old children are dropped, not copied, so growth has to come before filling.
    items_.reset(new TChildPosition[static_cast<size_t>(capacity_)]);
    count_ = 0;
}

} // namespace checkers
