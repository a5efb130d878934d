#include "bench/perft/Games.h"

#include "games/othello/OthelloBoard.h"

const TPerftGame PerftGames[] = {
    {"othello", GameBoardClassOf<TOthelloBoard>()},
};
const int PerftGameCount = static_cast<int>(std::size(PerftGames));
