#pragma once
// The position classes the fuzz targets feed: a small sample game and each real game.
#include <string>
#include <vector>

#include "framework/GameBoard.h"

struct TFuzzGame {
    std::string Name;
    TGameBoardClass BoardClass;
};

const std::vector<TFuzzGame>& FuzzGames();
