// FindBestMove on Othello positions at depths 6, 8 and 10: time per search, nodes per second
// and how often the position table answered a lookup. Every search starts from an empty table
// of the size it asks for.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "framework/PositionTable.h"
#include "games/othello/OthelloBoard.h"

namespace {

constexpr uint32_t SearchMemory = 16u << 20;

struct TPositionCase {
    const char* name;
    const char* text; // the board's text form; empty for the start position
    TPlayer turn;
};

// Reached by random play from the start; Black to move in each.
const TPositionCase Positions[] = {
    {"start", "", plSecond},
    {"midgame16", "          B B    BBB W  WWWWWW   B WWW     W B     W       W    ", plSecond},
    {"midgame26", "        BW    W BWWWWWWW WBBBWW WWBBBWW WWWWB      W            ", plSecond},
    {"midgame36", "  BBBBBB   BBBW   BBBWWW  BBBB B BWWBB  WWWWWB  WWWWW   WB   W  ", plSecond},
};

void SetUpPosition(TOthelloBoard& board, const TPositionCase& c) {
    board.Reset();
    if (*c.text)
        board.SetAsText(c.text);
    board.SetTurn(c.turn);
}

// Any other count empties every entry. Setting the count the search will choose again keeps
// the search from allocating and clearing the block inside the timed part.
void EmptyTable(uint32_t count) {
    TPositionTable& table = OthelloPositionTable();
    table.SetCount(count == 1 ? 2 : 1);
    table.SetCount(count);
}

// The same position behind a counting shell: nodes are the positions the search makes
// (one CopyAndPlay each), and every node asks the table once; a node the table does not
// answer reads its key a second time to store its result.
class TCountingBoard final : public TGameBoard {
public:
    static inline uint64_t nodes = 0;
    static inline uint64_t keyReads = 0;

    TOthelloBoard inner;

    std::string ClassName() const override { return "TCountingBoard"; }
    TGameState GetGameState() override { return inner.GetGameState(); }
    int GetPieceKinds() override { return inner.GetPieceKinds(); }
    int GetMoveCount() override { return inner.GetMoveCount(); }
    std::string GetAsText() override { return inner.GetAsText(); }
    void SetAsText(const std::string& value) override { inner.SetAsText(value); }
    int GetBranchingFactor() override { return inner.GetBranchingFactor(); }
    int64_t GetHashKey() override {
        ++keyReads;
        return inner.GetHashKey();
    }
    int Evaluate() override { return inner.Evaluate(); }
    TPositionTable& GetPositionTable() override { return inner.GetPositionTable(); }
    void CopyAndPlay(TGameBoard& source, int index) override {
        ++nodes;
        inner.CopyAndPlay(static_cast<TCountingBoard&>(source).inner, index);
        turn_ = inner.Turn();
    }
    void BeginSearch() override { inner.BeginSearch(); }
    std::unique_ptr<TGameBoard> Create() const override { return std::make_unique<TCountingBoard>(); }
    void Describe(std::string& boardText, std::string& movesText) override {
        inner.Describe(boardText, movesText);
    }
    void Reset() override { inner.Reset(); }
    bool MakeMove(int index) override { return inner.MakeMove(index); }
};

void BM_FindBestMove(benchmark::State& state) {
    const TPositionCase& c = Positions[state.range(0)];
    int depth = static_cast<int>(state.range(1));
    state.SetLabel(c.name);

    TCountingBoard counted;
    SetUpPosition(counted.inner, c);
    counted.SetTurn(c.turn);
    EmptyTable(1);
    TCountingBoard::nodes = TCountingBoard::keyReads = 0;
    int countedMove = counted.FindBestMove(depth, SearchMemory, nullptr);
    uint64_t nodes = TCountingBoard::nodes;
    uint64_t hits = 2 * nodes - TCountingBoard::keyReads;
    uint32_t tableCount = OthelloPositionTable().Count();

    TOthelloBoard board;
    SetUpPosition(board, c);
    int move = -1;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyTable(tableCount);
        state.ResumeTiming();
        move = board.FindBestMove(depth, SearchMemory, nullptr);
        benchmark::DoNotOptimize(move);
    }
    if (move < 0 || countedMove < 0)
        state.SkipWithError("no move found");
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.counters["table_hits"] = static_cast<double>(hits) / static_cast<double>(nodes);
}

void SearchArguments(benchmark::internal::Benchmark* b) {
    for (int64_t position = 0; position < static_cast<int64_t>(std::size(Positions)); ++position)
        for (int64_t depth : {6, 8, 10})
            b->Args({position, depth});
    b->ArgNames({"position", "depth"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FindBestMove)->Apply(SearchArguments);

} // namespace
