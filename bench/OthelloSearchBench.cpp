// FindBestMove on Othello positions at the Easy and Medium depths (4, 8) and at 10.
#include "bench/SearchBenchSupport.h"
#include "games/othello/OthelloBoard.h"

namespace {

using othello::TOthelloBoard;

struct TBenchPosition {
    const char* Text; // the board's text form; nullptr for the start position
    TPlayer Turn;
};

// The start, then midgames after 16, 26 and 36 discs reached by random play; Black to move.
const TBenchPosition Positions[] = {
    {nullptr, plSecond},
    {"          B B    BBB W  WWWWWW   B WWW     W B     W       W    ", plSecond},
    {"        BW    W BWWWWWWW WBBBWW WWBBBWW WWWWB      W            ", plSecond},
    {"  BBBBBB   BBBW   BBBWWW  BBBB B BWWBB  WWWWWB  WWWWW   WB   W  ", plSecond},
};

void BM_OthelloFindBestMove(benchmark::State& state) {
    const TBenchPosition& position = Positions[state.range(0)];
    TOthelloBoard board;
    board.Reset();
    if (position.Text)
        board.SetAsText(position.Text);
    board.SetTurn(position.Turn);
    RunSearch(state, board, static_cast<int>(state.range(1)));
}

BENCHMARK(BM_OthelloFindBestMove)
    ->ArgNames({"position", "depth"})
    ->ArgsProduct({{0, 1, 2, 3}, {4, 8, 10}})
    ->Unit(benchmark::kMillisecond);

} // namespace
