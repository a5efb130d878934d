// The framework's search: every call through the position's virtual operations.
#include "framework/AlphaBeta.h"
#include "platform/core/Finally.h"

// Picks a move for the side to move by running Search between BeginSearch and EndSearch, which
// also runs when the search raises.
int TGameBoard::FindBestMove(int depth, uint32_t maxMemory, TAbortFlag* abortFlag) {
    if (depth <= 0)
        return -1;
    if (depth > MaxSearchDepth)
        depth = MaxSearchDepth;
    BeginSearch();
    // Stands in when the caller passes no flag.
    TAbortFlag ownFlag{AbortNone};
    // EndSearch follows on each way out.
    return WithFinally([&] { return Search(depth, maxMemory, abortFlag ? abortFlag : &ownFlag); },
                       [this] { EndSearch(); });
}

int TGameBoard::Search(int depth, uint32_t maxMemory, TAbortFlag* abortFlag) {
    return SearchTree(*this, depth, maxMemory, abortFlag, searchNodes_);
}
