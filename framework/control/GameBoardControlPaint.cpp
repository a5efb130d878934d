// The board control's drawing: the off-screen board image and its copy to the window.
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <QThread>

#include "framework/control/ControlInternals.h"
#include "platform/core/Event.h"
#include "platform/gui/QtRect.h"

namespace {

void FillRect(QPainter& canvas, const TRect& rect, TColor color) {
    // clNone stands for "paint nothing" throughout the drawing code, so an unset colour leaves
    // whatever is already on the canvas.
    if (color == clNone || rect.IsEmpty())
        return;
    canvas.fillRect(ToQRect(rect), ColorToQColor(color));
}

// A rectangle outline of the given pen width. Odd widths are centred on the outline through
// the outer pixels of rect, even ones lean outwards by the extra pixel.
void FrameRect(QPainter& canvas, const TRect& rect, TColor color, int width) {
    if (color == clNone || width < 1 || rect.IsEmpty())
        return;
    // With width 3, before is 1: a rect from 10 to 50 gives an outer frame from 9 to 51, one pixel
    // beyond the edge and two within it. With width 1, outer equals rect.
    const int before = width / 2;
    const TRect outer{rect.Left - before, rect.Top - before, rect.Right - 1 - before + width,
                      rect.Bottom - 1 - before + width};
    FillRect(canvas, {outer.Left, outer.Top, outer.Right, outer.Top + width}, color);
    FillRect(canvas, {outer.Left, outer.Bottom - width, outer.Right, outer.Bottom}, color);
    // The side strips start below the top strip and end above the bottom one, so no corner pixel
    // is painted twice, which would show with a translucent colour.
    FillRect(canvas, {outer.Left, outer.Top + width, outer.Left + width, outer.Bottom - width},
             color);
    FillRect(canvas, {outer.Right - width, outer.Top + width, outer.Right, outer.Bottom - width},
             color);
}

// Text with its top-left corner at (x, y), background left as it is.
void TextOut(QPainter& canvas, int x, int y, const QString& text) {
    const QFontMetrics metrics(canvas.font());
    // One pixel is added to the measured width so that rounding in the font metrics does not cut
    // the last glyph.
    canvas.drawText(QRect(x, y, metrics.horizontalAdvance(text) + 1, metrics.height()),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

} // namespace

// ---- Painting -------------------------------------------------------------------------------

void TGameBoardControl::InvalidateRect(const TRect& rect) {
    // Without a window handle there is nothing to refresh. update() merely queues a paint, so
    // several calls in a row can be merged into one paintEvent.
    if (HandleAllocated())
        update(ToQRect(rect));
}

// Redraws the margin, border, edge labels and then every square into boardBitmap_. If drawing is
// held back, it clears both drawn flags instead, and EndUpdate makes up for it once the last
// update ends.
void TGameBoardControl::RedrawBoard() {
    if (IsUpdating() || BoardImageHeld() || !HandleAllocated() || loading_ ||
        boardBitmap_.isNull()) {
        boardDrawn_ = false;
        squaresDrawn_ = false;
        return;
    }
    InvalidateRect(geometry_.BoardImageRect);
    {
        // The painter lives in its own block because Qt allows one active painter per image, and
        // RedrawSquares below opens its own painter on the same bitmap.
        QPainter canvas(&boardBitmap_);
        DrawBoard(canvas, TRect{0, 0, boardBitmap_.width(), boardBitmap_.height()});
    }
    // Forced, because DrawBoard has just filled the whole image with the margin colour. The cache
    // still describes the old squares and would skip those that look unchanged.
    RedrawSquares(true);
    boardDrawn_ = true;
}

// Without force, RedrawSquare skips each square whose cached state and piece still match, so this
// is cheap to call after any small change. When drawing is held back, the cleared flag makes
// EndUpdate redraw all squares with force.
void TGameBoardControl::RedrawSquares(bool force) {
    if (IsUpdating() || BoardImageHeld() || !HandleAllocated() || loading_ ||
        boardBitmap_.isNull()) {
        squaresDrawn_ = false;
        return;
    }
    for (int i = 0; i < GetSquareCount(); ++i)
        RedrawSquare(i, force);
    squaresDrawn_ = true;
}

void TGameBoardControl::RedrawSquare(int square, bool force) {
    // Every square of the grid is drawn, also those the game does not play on.
    if (IsUpdating() || BoardImageHeld() || boardBitmap_.isNull() || square < 0 ||
        square >= GetSquareCount())
        return;
    // The cache holds one entry per square, so a changed square count starts it afresh.
    if (squareCache_.size() != static_cast<size_t>(GetSquareCount()))
        squareCache_.assign(static_cast<size_t>(GetSquareCount()), TSquareCacheEntry{});
    // The square a piece is being dragged from is drawn empty; paintEvent draws that piece at the
    // pointer instead.
    const int piece = square == dragSquare_ ? -1 : GetSquarePiece(square);
    const uint8_t state = GetSquareState(square);
    TSquareCacheEntry& cached = squareCache_[static_cast<size_t>(square)];
    // ssAlwaysRedraw in the new state defeats the cache, so such a square is painted on every call
    // even when nothing changed.
    if (!force && (state & ssAlwaysRedraw) == 0 && cached.State == state && cached.Piece == piece)
        return;
    TRect rect;
    GetSquareRect(square, rect);
    InvalidateRect(rect);
    // GetSquareRect answers in window coordinates, which InvalidateRect needs, while the bitmap
    // starts at the board image's corner. With the image at 10, a square at window x 50 is drawn
    // at bitmap x 40.
    rect.Offset(-geometry_.BoardImageRect.Left, -geometry_.BoardImageRect.Top);
    {
        QPainter canvas(&boardBitmap_);
        DrawSquare(canvas, square, rect, piece, state);
    }
    // Stored after the drawing, so the entry describes what the bitmap really shows.
    cached = TSquareCacheEntry{state, piece};
}

// Paints what surrounds the squares. It covers the whole image, so the squares have to be drawn
// again after it.
void TGameBoardControl::DrawBoard(QPainter& canvas, const TRect& rect) {
    FillRect(canvas, rect, boardMarginColor_);
    FrameRect(canvas, rect, boardBorderColor_, 1);
    DrawBoardLabels(canvas, rect);
}

void TGameBoardControl::DrawBoardLabels(QPainter& canvas, const TRect& rect) {
    canvas.setFont(font());
    canvas.setPen(palette().color(QPalette::WindowText));
    const int s = geometry_.SquareSize;
    const int ml = geometry_.MarginLeft;
    const int mt = geometry_.MarginTop;
    const int mr = geometry_.MarginRight;
    const int mb = geometry_.MarginBottom;
    // An edge gets labels if its bit is set in boardLabels_ and its margin is wider than the label
    // offset; otherwise the offset alone would use up the margin.
    const auto shows = [this](TBoardLabel edge, int margin) {
        return (boardLabels_ & BoardLabelBit(edge)) != 0 && margin > boardLabelOffset_;
    };
    if (shows(blLeft, ml)) {
        // The cell starts beside the first row and moves down by one square per step: with a top
        // margin of 20 and squares of 40, row 2 has its label cell from 100 to 140. The other
        // three edges work the same way.
        TRect cell{rect.Left, rect.Top + mt, rect.Left + ml, rect.Top + mt + s};
        // Labels are aligned towards the squares: right in the left margin, left in the right
        // margin, and likewise for top and bottom.
        for (int row = 0; row < GetRowCount(); ++row, cell.Offset(0, s))
            DrawRowLabel(canvas, row, cell, alRight);
    }
    if (shows(blTop, mt)) {
        TRect cell{rect.Left + ml, rect.Top, rect.Left + ml + s, rect.Top + mt};
        for (int col = 0; col < GetColCount(); ++col, cell.Offset(s, 0))
            DrawColLabel(canvas, col, cell, alBottom);
    }
    if (shows(blRight, mr)) {
        TRect cell{rect.Right - mr, rect.Top + mt, rect.Right, rect.Top + mt + s};
        for (int row = 0; row < GetRowCount(); ++row, cell.Offset(0, s))
            DrawRowLabel(canvas, row, cell, alLeft);
    }
    if (shows(blBottom, mb)) {
        TRect cell{rect.Left + ml, rect.Bottom - mb, rect.Left + ml + s, rect.Bottom};
        for (int col = 0; col < GetColCount(); ++col, cell.Offset(s, 0))
            DrawColLabel(canvas, col, cell, alTop);
    }
}

// Labels one displayed row of a board that may be rotated. The row is turned back by the board's
// angle to find which row or column of the game it shows.
void TGameBoardControl::DrawRowLabel(QPainter& canvas, int row, const TRect& cell, TAlign side) {
    int r = row;
    // Column -1 is a place just outside the grid. If the rotation moves that outside part into r,
    // r fails the range test below and c names a column, so the row edge shows a column label.
    int c = -1;
    RotateRowCol(r, c, -geometry_.Angle);
    std::string text;
    if (r >= 0 && r < GetRowCount())
        GetRowLabel(r, text);
    else
        GetColLabel(c, text);
    if (text.empty())
        return;
    const QString label = QString::fromStdString(text);
    const QFontMetrics metrics(canvas.font());
    const int x = side == alRight
                      ? cell.Right - metrics.horizontalAdvance(label) - boardLabelOffset_
                      : cell.Left + boardLabelOffset_;
    // Centres the text vertically: a cell from 20 to 60 with a font height of 14 gives y = 20 + 13
    // = 33.
    const int y = cell.Top + (cell.Height() - metrics.height()) / 2;
    TextOut(canvas, x, y, label);
}

void TGameBoardControl::DrawColLabel(QPainter& canvas, int col, const TRect& cell, TAlign side) {
    // The mirror image of DrawRowLabel: here row -1 is the outside part, and a column that leaves
    // the range after the rotation means the edge shows row labels.
    int r = -1;
    int c = col;
    RotateRowCol(r, c, -geometry_.Angle);
    std::string text;
    if (c >= 0 && c < GetColCount())
        GetColLabel(c, text);
    else
        GetRowLabel(r, text);
    if (text.empty())
        return;
    const QString label = QString::fromStdString(text);
    const QFontMetrics metrics(canvas.font());
    const int x = cell.Left + (cell.Width() - metrics.horizontalAdvance(label)) / 2;
    const int y = side == alBottom ? cell.Bottom - metrics.height() - boardLabelOffset_
                                   : cell.Top + boardLabelOffset_;
    TextOut(canvas, x, y, label);
}

// Paints one square in layers from the back: colour and border, pattern, highlight, label, piece.
// Later layers cover earlier ones, so the order matters. paintEvent also uses it directly on the
// window, hence rect is in the coordinates of the given canvas.
void TGameBoardControl::DrawSquare(QPainter& canvas, int square, const TRect& rect, int piece,
                                   uint8_t state) {
    TRect r = rect;
    const bool dark = IsDarkSquareDrawn(square);
    const TColor color = dark ? squareDarkColor_ : squareLightColor_;
    const TPicture& pattern = dark ? squareDarkPattern_ : squareLightPattern_;
    if (squareBorderColor_ == clNone) {
        // Without a border colour the last pixel column and row are left out, so the margin colour
        // that DrawBoard put there shows as a thin line between squares.
        r.Right -= 1;
        r.Bottom -= 1;
        FillRect(canvas, r, color);
    } else {
        FillRect(canvas, r, color);
        FrameRect(canvas, r, squareBorderColor_, 1);
        // Everything after this stays inside the one-pixel border.
        r = r.Inset(1);
    }
    if (pattern.HasGraphic())
        canvas.drawImage(ToQRect(r), pattern.Graphic());
    DrawSquareHighlight(canvas, square, r, piece, state);
    DrawSquareLabel(canvas, square, r, state);
    DrawPiece(canvas, square, r, piece, state);
}

void TGameBoardControl::DrawSquareHighlight(QPainter& canvas, int square, const TRect& rect, int,
                                            uint8_t state) {
    const bool dark = IsDarkSquareDrawn(square);
    // Selected wins over selectable: a square with both bits shows just the selection. In either
    // case a pattern image replaces the plain colour drawing.
    if ((state & ssSelected) != 0) {
        const TColor color = dark ? squareDarkSelectColor_ : squareLightSelectColor_;
        const TPicture& pattern = dark ? squareDarkSelectPattern_ : squareLightSelectPattern_;
        if (pattern.HasGraphic())
            canvas.drawImage(ToQRect(rect), pattern.Graphic());
        else
            FillRect(canvas, rect, color);
    } else if ((state & ssSelectable) != 0) {
        const TColor color = dark ? squareDarkMarkColor_ : squareLightMarkColor_;
        const TPicture& pattern = dark ? squareDarkMarkPattern_ : squareLightMarkPattern_;
        if (pattern.HasGraphic())
            canvas.drawImage(ToQRect(rect), pattern.Graphic());
        else
            FrameRect(canvas,
                      TRect{rect.Left + markerOffset_ + 1, rect.Top + markerOffset_ + 1,
                            rect.Right - markerOffset_, rect.Bottom - markerOffset_},
                      color, markerSize_);
    }
}

void TGameBoardControl::DrawSquareLabel(QPainter& canvas, int square, const TRect& rect, uint8_t) {
    if (squareLabel_ == slNone)
        return;
    std::string text;
    GetSquareLabel(square, text);
    if (text.empty())
        return;
    // The control's font with its colour, as the edge labels have it.
    canvas.setFont(font());
    canvas.setPen(palette().color(QPalette::WindowText));
    const QString label = QString::fromStdString(text);
    const QFontMetrics metrics(canvas.font());
    const int w = rect.Width();
    const int h = rect.Height();
    const int tw = metrics.horizontalAdvance(label);
    const int th = metrics.height();
    const int o = squareLabelOffset_;
    // For a square from 0 to 40, an offset of 2 and text 8 wide, left is 2, centerX is 16 and
    // right is 30. The vertical values follow the same pattern.
    const int left = rect.Left + o;
    const int centerX = rect.Left + (w - tw) / 2;
    const int right = rect.Right - o - tw;
    const int top = rect.Top + o;
    const int centerY = rect.Top + (h - th) / 2;
    const int bottom = rect.Bottom - o - th;
    // Both start centred, so each case below sets just the coordinate that differs.
    int x = centerX;
    int y = centerY;
    switch (squareLabel_) {
    case slCenter:
        break;
    case slLeftCenter:
        x = left;
        break;
    case slLeftTop:
        x = left, y = top;
        break;
    case slTopCenter:
        y = top;
        break;
    case slRightTop:
        x = right, y = top;
        break;
    case slRightCenter:
        x = right;
        break;
    case slRightBottom:
        x = right, y = bottom;
        break;
    case slBottomCenter:
        y = bottom;
        break;
    case slLeftBottom:
        x = left, y = bottom;
        break;
    case slNone:
        return;
    }
    TextOut(canvas, x, y, label);
}

void TGameBoardControl::DrawPiece(QPainter& canvas, int, const TRect& rect, int piece, uint8_t) {
    // A piece of -1 is an empty square. An index beyond the loaded images draws nothing either, as
    // when no images are set.
    if (piece < 0 || piece >= pieceImages_.Count())
        return;
    // The image keeps its own size and is centred: 32 pixels in a square from 0 to 40 start at 4.
    pieceImages_.Draw(canvas, (rect.Left + rect.Right - pieceImages_.Width()) / 2,
                      (rect.Top + rect.Bottom - pieceImages_.Height()) / 2, piece);
}

// Cuts one bitmap into rows by cols equal cells and adds them row by row, so with 6 columns the
// cell at row 1, column 2 becomes piece index 8.
void TGameBoardControl::SetPieceImages(const TBitmap& bitmap, int rows, int cols) {
    // Refused before anything changes: the cells would be empty or the sizes divide by zero.
    if (rows < 1 || cols < 1 || bitmap.width() < cols || bitmap.height() < rows)
        throw Exception("Invalid piece image layout");
    // Clearing and adding images may report changes through GraphicChange; inside the update those
    // just mark the squares as undrawn, and EndUpdate redraws them once.
    BeginUpdate();
    WithFinally(
        [&] {
            pieceImages_.Clear();
            // Integer division drops the remainder: a bitmap 200 wide with 6 columns gives cells
            // of 33, and the last 2 pixel columns are not used.
            const int w = bitmap.width() / cols;
            const int h = bitmap.height() / rows;
            pieceImages_.SetSize(w, h);
            for (int row = 0; row < rows; ++row)
                for (int col = 0; col < cols; ++col)
                    pieceImages_.AddMasked(bitmap.copy(col * w, row * h, w, h), clDefault);
        },
        [this] { EndUpdate(); });
}

void TGameBoardControl::GraphicChange(const void* sender) {
    // Piece images appear just on squares, so the margin and labels can stay. Any other sender
    // redraws the whole board.
    if (sender == &pieceImages_)
        RedrawSquares(true);
    else
        RedrawBoard();
}

// Paints a square with the given piece, without highlight, and returns once it is on the window.
// Called from another thread, it posts the work to the window's thread and blocks until
// ReleasePaintWaiters signals its request.
void TGameBoardControl::PaintSquareNow(int square, int piece) {
    if (QThread::currentThread() != thread()) {
        TEvent done(true, false);
        // Piece goes in the high 16 bits and square in the low 16: piece 3 on square 10 gives
        // 0x3000A. A piece of -1 becomes 0xFFFF, so the receiver must widen it with its sign.
        const intptr_t wParam = static_cast<intptr_t>((static_cast<uint32_t>(piece) << 16) |
                                                      (static_cast<uint32_t>(square) & 0xFFFF));
        {
            // Posted and registered under the lock that the window's going takes after its
            // handle is given up: a request either fails to post or is released.
            std::lock_guard lock(paintWaitersLock_);
            // The number ties the posted message to this caller, so an answer wakes the right one
            // when several threads wait.
            const intptr_t request = ++lastPaintRequest_;
            // With no window to paint on nobody would answer the wait.
            if (!PostSelf(behaviour_.Messages.PaintSquare, wParam, request))
                return;
            paintWaiters_.emplace_back(request, &done);
        }
        // The wait is outside the lock, since ReleasePaintWaiters needs that lock to signal. The
        // event lives on this stack, so the function must not return before it is signalled.
        done.WaitFor();
        return;
    }
    if (boardBitmap_.isNull() || !IsValidSquare(square))
        return;
    TRect rect;
    GetSquareRect(square, rect);
    rect.Offset(-geometry_.BoardImageRect.Left, -geometry_.BoardImageRect.Top);
    {
        QPainter canvas(&boardBitmap_);
        DrawSquare(canvas, square, rect, piece, 0);
    }
    // Records what was just painted, so a later unforced RedrawSquare notices if the real state or
    // piece differs.
    squareCache_[static_cast<size_t>(square)] = TSquareCacheEntry{0, piece};
    // rect was shifted to bitmap coordinates above, so the window rectangle is fetched again.
    // repaint() paints before it returns, unlike update().
    GetSquareRect(square, rect);
    if (HandleAllocated())
        repaint(ToQRect(rect));
}

// Wakes the thread waiting for the given request, or every waiting thread if all is set.
void TGameBoardControl::ReleasePaintWaiters(bool all, intptr_t request) {
    std::lock_guard lock(paintWaitersLock_);
    std::erase_if(paintWaiters_, [&](const std::pair<intptr_t, TEvent*>& waiter) {
        if (!all && waiter.first != request)
            return false;
        // The entry is removed together with the signal and under the lock, because the woken
        // thread destroys its event as soon as it goes on.
        waiter.second->SetEvent();
        return true;
    });
}

// Copies the board image and puts the moving pieces over it. These are never drawn into
// boardBitmap_, so moving them needs no repair of the image.
void TGameBoardControl::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    if (!boardBitmap_.isNull())
        canvas.drawImage(ToQPoint(geometry_.BoardImageRect.TopLeft()), boardBitmap_);
    const TAnimationOverlay overlay = animationHost_->Overlay();
    // dragPosition_ is the pointer and dragHotSpot_ the grip point within the piece, so their
    // difference is the image's top-left corner.
    if (IsValidSquare(dragSquare_))
        pieceImages_.Draw(canvas, dragPosition_.X - dragHotSpot_.X,
                          dragPosition_.Y - dragHotSpot_.Y, dragPiece_);
    // The board image is not redrawn while an animation runs: the lifted square is painted
    // empty over it and the moving piece on top.
    if (overlay.Visible) {
        if (IsValidSquare(overlay.Square)) {
            TRect cell;
            GetSquareRect(overlay.Square, cell);
            // Drawn on the window itself, so the cell keeps its window coordinates.
            DrawSquare(canvas, overlay.Square, cell, -1, 0);
        }
        pieceImages_.Draw(canvas, overlay.Position.X - overlay.HotSpot.X,
                          overlay.Position.Y - overlay.HotSpot.Y, overlay.Piece);
    }
    // The area around the board image is filled last, which also cuts off any part of a dragged or
    // animated piece that reaches past the image's edge.
    QRegion outside(rect());
    outside -= QRegion(ToQRect(geometry_.BoardImageRect));
    canvas.setClipRegion(outside);
    canvas.fillRect(rect(), ColorToQColor(color_));
}
