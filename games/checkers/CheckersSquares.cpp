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
    pos = static_cast<TPosition>((col - ((row % 2) ^ 1)) / 2 + 4 * row);
    return true;
}

bool GetJumpedPosition(TPosition src, TPosition dst, TPosition& jmp) {
    int srcRow = PositionRow(src), srcCol = PositionCol(src);
    int dstRow = PositionRow(dst), dstCol = PositionCol(dst);
    if ((dstRow - srcRow != 2 && srcRow - dstRow != 2) ||
        (dstCol - srcCol != 2 && srcCol - dstCol != 2))
        return false;
    return RowColToPosition((srcRow + dstRow) / 2, (srcCol + dstCol) / 2, jmp);
}

bool CanCapture(uint32_t pieces, uint32_t opponent, uint32_t empty, int direction) {
    // A jump is over a square of the other row parity onto one of the start's parity; the
    // parity masks drop the shifts that would wrap across the left or right edge.
    const uint32_t even = pieces & EvenRows, odd = pieces & OddRows;
    uint32_t landing = 0;
    if (direction >= 0) {
        landing |= (((even >> 4) & OddRows & opponent) >> 3) & EvenRows;
        landing |= (((even >> 5) & OddRows & opponent) >> 4) & EvenRows;
        landing |= (((odd >> 3) & EvenRows & opponent) >> 4) & OddRows;
        landing |= (((odd >> 4) & EvenRows & opponent) >> 5) & OddRows;
    }
    if (direction <= 0) {
        landing |= (((even << 4) & OddRows & opponent) << 5) & EvenRows;
        landing |= (((even << 3) & OddRows & opponent) << 4) & EvenRows;
        landing |= (((odd << 5) & EvenRows & opponent) << 4) & OddRows;
        landing |= (((odd << 4) & EvenRows & opponent) << 3) & OddRows;
    }
    return (landing & empty) != 0;
}

} // namespace checkers
