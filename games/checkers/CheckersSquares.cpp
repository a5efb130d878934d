/*
 * Converts between position numbers, board coordinates and text, and finds the square a jump
 * passes over.
 */
#include "games/checkers/CheckersSquares.h"

#include <cstdio>

namespace checkers {

std::string PositionToStr(TPosition pos, bool twoDigits) {
    char text[8];
    std::snprintf(text, sizeof text, twoDigits ? "%2.2u" : "%u", static_cast<unsigned>(pos) + 1);
    return text;
}

void PositionToRowCol(TPosition pos, int& row, int& col) {
    row = PositionRow(pos);
    col = PositionCol(pos);
}

bool RowColToPosition(int row, int col, TPosition& pos) {
    if (row < 0 || row > 7 || col < 0 || col > 7 || (row + col) % 2 == 0)
        return false;
    // Halving the column works once even rows drop their offset of 1: row 2, column 1 gives 0 + 8
    // = 8 (P09).
    pos = static_cast<TPosition>((col - ((row % 2) ^ 1)) / 2 + 4 * row);
    return true;
}

bool GetJumpedPosition(TPosition src, TPosition dst, TPosition& jmp) {
    int srcRow = PositionRow(src), srcCol = PositionCol(src);
    int dstRow = PositionRow(dst), dstCol = PositionCol(dst);
    if ((dstRow - srcRow != 2 && srcRow - dstRow != 2) ||
        (dstCol - srcCol != 2 && srcCol - dstCol != 2))
        return false;
    // The differences are exactly 2, so the averages are whole: P09 (2, 1) and P18 (4, 3) give (3,
    // 2), P14.
    return RowColToPosition((srcRow + dstRow) / 2, (srcCol + dstCol) / 2, jmp);
}

} // namespace checkers
