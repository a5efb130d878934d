// FindBestMove on Checkers positions at the Easy and Medium depths (4, 8), the Difficult one
// (12) and deeper (14, 16).
#include "bench/SearchBenchSupport.h"
#include "games/checkers/CheckersBoard.h"

namespace {

using checkers::TCheckersBoard;

struct TBenchPosition {
    const char* Text; // nullptr for the start position
    TPlayer Turn;
};

// The start, then midgames reached by fixed random games (the last with a red king).
const TBenchPosition Positions[] = {
    {nullptr, checkers::plRed},
    {"bb bbbb  bbbb  bww www www   www", checkers::plRed},
    {"bbbb bb bbbw     ww b  ww  wwwww", checkers::plRed},
    {"b b bb    bb   b w ww  w   ww Bw", checkers::plRed},
};

void BM_CheckersFindBestMove(benchmark::State& state) {
    const TBenchPosition& position = Positions[state.range(0)];
    TCheckersBoard board;
    board.Reset();
    if (position.Text) {
        board.SetAsText(position.Text);
        board.SetTurn(position.Turn);
    }
    RunSearch(state, board, static_cast<int>(state.range(1)));
}

BENCHMARK(BM_CheckersFindBestMove)
    ->ArgNames({"position", "depth"})
    ->ArgsProduct({{0, 1, 2, 3}, {4, 8, 12, 14, 16}})
    ->Unit(benchmark::kMillisecond);

} // namespace
