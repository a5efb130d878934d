// FindBestMove on Checkers positions: the start and three fixed midgames, with the nodes the
// search visits (one per CopyAndPlay) and their rate.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/PositionTable.h"
#include "games/checkers/CheckersBoard.h"
#include "platform/core/TickSource.h"

namespace {

using checkers::TCheckersBoard;

int64_t Nodes = 0;

// Counts the positions the search makes; its per-ply positions come from Create.
class TCountingBoard final : public TCheckersBoard {
public:
    void CopyAndPlay(TGameBoard& source, int index) override {
        ++Nodes;
        TCheckersBoard::CopyAndPlay(source, index);
    }
    std::unique_ptr<TGameBoard> Create() const override {
        return std::make_unique<TCountingBoard>();
    }
};

struct TBenchPosition {
    const char* Text;
    TPlayer Turn;
};

// The start, then midgames reached by fixed random games (the last with a red king).
const TBenchPosition Positions[] = {
    {nullptr, checkers::plRed},
    {"bb bbbb  bbbb  bww www www   www", checkers::plRed},
    {"bbbb bb bbbw     ww b  ww  wwwww", checkers::plRed},
    {"b b bb    bb   b w ww  w   ww Bw", checkers::plRed},
};

constexpr uint32_t SearchMemory = 16 << 20;

void BM_CheckersFindBestMove(benchmark::State& state) {
    const TBenchPosition& position = Positions[state.range(0)];
    const int depth = static_cast<int>(state.range(1));
    // Ties between equal moves are broken by the tick count: a fixed one repeats the search.
    SetTickSource([] { return 0u; });
    TCountingBoard board;
    board.Reset();
    if (position.Text) {
        board.SetAsText(position.Text);
        board.SetTurn(position.Turn);
    }
    int64_t nodes = 0;
    for (auto _ : state) {
        // Each search starts from an empty table, or it would answer from the last one.
        state.PauseTiming();
        board.GetPositionTable().SetCount(1);
        Nodes = 0;
        state.ResumeTiming();
        benchmark::DoNotOptimize(board.FindBestMove(depth, SearchMemory, nullptr));
        nodes += Nodes;
    }
    SetTickSource(nullptr);
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["nodes"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_CheckersFindBestMove)
    ->ArgNames({"position", "depth"})
    ->ArgsProduct({{0, 1, 2, 3}, {8, 12, 16}})
    ->Unit(benchmark::kMillisecond);

} // namespace
