// The board control's geometry: squares, labels, rectangles, hit tests and the board's layout.
#include "framework/control/ControlInternals.h"

// ---- Geometry -----------------------------------------------------------------------------

void TGameBoardControl::CalcBoardSize(int squareSize, TPoint& size) const {
    size = geometry_.CalcBoardSize(squareSize);
}
int TGameBoardControl::CalcSquareSize(int width, int height) const {
    return geometry_.CalcSquareSize(width, height);
}
int TGameBoardControl::GetSquareIndex(int row, int col) const {
    return geometry_.GetSquareIndex(row, col);
}

bool TGameBoardControl::GetSquareRowCol(int square, int& row, int& col) const {
    return geometry_.GetSquareRowCol(square, row, col);
}

void TGameBoardControl::GetRowLabel(int row, std::string& text) const {
    text = BoardRowLabel(row);
}
void TGameBoardControl::GetColLabel(int col, std::string& text) const {
    text = BoardColLabel(col, GetColCount());
}

// The column label comes first, so column "c" and row "4" give "c4". GetColLabel overwrites its
// output string, which is why the row goes into a string of its own. An invalid square leaves the
// text empty.
void TGameBoardControl::GetSquareLabel(int square, std::string& text) {
    text.clear();
    int row = 0;
    int col = 0;
    if (!GetSquareRowCol(square, row, col))
        return;
    std::string rowText;
    GetColLabel(col, text);
    GetRowLabel(row, rowText);
    text += rowText;
}

bool TGameBoardControl::IsValidSquare(int square) const {
    return square >= 0 && square < GetSquareCount();
}
bool TGameBoardControl::IsDarkSquare(int square) const {
    return geometry_.IsDarkSquare(square);
}
void TGameBoardControl::RotateRowCol(int& row, int& col, int angle) const {
    geometry_.RotateRowCol(row, col, angle);
}

TRect TGameBoardControl::GetSquareRect(int square) {
    TRect rect;
    GetSquareRect(square, rect);
    return rect;
}

void TGameBoardControl::GetSquareRect(int square, TRect& rect) const {
    int row = 0;
    int col = 0;
    GetSquareRowCol(square, row, col);
    // Turns the logical row and column into the place shown on screen; SquareFromPoint undoes this
    // with the negated angle, so the two must change together.
    RotateRowCol(row, col, geometry_.Angle);
    const int s = geometry_.SquareSize;
    // The extra pixel makes neighbours share an edge line: with Left 10 and size 40, column 0
    // covers 10 to 50 and column 1 starts at 50.
    rect =
        RectOf(geometry_.BoardRect.Left + col * s, geometry_.BoardRect.Top + row * s, s + 1, s + 1);
}

int TGameBoardControl::SquareFromPoint(int x, int y) const {
    const int s = geometry_.SquareSize;
    if (s < 1)
        return -1;
    // Plain integer division rounds toward zero and would put a point just left of the board in
    // column 0. With Left 10 and size 40, x = 5 gives -5 / 40, which floors to -1.
    int col = FloorDiv(x - geometry_.BoardRect.Left, s);
    int row = FloorDiv(y - geometry_.BoardRect.Top, s);
    RotateRowCol(row, col, -geometry_.Angle);
    return GetSquareIndex(row, col);
}

void TGameBoardControl::UpdateLayout(bool force) {
    geometry_.RowCount = GetRowCount();
    geometry_.ColCount = GetColCount();
    int s = fixedSquareSize_ ? geometry_.SquareSize : CalcSquareSize(width(), height());
    // A client area too small for one-pixel squares still gets them: the hit test and the
    // animation divide by the square size.
    if (s < 1)
        s = 1;
    TPoint size;
    CalcBoardSize(s, size);
    // An unchanged square size and a bitmap of the right dimensions mean the board needs at most
    // moving, which spares the redraw.
    if (!force && s == geometry_.SquareSize && !boardBitmap_.isNull() &&
        boardBitmap_.width() == size.X && boardBitmap_.height() == size.Y) {
        UpdateBoardPosition();
        return;
    }
    StopAnimationForChange();
    BeginUpdate();
    WithFinally(
        [&] {
            // The geometry has to be laid out before the redraw, which fills the new bitmap.
            // EndUpdate runs even if one of these steps throws, so the update count stays
            // balanced.
            geometry_.Layout(s);
            boardBitmap_ = MakeBitmap(size.X, size.Y);
            RedrawBoard();
            DoSquareResize();
        },
        [this] { EndUpdate(); });
    UpdateBoardPosition();
}

void TGameBoardControl::UpdateBoardPosition() {
    // The offset is relative to where the board is now, so a second call with the same client area
    // should have nothing left to move.
    const TPoint d = geometry_.PlacementOffset(width(), height(), center_);
    if (d.X == 0 && d.Y == 0)
        return;
    if (behaviour_.AnimationWait == TAnimationWait::awNone)
        StopAnimation();
    geometry_.Move(d.X, d.Y);
    if (!IsUpdating() && HandleAllocated())
        update();
}

void TGameBoardControl::Resize() {
    if (!loading_)
        UpdateLayout(false);
}

void TGameBoardControl::AdjustSize() {
    if (loading_ || !HandleAllocated())
        return;
    if (autoSize_) {
        TPoint size;
        // Before the first layout the square size may still be below 1; it is raised to 1 here
        // just as UpdateLayout does.
        CalcBoardSize(geometry_.SquareSize < 1 ? 1 : geometry_.SquareSize, size);
        if (fixedSquareSize_)
            setFixedSize(size.X, size.Y);
        else
            resize(size.X, size.Y);
    }
    // Qt sends no resize event when the size stays the same, so the layout is checked here
    // directly.
    UpdateLayout(false);
}
