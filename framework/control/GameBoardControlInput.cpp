// The board control's mouse input: clicks, the selection, drag and drop.
#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QToolTip>

#include "framework/control/ControlInternals.h"
#include "platform/gui/Cursors.h"

// ---- Pieces, squares and the selection -----------------------------------------------------

void TGameBoardControl::SetSquarePiece(int, int) {}
// -1 means an empty square. StartPieceDrag turns down a piece below 0, so no drag begins until a
// game overrides this.
int TGameBoardControl::GetSquarePiece(int) {
    return -1;
}

// The marks vanish while a move, an animation or a drag is under way. A selected square reports
// only ssSelected, even if it could also be marked as selectable.
uint8_t TGameBoardControl::GetSquareState(int square) {
    if (!playing_ || inMove_ || animating_ || dragSquare_ >= 0)
        return 0;
    if (IsSquareSelected(square))
        return ssSelected;
    if (markSelectableSquares_ && CanSelectSquare(square))
        return ssSelectable;
    return 0;
}

bool TGameBoardControl::IsDarkSquareDrawn(int square) {
    return IsDarkSquare(square) != invertSquares_;
}

bool TGameBoardControl::IsSquareSelected(int square) const {
    return std::find(selection_.begin(), selection_.end(), square) != selection_.end();
}

// The base rule looks only at whose turn it is, not at the piece on the square; SelectSquare,
// GetSquareState and the mouse cursor all rely on it.
bool TGameBoardControl::CanSelectSquare(int square) {
    return IsValidSquare(square) && playing_ && !IsComputerTurn();
}

void TGameBoardControl::SetSelectedSquare(int square) {
    if (!IsValidSquare(square)) {
        ClearSelection();
        return;
    }
    // Selecting the square that is already the whole selection posts no second SelectionChange.
    if (selection_.size() == 1 && selection_[0] == square)
        return;
    selection_.assign(1, square);
    PostSelf(behaviour_.Messages.SelectionChange);
}

// Answers whether anything was cleared; an empty selection causes neither a redraw nor a message.
bool TGameBoardControl::ClearSelection() {
    if (selection_.empty())
        return false;
    selection_.clear();
    RedrawSquares(false);
    PostSelf(behaviour_.Messages.SelectionChange);
    return true;
}

bool TGameBoardControl::SelectSquare(int square) {
    // Only the last square of the path can be taken back: with {12, 16} selected, 16 leaves {12},
    // while 12 is treated as a new square to add.
    if (DeselectSquare(square))
        return true;
    if (!CanSelectSquare(square))
        return false;
    selection_.push_back(square);
    if ((selectionOptions_ & SelectionOptionBit(soAutoComplete)) != 0)
        CompletePath(selection_);
    // Taken after CompletePath, which may have lengthened the selection. high is the index of the
    // last square, so a path of two squares has high 1.
    const int high = static_cast<int>(selection_.size()) - 1;
    if (((selectionOptions_ & SelectionOptionBit(soAutoPlayStep)) != 0 &&
         IsValidStep(selection_, high)) ||
        ((selectionOptions_ & SelectionOptionBit(soAutoPlayComplete)) != 0 &&
         IsCompleteMove(selection_, high))) {
        // A copy: the move flow replaces the selection while the path is played.
        const TMovementPath path = selection_;
        PlayPath(path, high);
        return true;
    }
    RedrawSquares(false);
    PostSelf(behaviour_.Messages.SelectionChange);
    return true;
}

bool TGameBoardControl::DeselectSquare(int square) {
    if (selection_.empty() || selection_.back() != square)
        return false;
    selection_.pop_back();
    RedrawSquares(false);
    PostSelf(behaviour_.Messages.SelectionChange);
    return true;
}

bool TGameBoardControl::CompleteSelection() {
    return CompletePath(selection_);
}

// The empty check comes first because high would otherwise be -1.
bool TGameBoardControl::SelectionIsMove() {
    return !selection_.empty() &&
           IsCompleteMove(selection_, static_cast<int>(selection_.size()) - 1);
}

bool TGameBoardControl::SelectionIsStep() {
    return !selection_.empty() && IsValidStep(selection_, static_cast<int>(selection_.size()) - 1);
}

bool TGameBoardControl::PlaySelection() {
    // Only a human's move of a game in play: a selection left over from a suggestion must not
    // be played while paused, in setup or on the computer's turn.
    if (inMove_ || !playing_ || IsComputerTurn())
        return false;
    const TMovementPath path = selection_;
    return PlayPath(path, static_cast<int>(path.size()) - 1);
}

// Cycles a square through empty and the piece numbers. With GetPieceKinds() at 2 the order is -1,
// 0, 1, 2, 3 and back to -1.
void TGameBoardControl::StepSquarePiece(int square) {
    const int piece = GetSquarePiece(square);
    SetSquarePiece(square, piece >= 2 * board_->GetPieceKinds() - 1 ? -1 : piece + 1);
}

// With testOnly the checks run but nothing changes, so MouseDown and MouseMove can ask whether a
// drag is possible here. In setup a piece of either side may be lifted; in play only on a human's
// turn.
bool TGameBoardControl::StartPieceDrag(int x, int y, bool testOnly) {
    if (IsValidSquare(dragSquare_))
        return false;
    if (boardMode_ == gbmPlay && (!playing_ || IsComputerTurn()))
        return false;
    const int square = SquareFromPoint(x, y);
    if (!IsValidSquare(square))
        return false;
    const int piece = GetSquarePiece(square);
    if (piece < 0)
        return false;
    TRect rect;
    GetSquareRect(square, rect);
    // Fits the square's rectangle to the piece image, centred on it. A 40 pixel image on a 50
    // pixel square gives dx = -5, so the rectangle shrinks by 5 on each side and a press on the
    // outer rim starts no drag.
    const int dx = (pieceImages_.Width() - geometry_.SquareSize) / 2;
    const int dy = (pieceImages_.Height() - geometry_.SquareSize) / 2;
    rect = rect.Inset(-dx, -dy, -dx, -dy);
    if (!rect.Contains(x, y))
        return false;
    if (testOnly)
        return true;
    QToolTip::hideText();
    dragSquare_ = square;
    dragPiece_ = piece;
    // The mouse's offset inside the piece image: with the image's left edge at 100 and the mouse
    // at 120, X is 20.
    dragHotSpot_ = {x - rect.Left, y - rect.Top};
    dragPosition_ = {x, y};
    // Comes after dragSquare_ is set, since GetSquareState then answers 0 and the selection marks
    // disappear for the drag.
    RedrawSquares(false);
    if (HandleAllocated())
        repaint();
    DoSquareDragStart();
    return true;
}

// Dropping back on the source is accepted, setup accepts any valid square, and play needs a valid
// single step. The event runs last and may overrule this, also for a target off the board.
bool TGameBoardControl::CanDropPiece(int source, int x, int y) {
    const int target = SquareFromPoint(x, y);
    bool accept = false;
    if (target == source)
        accept = true;
    else if (IsValidSquare(target))
        accept = boardMode_ == gbmSetup || IsValidStep(TMovementPath{source, target}, 1);
    DoSquareDragOver(source, target, accept);
    return accept;
}

bool TGameBoardControl::EndPieceDrag(int x, int y, bool drop) {
    const int source = dragSquare_;
    if (IsValidSquare(source)) {
        // The drag ends before the drop is carried out, so the handlers and PlayPath already see
        // no dragged piece; source keeps the square for them.
        dragSquare_ = -1;
        dragPiece_ = -1;
        ApplyCursor();
        update();
    }
    bool result = false;
    // Another button than the left one cancels the drag.
    if (drop && CanDropPiece(source, x, y)) {
        const int target = SquareFromPoint(x, y);
        if (target != source) {
            DoSquareDragDrop(source, target);
            if (boardMode_ == gbmSetup) {
                BeginUpdate();
                WithFinally(
                    [&] {
                        // The target is filled before the source is emptied, because the piece is
                        // read from the source. EndUpdate follows even if one of the calls throws.
                        SetSquarePiece(target, GetSquarePiece(source));
                        SetSquarePiece(source, -1);
                    },
                    [this] { EndUpdate(); });
                result = true;
            } else {
                dropping_ = true;
                WithFinally(
                    [&] {
                        result = PlayPath(TMovementPath{source, target}, 1);
                    },
                    [this] { dropping_ = false; });
            }
        }
    }
    // With dragSquare_ back at -1 the selection marks can show again, whether the piece was
    // dropped or not.
    RedrawSquares(false);
    DoSquareDragEnd();
    // True only when setup moved a piece or PlayPath succeeded; a drop on the source square
    // answers false.
    return result;
}

void TGameBoardControl::MouseDown(TMouseButton button, int x, int y) {
    dragPending_ = false;
    clickSquare_ = -1;
    if (!animating_ && !IsValidSquare(dragSquare_)) {
        if (button != mbLeft)
            return;
        clickSquare_ = SquareFromPoint(x, y);
        // A press only notes a possible drag. MouseMove starts it once the mouse has moved far
        // enough, so a plain click still works on a square with a piece.
        if (autoDragDrop_ && StartPieceDrag(x, y, true)) {
            dragOrigin_ = {x, y};
            dragPending_ = true;
        }
    } else if (IsValidSquare(dragSquare_)) {
        EndPieceDrag(x, y, true);
    }
}

void TGameBoardControl::MouseMove(bool buttonHeld, int x, int y) {
    if (!animating_ && !IsValidSquare(dragSquare_)) {
        TCursor next = thinking_ ? thinkCursor_ : crDefault;
        if (!buttonHeld) {
            if (autoDragDrop_) {
                if (StartPieceDrag(x, y, true))
                    next = dragCursor_;
            } else {
                const int square = SquareFromPoint(x, y);
                if (boardMode_ == gbmSetup ? IsValidSquare(square)
                                           : CanSelectSquare(square) || IsSquareSelected(square))
                    next = dragCursor_;
            }
        }
        if (next != cursor_)
            SetCursor(next);
        if (dragPending_) {
            const double dx = x - dragOrigin_.X;
            const double dy = y - dragOrigin_.Y;
            // The distance is measured in a straight line from the press: an offset of (2, 2) is
            // about 2.8 and stays a click, (3, 0) starts the drag. Clearing clickSquare_ then
            // keeps the release from counting as a click.
            if (std::sqrt(dx * dx + dy * dy) >= 3.0) {
                clickSquare_ = -1;
                dragPending_ = false;
                StartPieceDrag(x, y, false);
                dragPosition_ = {x, y};
                update();
            }
        }
    } else if (IsValidSquare(dragSquare_)) {
        dragPosition_ = {x, y};
        // Sets the Qt cursor directly and leaves cursor_ alone, so the drag cursors never become
        // the control's own cursor value.
        setCursor(QCursor(CursorShape(CanDropPiece(dragSquare_, x, y) ? dragCursor_ : crNoDrop)));
        update();
    }
}

void TGameBoardControl::MouseUp(TMouseButton button, int x, int y) {
    dragPending_ = false;
    clickSquare_ = -1;
    // Releasing the left button drops the piece; releasing another one ends the drag without a
    // drop.
    if (IsValidSquare(dragSquare_))
        EndPieceDrag(x, y, button == mbLeft);
}

void TGameBoardControl::Click(int x, int y) {
    const int square = SquareFromPoint(x, y);
    // A click counts only when press and release hit the same square. The validity check is needed
    // because a press off the board can leave the same invalid index on both sides.
    if (square == clickSquare_ && IsValidSquare(square)) {
        // Also refused inside a move: a wait that delivers input must not start a second one.
        bool handled = animating_ || IsValidSquare(dragSquare_) || inMove_;
        // The event is raised even when handled is already true, so a handler learns of clicks
        // during an animation or a move.
        DoSquareClick(square, handled);
        if (!handled) {
            if (boardMode_ == gbmSetup)
                StepSquarePiece(square);
            else
                SelectSquare(square);
        }
    }
    clickSquare_ = -1;
}

namespace {

// Buttons other than left and right all count as mbMiddle, which is enough for callers that only
// test for mbLeft.
TMouseButton ButtonOf(Qt::MouseButton button) {
    return button == Qt::LeftButton ? mbLeft : button == Qt::RightButton ? mbRight : mbMiddle;
}

} // namespace

void TGameBoardControl::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    leftPressed_ = event->button() == Qt::LeftButton;
    clickSuppressed_ = false;
    MouseDown(ButtonOf(event->button()), p.x(), p.y());
}

void TGameBoardControl::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press, but no click follows it.
    mousePressEvent(event);
    // Set after mousePressEvent, which clears the flag; the release then skips Click and resets
    // it.
    clickSuppressed_ = true;
}

void TGameBoardControl::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    // A move event carries no button of its own, so the held buttons are read from buttons().
    const bool held =
        (event->buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) != 0;
    MouseMove(held, p.x(), p.y());
}

void TGameBoardControl::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    const QPoint p = event->position().toPoint();
    // Click must run before MouseUp, which clears clickSquare_. The release must also lie inside
    // the control.
    if (event->button() == Qt::LeftButton && leftPressed_ && !clickSuppressed_ &&
        rect().contains(p))
        Click(p.x(), p.y());
    if (event->button() == Qt::LeftButton) {
        leftPressed_ = false;
        clickSuppressed_ = false;
    }
    MouseUp(ButtonOf(event->button()), p.x(), p.y());
}
