#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "bench/perft/PerftCount.h"
#include "framework/GameBoard.h"

// Count(depth, bulk) of a TPerft over one root position.
using TPerftCounter = std::function<uint64_t(int depth, bool bulk)>;

struct TPerftGame {
    std::string_view Name;
    TGameBoardClass BoardClass;
    // A counter over root (made by BoardClass, after BeginSearch) to at most maxDepth plies.
    TPerftCounter (*MakeCounter)(TGameBoard& root, int maxDepth);
};

// Counts through the game's own final class, as the game's search walks its tree.
template <typename Board> TPerftCounter MakePerftCounter(TGameBoard& root, int maxDepth) {
    auto perft = std::make_shared<TPerft<Board>>(static_cast<Board&>(root), maxDepth);
    return [perft](int depth, bool bulk) { return perft->Count(depth, bulk); };
}

template <typename Board> TPerftGame PerftGameOf(std::string_view name) {
    return {name, GameBoardClassOf<Board>(), &MakePerftCounter<Board>};
}

// The games perft knows, by the name given on its command line.
extern const TPerftGame PerftGames[];
extern const int PerftGameCount;
