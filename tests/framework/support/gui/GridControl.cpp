/*
 * Turns the grid game's board into something that can be clicked, dragged and animated. A square
 * selection becomes a path of squares, which the validity tests, the completion and the playing
 * all look up in the board's move list with FindMove or Moves. A move that uses no square is
 * written as the one-entry path {-1}. In the other direction, the board's OnStep hands each step
 * back as such a path for MovePath. The drawing overrides count calls before passing them to the
 * base class.
 */
#include "tests/framework/support/gui/GridControl.h"

#include <QPainter>

TGridControl::TGridControl(const TBoardBehaviour& behaviour, QWidget* parent)
    : TGameBoardControl(GameBoardClassOf<TGridBoard>(), behaviour, parent) {
    SetSquareDarkColor(RGBColor(0, 128, 0));
    SetSquareLightColor(RGBColor(240, 220, 170));
    // Tests that watch animations switch them on.
    SetAnimateMoves(false);
    Grid().OnStep = [this](TGridBoard*, const TGridMove& move) {
        // MovePath takes the last index of the path, not its length: 0 for {-1}, 1 for {From, To}.
        const TMovementPath path =
            move.From < 0 ? TMovementPath{-1} : TMovementPath{move.From, move.To};
        MovePath(path, static_cast<int>(path.size()) - 1);
    };
}

int TGridControl::GetSquarePiece(int square) {
    if (!IsValidSquare(square))
        return -1;
    // Cells hold 0 for empty and 1 or 2 for the players, while pieces count from 0: cell 2 is
    // piece 1.
    const uint8_t cell = Grid().Cell(square);
    return cell == 0 ? -1 : cell - 1;
}

void TGridControl::SetSquarePiece(int square, int piece) {
    if (!IsValidSquare(square))
        return;
    // The inverse of GetSquarePiece; a piece other than 0 or 1, such as -1, empties the square.
    Grid().SetCell(square, piece == 0 ? 1 : piece == 1 ? 2 : 0);
}

bool TGridControl::CanSelectSquare(int square) {
    if (!TGameBoardControl::CanSelectSquare(square))
        return false;
    const TMovementPath& selection = Selection();
    for (const TGridMove& move : Grid().Moves()) {
        if (selection.empty() && move.From == square)
            return true;
        if (selection.size() == 1 && move.From == selection[0] && move.To == square)
            return true;
    }
    return false;
}

bool TGridControl::IsCompleteMove(const TMovementPath& path, int high) {
    if (high == 0 && path[0] == -1)
        return Grid().FindMove(-1, -1) >= 0;
    return high == 1 && path[0] >= 0 && Grid().FindMove(path[0], path[1]) >= 0;
}

bool TGridControl::IsValidStep(const TMovementPath& path, int high) {
    return IsCompleteMove(path, high);
}

bool TGridControl::PlayPath(const TMovementPath& path, int high) {
    int index = -1;
    // An empty path (high -1) also plays the move without squares, though IsCompleteMove accepts
    // only {-1} for it.
    if (high < 0 || (high == 0 && path[0] == -1))
        index = Grid().FindMove(-1, -1);
    else if (high == 1 && path[0] >= 0)
        index = Grid().FindMove(path[0], path[1]);
    return index >= 0 && MakeMove(index);
}

bool TGridControl::CompletePath(TMovementPath& path) {
    if (path.size() != 1)
        return false;
    int found = -1;
    for (const TGridMove& move : Grid().Moves()) {
        if (move.From != path[0])
            continue;
        // A second move from the same square makes the choice ambiguous, so path stays as it was.
        if (found >= 0)
            return false;
        found = move.To;
    }
    if (found < 0)
        return false;
    path.push_back(found);
    return true;
}

std::string TGridControl::GetMoveText(TPlayer, int) {
    return {};
}

bool TGridControl::SelectMoveIndex(int index) {
    const std::vector<TGridMove>& moves = Grid().Moves();
    if (index < 0 || index >= static_cast<int>(moves.size()))
        return false;
    const TGridMove& move = moves[static_cast<size_t>(index)];
    SetSelection(move.From < 0 ? TMovementPath{-1} : TMovementPath{move.From, move.To});
    return true;
}

void TGridControl::DrawSquare(QPainter& canvas, int square, const TRect& rect, int piece,
                              uint8_t state) {
    ++drawSquareCount;
    drawnSquares.push_back(square);
    TGameBoardControl::DrawSquare(canvas, square, rect, piece, state);
}

TBitmap TGridControl::MakePieceBitmap(int s) {
    TBitmap bitmap(2 * s, s, QImage::Format_RGB32);
    bitmap.fill(QColor(255, 0, 255));
    QPainter painter(&bitmap);
    painter.setPen(Qt::NoPen);
    // With s = 60 the discs are 45 wide and start at x = 7 and x = 67, one centred in each half.
    const int d = s * 3 / 4;
    painter.setBrush(QColor(250, 250, 250));
    painter.drawEllipse((s - d) / 2, (s - d) / 2, d, d);
    painter.setBrush(QColor(30, 30, 30));
    painter.drawEllipse(s + (s - d) / 2, (s - d) / 2, d, d);
    return bitmap;
}

void TGridControl::DoSquareResize() {
    ++squareResizeCount;
    // A size of 1 would give a disc of width 0, as 1 * 3 / 4 rounds down.
    if (SquareSize() >= 2)
        SetPieceImages(MakePieceBitmap(SquareSize()), 1, 2);
    TGameBoardControl::DoSquareResize();
}
