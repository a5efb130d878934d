#pragma once
#include <string_view>

#include "framework/GameBoard.h"

struct TPerftGame {
    std::string_view Name;
    TGameBoardClass BoardClass;
};

// The games perft knows, by the name given on its command line.
extern const TPerftGame PerftGames[];
extern const int PerftGameCount;
