// first-search GAME DEPTH [--memory BYTES] [--wait MS] [--board TEXT --turn N]: what a program's
// first computer move costs against its second. In a fresh process, the start position (or the
// given one) is searched twice at the given memory limit (the programs' default when none is
// given), the table emptied in between outside the timing, so both searches do the same work and
// differ only in the table's memory. The table is reserved first, as the programs do at start-up;
// --wait sleeps that long before the first search, as a user takes time over the first move.
// Prints one line: the nodes, then for each search its milliseconds, the process's resident
// megabytes after it and how many of those sit on huge pages.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "framework/GameBoard.h"
#include "framework/PositionTable.h"
#include "games/checkers/CheckersBoard.h"
#include "games/othello/OthelloBoard.h"
#include "platform/core/TickSource.h"

namespace {

// A tenth of the 32-bit memory figure, as the programs start with.
constexpr uint32_t ProgramMemory = 429496730;

int Usage() {
    std::fprintf(stderr, "usage: first-search othello|checkers DEPTH [--memory BYTES] [--wait MS] "
                         "[--board TEXT --turn N]\n");
    return 2;
}

bool ParseNumber(const char* text, unsigned long long high, unsigned long long& value) {
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    if (end == text || *end != '\0' || parsed > high)
        return false;
    value = parsed;
    return true;
}

// Kilobytes of a field of /proc/self/smaps_rollup ("Rss:", "AnonHugePages:").
double ResidentMb(std::string_view field) {
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string name;
    long long kb = 0;
    while (rollup >> name) {
        if (name == field && rollup >> kb)
            return static_cast<double>(kb) / 1024.0;
        rollup.ignore(1 << 20, '\n');
    }
    return 0.0;
}

struct TSearchFigures {
    double Ms;
    double RssMb;
    double HugeMb;
};

TSearchFigures TimedSearch(TGameBoard& board, int depth, uint32_t memory) {
    const auto start = std::chrono::steady_clock::now();
    board.FindBestMove(depth, memory, nullptr);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return {ms, ResidentMb("Rss:"), ResidentMb("AnonHugePages:")};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return Usage();
    std::unique_ptr<TGameBoard> board;
    const std::string_view game = argv[1];
    if (game == "othello")
        board = std::make_unique<othello::TOthelloBoard>();
    else if (game == "checkers")
        board = std::make_unique<checkers::TCheckersBoard>();
    unsigned long long depth = 0;
    if (!board || !ParseNumber(argv[2], MaxSearchDepth, depth) || depth == 0)
        return Usage();
    unsigned long long memory = ProgramMemory;
    unsigned long long waitMs = 0;
    unsigned long long turn = 0;
    const char* boardText = nullptr;
    for (int i = 3; i < argc; i += 2) {
        const std::string_view option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value || !((option == "--memory" && ParseNumber(value, UINT32_MAX, memory)) ||
                        (option == "--wait" && ParseNumber(value, 600000, waitMs)) ||
                        (option == "--turn" && ParseNumber(value, 2, turn)) ||
                        (option == "--board" && (boardText = value))))
            return Usage();
    }
    board->Reset();
    if (boardText) {
        board->SetAsText(boardText);
        board->SetTurn(static_cast<TPlayer>(turn));
    }
    // Ties are broken by the tick count: a fixed one makes both searches the same.
    SetTickSource([] { return 0u; });
    // As the programs do once their settings are read.
    board->GetPositionTable().Reserve(board->GetBranchingFactor(), static_cast<int>(depth),
                                      static_cast<uint32_t>(memory));
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));

    const TSearchFigures first =
        TimedSearch(*board, static_cast<int>(depth), static_cast<uint32_t>(memory));
    const uint64_t nodes = board->SearchNodes();
    board->GetPositionTable().Clear();
    const TSearchFigures second =
        TimedSearch(*board, static_cast<int>(depth), static_cast<uint32_t>(memory));
    std::printf("first-search %s %llu nodes %llu first %.1f ms %.0f MB %.0f huge second %.1f ms "
                "%.0f MB %.0f huge\n",
                argv[1], depth, static_cast<unsigned long long>(nodes), first.Ms, first.RssMb,
                first.HugeMb, second.Ms, second.RssMb, second.HugeMb);
    return nodes == board->SearchNodes() ? 0 : 1;
}
