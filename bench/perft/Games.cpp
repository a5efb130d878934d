#include "bench/perft/Games.h"

#include "games/checkers/CheckersBoard.h"
#include "games/othello/OthelloBoard.h"

const TPerftGame PerftGames[] = {
    PerftGameOf<othello::TOthelloBoard>("othello"),
    // A move is a whole turn; every capture path of the move list counts on its own.
    PerftGameOf<checkers::TCheckersBoard>("checkers"),
};
const int PerftGameCount = static_cast<int>(std::size(PerftGames));
