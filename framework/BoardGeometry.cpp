/*
 * Converts between board squares and client pixels. Layout sizes the two rectangles at the origin,
 * and Move then shifts them by what PlacementOffset returns. GetSquareRect and SquareFromPoint
 * read those rectangles, so they are right only after both steps; the first rotates by Angle, the
 * second by -Angle.
 */
#include "framework/BoardGeometry.h"

TPoint TBoardGeometry::CalcBoardSize(int s) const {
    const int b = BorderWidth();
    // The border adds one pixel in all, for the closing grid line: 8 squares of 40 without margins
    // need 321.
    return {ColCount * s + MarginLeft + MarginRight + b,
            RowCount * s + MarginTop + MarginBottom + b};
}

int TBoardGeometry::CalcSquareSize(int width, int height) const {
    const int b = BorderWidth();
    const int byWidth = (width - MarginLeft - MarginRight - b) / ColCount;
    const int byHeight = (height - MarginTop - MarginBottom - b) / RowCount;
    return byWidth < byHeight ? byWidth : byHeight;
}

int TBoardGeometry::GetSquareIndex(int row, int col) const {
    if (row < 0 || row >= RowCount || col < 0 || col >= ColCount)
        return -1;
    return row * RowCount + col;
}

bool TBoardGeometry::GetSquareRowCol(int square, int& row, int& col) const {
    row = square / RowCount;
    col = square % ColCount;
    return row >= 0 && row < RowCount && col >= 0 && col < ColCount && square >= 0;
}

bool TBoardGeometry::IsDarkSquare(int square) const {
    return (((square / RowCount) & 1) ^ (square & 1)) != 0;
}

// The remainder keeps its sign, so -90 has its own case. On an 8 by 8 board, 90 takes row 0,
// column 2 to row 2, column 7, and -90 takes it back.
void TBoardGeometry::RotateRowCol(int& row, int& col, int angle) const {
    const int r = row;
    const int c = col;
    switch (angle % 360) {
    case 90:
    case -270:
        row = c;
        col = RowCount - 1 - r;
        break;
    case 180:
    case -180:
        row = RowCount - 1 - r;
        col = ColCount - 1 - c;
        break;
    case 270:
    case -90:
        row = ColCount - 1 - c;
        col = r;
        break;
    default:
        break;
    }
}

// Starts again from the origin, so an earlier Move is lost and the board must be placed anew.
void TBoardGeometry::Layout(int s) {
    SquareSize = s;
    const TPoint size = CalcBoardSize(s);
    BoardImageRect = {0, 0, size.X, size.Y};
    BoardRect = BoardImageRect.Inset(MarginLeft, MarginTop, MarginRight, MarginBottom);
}

TPoint TBoardGeometry::PlacementOffset(int clientWidth, int clientHeight, bool center) const {
    // The current corner is subtracted, so placing twice does no harm: a 321-pixel image in 400
    // moves by 39, then by 0.
    if (center)
        return {(clientWidth - BoardImageRect.Width()) / 2 - BoardImageRect.Left,
                (clientHeight - BoardImageRect.Height()) / 2 - BoardImageRect.Top};
    return {-BoardImageRect.Left, -BoardImageRect.Top};
}

void TBoardGeometry::Move(int dx, int dy) {
    BoardImageRect.Offset(dx, dy);
    BoardRect.Offset(dx, dy);
}

TRect TBoardGeometry::GetSquareRect(int square) const {
    int row = 0;
    int col = 0;
    GetSquareRowCol(square, row, col);
    RotateRowCol(row, col, Angle);
    return RectOf(BoardRect.Left + col * SquareSize, BoardRect.Top + row * SquareSize,
                  SquareSize + 1, SquareSize + 1);
}

int TBoardGeometry::SquareFromPoint(int x, int y) const {
    if (SquareSize < 1)
        return -1;
    // With squares of 40, x = -5 from the board's edge gives column -1, where plain division would
    // give 0 and hit the board. A shared line belongs to the later cell: 40 is column 1.
    int col = FloorDiv(x - BoardRect.Left, SquareSize);
    int row = FloorDiv(y - BoardRect.Top, SquareSize);
    RotateRowCol(row, col, -Angle);
    return GetSquareIndex(row, col);
}

std::string BoardRowLabel(int row) {
    return std::to_string(row + 1);
}

std::string BoardColLabel(int col, int colCount) {
    std::string text(1, static_cast<char>('A' + col % 26));
    // Past 26 columns every letter gets a number: of 30 columns, 0 is A1 and 27 is B2.
    if (colCount > 26)
        text += std::to_string(col / 26 + 1);
    return text;
}
