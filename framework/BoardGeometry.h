#pragma once
// Where the squares of a board control lie: square and board image sizes, the four
// rotations, square rectangles and the hit test. Plain data and arithmetic, so it is tested
// without a widget; the control keeps one and feeds it its properties.
#include <string>

#include "platform/core/Rect.h"

struct TBoardGeometry {
    int RowCount = 8;
    int ColCount = 8;
    int SquareSize = 0;
    int MarginLeft = 0;
    int MarginTop = 0;
    int MarginRight = 0;
    int MarginBottom = 0;
    // One-pixel grid lines around the squares (the square border colour is not clNone).
    bool Border = true;
    // Degrees, 0 .. 359; angles other than 0, 90, 180 and 270 draw as 0.
    int Angle = 0;
    // Client coordinates: the whole image (squares and margins) and the squares region.
    TRect BoardImageRect;
    TRect BoardRect;

    int BorderWidth() const { return Border ? 1 : 0; }
    int SquareCount() const { return RowCount * ColCount; }

    // The board image size for square size s (X width, Y height).
    TPoint CalcBoardSize(int s) const;
    // The largest square size whose board fits into width x height (may be 0 or below).
    int CalcSquareSize(int width, int height) const;

    // Square = row * RowCount + col; -1 outside the board.
    int GetSquareIndex(int row, int col) const;
    // Row and col are set either way; False outside the board.
    bool GetSquareRowCol(int square, int& row, int& col) const;
    bool IsDarkSquare(int square) const;

    // Board row and column to the screen for angle; -angle maps back.
    void RotateRowCol(int& row, int& col, int angle) const;

    // Takes square size s: BoardImageRect at the origin with the board image size, BoardRect
    // inside the margins.
    void Layout(int s);
    // The move that places the board image in a client area (centred or at the origin).
    TPoint PlacementOffset(int clientWidth, int clientHeight, bool center) const;
    void Move(int dx, int dy);

    // The square's cell in client coordinates, SquareSize + 1 pixels wide and high:
    // neighbouring cells share their border line.
    TRect GetSquareRect(int square) const;
    // The square under a client point, or -1 (also while SquareSize is below 1).
    int SquareFromPoint(int x, int y) const;
};

// "1" .. for rows; "A" .. "Z", then letters followed by a number past 26 columns.
std::string BoardRowLabel(int row);
std::string BoardColLabel(int col, int colCount);

// Floor division, for the hit test (points left of or above the board give negative values).
constexpr int FloorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
