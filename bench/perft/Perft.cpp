// perft GAME DEPTH [--bulk] [--board TEXT --turn N]: the move paths of the start position (or
// of the given one) for every depth from 1 to DEPTH, with the time taken.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "bench/perft/Games.h"

namespace {

// Joins the table's names as "othello|checkers", so a new game shows up here by itself; main
// returns the 2 as its exit code.
int Usage() {
    std::string games;
    for (int i = 0; i < PerftGameCount; ++i) {
        if (i > 0)
            games += '|';
        games += PerftGames[i].Name;
    }
    std::fprintf(stderr, "usage: perft %s DEPTH [--bulk] [--board TEXT --turn N]\n", games.c_str());
    return 2;
}

// Takes the whole text or nothing: "8x" stops before its end and "" has no digits, so both fail
// and value keeps what it held. A number too big for long is clamped by strtol and then fails the
// range test.
bool ParseInt(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < low || parsed > high)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return Usage();
    const TPerftGame* game = nullptr;
    for (int i = 0; i < PerftGameCount; ++i)
        if (PerftGames[i].Name == argv[1])
            game = &PerftGames[i];
    int depth = 0;
    if (!game || !ParseInt(argv[2], 1, MaxSearchDepth, depth))
        return Usage();
    bool bulk = false;
    const char* boardText = nullptr;
    // -1 means no --turn was given, so the side to move stays as the board set it.
    int turn = -1;
    for (int i = 3; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--bulk")
            bulk = true;
        else if (arg == "--board" && i + 1 < argc)
            boardText = argv[++i];
        else if (arg == "--turn" && i + 1 < argc) {
            if (!ParseInt(argv[++i], 0, 2, turn))
                return Usage();
        } else
            return Usage();
    }

    std::unique_ptr<TGameBoard> root = game->BoardClass.Create();
    root->Reset();
    if (boardText)
        root->SetAsText(boardText);
    if (turn >= 0)
        root->SetTurn(static_cast<TPlayer>(turn));
    // Must follow the position and turn set above and precede MakeCounter, which expects a root
    // already in its search.
    root->BeginSearch();
    TPerftCounter count = game->MakeCounter(*root, depth);

    for (int d = 1; d <= depth; ++d) {
        auto start = std::chrono::steady_clock::now();
        uint64_t paths = count(d, bulk);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Millions of paths per second: 3,000,000 paths in 0.5 s print 6.0. A zero clock
        // difference prints 0.0 instead of dividing by it.
        double rate = seconds > 0 ? static_cast<double>(paths) / seconds / 1e6 : 0.0;
        std::printf("perft %d %llu %.3f %.1f\n", d, static_cast<unsigned long long>(paths), seconds,
                    rate);
        // Shows each finished depth at once, even through a pipe, while the next one runs.
        std::fflush(stdout);
    }
    root->EndSearch();
    return 0;
}
