#pragma once
// The texts Hopstone shows on its board beyond the shared window's: the possible moves of a
// square as its tip, and the size of the labels in the squares.
#include <string>

#include "games/checkers/CheckersMoveList.h"

// The in-square labels' font size (points) and the animation step (pixels) for a square
// size: the board sizes are the bounds of the classes.
struct TSquareSizeStyle {
    int fontPoints;
    int animateStep;
};
TSquareSizeStyle SquareSizeStyle(int squareSize);

// The legal moves through pos, one per line (CR LF between them): with pos selected, the
// moves through the selection up to pos; otherwise the moves that continue the selection
// with pos. Empty when no move matches.
std::string PossibleMovesTip(const checkers::TMoveList& moves, checkers::TCheckersMove prefix,
                             checkers::TPosition pos, bool posSelected, bool twoDigits);
