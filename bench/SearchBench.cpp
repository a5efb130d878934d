// The search on an endless generated tree: what the engine itself costs per node, without
// any game's move generation.
#include <benchmark/benchmark.h>

#include "tests/framework/support/TreeBoard.h"

namespace {
void BM_SearchGeneratedTree(benchmark::State& state) {
    const int branching = static_cast<int>(state.range(0));
    const int depth = static_cast<int>(state.range(1));
    int64_t nodes = 0;
    for (auto _ : state) {
        // A fresh tree each time: a table kept from the last run would answer the root's
        // children at once.
        state.PauseTiming();
        TGameTree tree(TGeneratedTree{branching, 12345});
        int64_t played = 0;
        tree.OnPlay = [&played](int64_t) { ++played; };
        auto root = tree.NewBoard();
        tree.Table.Allocate(branching, depth, 1048576);
        state.ResumeTiming();
        benchmark::DoNotOptimize(root->FindBestMove(depth, 1048576, nullptr));
        nodes += played;
    }
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["nodes"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SearchGeneratedTree)
    ->Args({4, 8})
    ->Args({8, 6})
    ->Args({10, 5})
    ->Unit(benchmark::kMillisecond);
} // namespace
