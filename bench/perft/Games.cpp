#include "bench/perft/Games.h"

#include "games/checkers/CheckersBoard.h"
#include "games/othello/OthelloBoard.h"

const TPerftGame PerftGames[] = {
    {"othello", GameBoardClassOf<TOthelloBoard>()},
    // A move is a whole turn; every capture path of the move list counts on its own.
    {"checkers", GameBoardClassOf<checkers::TCheckersBoard>()},
};
const int PerftGameCount = static_cast<int>(std::size(PerftGames));
