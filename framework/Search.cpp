// Fixed-depth negamax with alpha-beta pruning over the shared position table.
#include <memory>
#include <vector>

#include "framework/GameBoard.h"
#include "framework/PositionTable.h"
#include "platform/core/TickSource.h"

namespace {

// How many children ahead of the one played the search asks for table slots.
constexpr int PrefetchAhead = 2;

class TAlphaBeta {
public:
    TAlphaBeta(std::vector<std::unique_ptr<TGameBoard>>& plies, TPositionTable& table,
               const TAbortFlag& abortFlag, uint64_t& nodes)
        : plies_(plies), table_(table), abortFlag_(abortFlag), nodes_(nodes) {}

    int Score(TGameBoard& node, int depth, int alpha, int beta) {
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
            for (int i = 0; i < count && i < PrefetchAhead; ++i)
                node.PrefetchChild(table_, order(i));
            score = alpha;
            bound = bkUpper;
            TGameBoard& child = *plies_[static_cast<size_t>(depth - 1)];
            for (int i = 0; i < count; ++i) {
                // The table move goes first and move 0 takes its place.
                int move = order(i);
                if (i + PrefetchAhead < count)
                    node.PrefetchChild(table_, order(i + PrefetchAhead));
                child.CopyAndPlay(node, move);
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

} // namespace

int TGameBoard::FindBestMove(int depth, uint32_t maxMemory, TAbortFlag* abortFlag) {
    if (depth <= 0)
        return -1;
    if (depth > MaxSearchDepth)
        depth = MaxSearchDepth;
    BeginSearch();
    TAbortFlag ownFlag{AbortNone};
    int result;
    try {
        result = Search(depth, maxMemory, abortFlag ? abortFlag : &ownFlag);
    } catch (...) {
        EndSearch();
        throw;
    }
    EndSearch();
    return result;
}

int TGameBoard::Search(int depth, uint32_t maxMemory, TAbortFlag* abortFlag) {
    searchNodes_ = 0;
    int count = GetMoveCount();
    if (count == 1)
        return 0;
    int bestIndex = -1;
    int bestScore = -ScoreInfinity;

    // The per-ply positions: index d-1 receives the children of nodes with d plies left.
    std::vector<std::unique_ptr<TGameBoard>> plies;
    plies.reserve(static_cast<size_t>(depth));
    for (int i = 0; i < depth; ++i)
        plies.push_back(Create());

    TPositionTable& table = GetPositionTable();
    table.Allocate(GetBranchingFactor(), depth, maxMemory);
    searchNodes_ = count;
    TAlphaBeta search(plies, table, *abortFlag, searchNodes_);
    TGameBoard& child = *plies[static_cast<size_t>(depth - 1)];
    for (int i = 0; i < count; ++i) {
        child.CopyAndPlay(*this, i);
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
