#pragma once
// Fixed-depth negamax with alpha-beta pruning over the shared position table, for any
// position class: the framework's search runs it on TGameBoard, a game may run it on its own
// final class so that nothing in the tree is a virtual call.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/GameBoard.h"
#include "framework/PositionTable.h"
#include "platform/core/TickSource.h"

namespace search_detail {

// How many children ahead of the one played the search asks for table slots.
constexpr int PrefetchAhead = 2;

template <typename Board> class TAlphaBeta {
public:
    TAlphaBeta(std::vector<std::unique_ptr<TGameBoard>>& plies, TPositionTable& table,
               const TAbortFlag& abortFlag, uint64_t& nodes)
        : plies_(plies), table_(table), abortFlag_(abortFlag), nodes_(nodes) {}

    int Score(Board& node, int depth, int alpha, int beta) {
        int tableMove = -1;
        int score = 0;
        if (table_.Lookup(depth, alpha, beta, node.GetHashKey(), score, tableMove))
            return score;

        int bestMove = tableMove;
        TBoundKind bound = bkExact;
        TGameState state = node.GetGameState();
        if (state != gsPlaying) {
            if (state == gsDraw)
                score = 0;
            else {
                // The side to move is the winner exactly when these two tests disagree.
                bool moverWon = (state == gsSecondWon) != (node.Turn() == plFirst);
                score = moverWon ? ScoreWin + depth : -(ScoreWin + depth);
            }
        } else if (uint8_t abort = abortFlag_.load(std::memory_order_relaxed);
                   depth == 0 || abort != AbortNone) {
            // One read per node: a cancel that arrives between two reads must not be taken
            // for a play-now.
            if (abort == AbortCancel)
                throw EAbort();
            score = node.Evaluate();
        } else {
            int count = node.GetMoveCount();
            if (tableMove >= count)
                tableMove = -1;
            // The children in the order they are played, two ahead of the one being played.
            auto order = [tableMove](int i) {
                return tableMove < 0 ? i : i == 0 ? tableMove : i == tableMove ? 0 : i;
            };
            // Leaves take little time each: their parents ask for every slot at once.
            const int ahead = depth == 1 ? count : PrefetchAhead;
            for (int i = 0; i < count && i < ahead; ++i)
                node.PrefetchChild(table_, order(i));
            score = alpha;
            bound = bkUpper;
            auto& child = static_cast<Board&>(*plies_[static_cast<size_t>(depth - 1)]);
            for (int i = 0; i < count; ++i) {
                // The table move goes first and move 0 takes its place.
                int move = order(i);
                if (i + ahead < count)
                    node.PrefetchChild(table_, order(i + ahead));
                child.CopyAndPlay(node, move);
                // Above the leaves' parents, from the second child on (a first child that does
                // not cut off tells that all are likely to be searched): the next child's
                // search begins with a look-up in its first child's slot, which would wait for
                // memory unless asked for this early.
                if (depth >= 2 && i >= 1 && i + 1 < count)
                    node.PrefetchFirstGrandchild(table_, order(i + 1));
                ++nodes_;
                int v = -Score(child, depth - 1, -beta, -alpha);
                if (v >= beta) {
                    score = v;
                    bestMove = move;
                    bound = bkLower;
                    break;
                }
                if (v > alpha) {
                    alpha = v;
                    score = v;
                    bestMove = move;
                    bound = bkExact;
                }
            }
        }
        table_.Store(depth, bound, node.GetHashKey(), score, bestMove);
        return score;
    }

private:
    std::vector<std::unique_ptr<TGameBoard>>& plies_;
    TPositionTable& table_;
    const TAbortFlag& abortFlag_;
    uint64_t& nodes_;
};

} // namespace search_detail

// The search of root to depth plies; Board is root's own class where the game gives it, so that
// the calls of every node go straight to the game's code.
template <typename Board>
int SearchTree(Board& root, int depth, uint32_t maxMemory, TAbortFlag* abortFlag, uint64_t& nodes) {
    nodes = 0;
    int count = root.GetMoveCount();
    if (count == 1)
        return 0;
    int bestIndex = -1;
    int bestScore = -ScoreInfinity;

    // The per-ply positions: index d-1 receives the children of nodes with d plies left.
    std::vector<std::unique_ptr<TGameBoard>> plies;
    plies.reserve(static_cast<size_t>(depth));
    for (int i = 0; i < depth; ++i)
        plies.push_back(root.Create());

    TPositionTable& table = root.GetPositionTable();
    table.Allocate(root.GetBranchingFactor(), depth, maxMemory);
    nodes = count;
    search_detail::TAlphaBeta<Board> search(plies, table, *abortFlag, nodes);
    auto& child = static_cast<Board&>(*plies[static_cast<size_t>(depth - 1)]);
    for (int i = 0; i < count; ++i) {
        child.CopyAndPlay(root, i);
        int v = -search.Score(child, depth - 1, -ScoreInfinity, ScoreInfinity);
        if (v > bestScore) {
            bestScore = v;
            bestIndex = i;
        } else if (v == bestScore && (GetTickCount() & 1) != 0) {
            bestIndex = i;
        }
    }
    return bestIndex;
}
