// The Checkers entry of perft's game table: a move is a whole turn, every capture path of
// the move list counted on its own.
#include "framework/GameBoard.h"
#include "games/checkers/CheckersBoard.h"

TGameBoardClass CheckersPerftBoardClass() {
    return GameBoardClassOf<checkers::TCheckersBoard>();
}
