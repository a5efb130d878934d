#pragma once
// FindBestMove as the programs run it: at their default memory limit, from fixed positions,
// with the table sized and emptied outside the timed part. Reports the nodes of one search,
// nodes per second and the time per move.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "framework/GameBoard.h"
#include "framework/PositionTable.h"
#include "platform/core/TickSource.h"

// A tenth of the 32-bit memory figure, as the programs start with.
constexpr uint32_t ProgramMemory = 429496730;

inline void RunSearch(benchmark::State& state, TGameBoard& board, int depth,
                      uint32_t memory = ProgramMemory) {
    // Ties are broken by the tick count: a fixed one repeats the same search.
    SetTickSource([] { return 0u; });
    TPositionTable& table = board.GetPositionTable();
    table.SetCount(1);
    table.Allocate(board.GetBranchingFactor(), depth, memory);
    uint64_t nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        table.Clear(); // every search starts empty, or it would answer from the last one
        state.ResumeTiming();
        benchmark::DoNotOptimize(board.FindBestMove(depth, memory, nullptr));
        nodes += board.SearchNodes();
    }
    SetTickSource(nullptr);
    state.counters["nodes"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
