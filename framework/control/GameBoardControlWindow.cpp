// The board control's window: its life, posted messages, Qt's events and the events it reports.
#include <algorithm>

#include <QHelpEvent>
#include <QToolTip>

#include "framework/control/ControlInternals.h"
#include "platform/core/RtlRandom.h"
#include "platform/gui/QtRect.h"

// ---- Window and messages ---------------------------------------------------------------------

bool TGameBoardControl::PostSelf(uint32_t msg, intptr_t wParam, intptr_t lParam) {
    // An id of 0 stands for a message this control does not use: nothing is posted and the result
    // is false.
    return msg != 0 && PostWindowMessage(handle_, TWindowMessage{msg, wParam, lParam, 0});
}

// The message ids are data in behaviour_.Messages, so they are compared one by one at run time and
// the first match wins. Ids tested against 0 as well are optional; without that test a message
// numbered 0 would match an unset id.
void TGameBoardControl::WndProc(TWindowMessage& message) {
    const TBoardMessages& m = behaviour_.Messages;
    const uint32_t msg = message.Msg;
    if (msg == m.ThinkBegin) {
        thinking_ = true;
        SetCursor(thinkCursor_);
        DoThinkBegin();
    } else if (msg == m.ThinkEnd) {
        thinking_ = false;
        SetCursor(crDefault);
        DoThinkEnd();
        // An end message from a search no longer awaited still resets the cursor and raises the
        // event, but its move is not played. Job 0 never counts as awaited.
        const bool awaited = message.Job != 0 && message.Job == awaitedJob_;
        if (awaited)
            awaitedJob_ = 0;
        // The low byte of LParam tells how the search ended, and a cancelled one plays nothing.
        // awaitedJob_ is already cleared here, so a search begun inside ComputerMoveReady can set
        // it anew without losing it.
        if ((message.LParam & 0xFF) != AbortCancel && awaited)
            ComputerMoveReady(static_cast<int>(message.WParam));
    } else if (msg == m.AnimateBegin) {
        animating_ = true;
        if (message.Job == heldAnimationJob_)
            heldAnimationJob_ = 0;
        DoAnimateBegin();
    } else if (msg == m.AnimateEnd) {
        animating_ = false;
        // During a move neither the redraw nor the clock restart happens here; only the flag is
        // cleared and the event raised.
        if (!inMove_) {
            // A relayout meanwhile left the whole image to draw, not only the squares.
            if (!boardDrawn_)
                RedrawBoard();
            else
                RedrawSquares(true);
            RestartClock(false, false);
        }
        DoAnimateEnd();
    } else if (msg == m.StartThinking) {
        StartThinking();
    } else if (m.GotoHistory != 0 && msg == m.GotoHistory) {
        // The history cannot be changed under a running animation or another navigation. The
        // request goes back into the queue with the same target, after stopping a busy animator,
        // and is tried again when it next arrives.
        if (animating_ || navigationDepth_ > 0) {
            if (animator_->Busy())
                StopAnimation();
            PostSelf(msg, message.WParam, 0);
            return;
        }
        GotoHistory(static_cast<int>(message.WParam));
    } else if (msg == m.BoardChange) {
        DoBoardChange();
    } else if (msg == m.TurnChange) {
        DoTurnChange();
    } else if (msg == m.HistoryChange) {
        DoHistoryChange();
    } else if (msg == m.SelectionChange) {
        DoSelectionChange();
    } else if (msg == m.BoardModeChange) {
        DoBoardModeChange();
    } else if (msg == m.PauseStateChange) {
        DoPauseStateChange();
    } else if (msg == m.PlayingStateChange) {
        DoPlayingStateChange();
    } else if (msg == m.GameEnded) {
        DoGameEnded();
    } else if (m.PaintSquare != 0 && msg == m.PaintSquare) {
        // The waiters are released even when painting throws; otherwise a thread waiting for this
        // square could stay blocked.
        WithFinally(
            [&] {
                // WParam packs the square in its low 16 bits and a signed byte above them:
                // 0x00FF0005 means square 5 with the value -1.
                const auto w = static_cast<uint32_t>(message.WParam);
                PaintSquareNow(static_cast<int>(w & 0xFFFF), static_cast<int8_t>((w >> 16) & 0xFF));
            },
            [&] { ReleasePaintWaiters(false, message.LParam); });
    }
}

void TGameBoardControl::CreateWnd() {
    handle_ = AllocateWindowHandle(this);
    // The window is handed over under the threads' lock.
    solver_->SetNotifyWindow(handle_);
    animator_->SetNotifyWindow(handle_);
    // While loading, the handle exists but layout and play wait; Loaded then does these steps.
    if (loading_)
        return;
    AdjustSize();
    RedrawBoard();
    UpdatePlaying(true);
}

void TGameBoardControl::DestroyWnd() {
    StopAnimationForChange();
    // The behaviour decides whether play is stopped while the handle still exists or only after
    // handle_ is 0; exactly one of the two calls runs.
    if (behaviour_.StopsPlayingBeforeWindowGoes)
        UpdatePlaying(true, true);
    // Both threads lose the handle before it is released, so that they do not post to a window
    // that is gone.
    solver_->SetNotifyWindow(0);
    animator_->SetNotifyWindow(0);
    ReleaseWindowHandle(handle_);
    handle_ = 0;
    if (!behaviour_.StopsPlayingBeforeWindowGoes)
        UpdatePlaying(true);
    // The paint requests still queued went with the window too.
    ReleasePaintWaiters(true);
    // The threads are stopped and their end messages went with the window; nothing else
    // would clear these flags, and a new window would neither paint nor animate.
    thinking_ = false;
    animating_ = false;
    heldAnimationJob_ = 0;
    SetCursor(crDefault);
}

void TGameBoardControl::RecreateWnd() {
    if (HandleAllocated())
        DestroyWnd();
    // A hidden control stays without a window here; showEvent creates it later.
    if (isVisible())
        CreateWnd();
}

void TGameBoardControl::Loaded() {
    loading_ = false;
    if (!HandleAllocated())
        return;
    AdjustSize();
    RedrawBoard();
    UpdatePlaying(false);
}

// Outside a valid square, or with hints off, Qt's own tooltip handling applies. Otherwise the
// widget's tooltip text is the starting value that the handler may replace, and leaving it empty
// shows no hint.
bool TGameBoardControl::HandleHint(QEvent* event) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int square = SquareFromPoint(help->pos().x(), help->pos().y());
    if (!showHint_ || !IsValidSquare(square))
        return QWidget::event(event);
    TRect rect;
    GetSquareRect(square, rect);
    std::string text = toolTip().toStdString();
    DoSquareInfoTip(square, text);
    if (text.empty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        // The square's rectangle bounds the hint: Qt hides it once the mouse leaves that square,
        // so the next square asks for its own text.
        QToolTip::showText(help->globalPos(), QString::fromStdString(text), this, ToQRect(rect));
    }
    return true;
}

bool TGameBoardControl::event(QEvent* event) {
    bool stale = false;
    if (TWindowMessage* message = PostedMessageOf(event, handle_, &stale)) {
        WndProc(*message);
        return true;
    }
    // A stale message is consumed without reaching WndProc, so it cannot change the flags of the
    // present window.
    if (stale)
        return true;
    if (event->type() == QEvent::ToolTip)
        return HandleHint(event);
    return QWidget::event(event);
}

void TGameBoardControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Before the window exists there is nothing to lay out; CreateWnd sizes the board itself.
    if (HandleAllocated())
        Resize();
}

void TGameBoardControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!HandleAllocated())
        CreateWnd();
}

void TGameBoardControl::changeEvent(QEvent* event) {
    // The font and its colour (the palette's window text) draw the board's labels.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        RedrawBoard();
    QWidget::changeEvent(event);
}

// ---- Event dispatch --------------------------------------------------------------------------

void TGameBoardControl::DoSquareClick(int square, bool& handled) {
    if (OnSquareClick)
        OnSquareClick(this, square, handled);
}

void TGameBoardControl::DoSquareInfoTip(int square, std::string& infoTip) {
    if (OnSquareInfoTip)
        OnSquareInfoTip(this, square, infoTip);
}

void TGameBoardControl::DoSquareDragOver(int source, int target, bool& accept) {
    if (OnSquareDragOver)
        OnSquareDragOver(this, source, target, accept);
}

void TGameBoardControl::DoSquareDragDrop(int source, int target) {
    if (OnSquareDragDrop)
        OnSquareDragDrop(this, source, target);
}

void TGameBoardControl::DoComputerMove(int& index) {
    if (OnComputerMove)
        OnComputerMove(this, index);
}

void TGameBoardControl::DoComputerError() {
    // Without a handler a random legal move is played so the game can go on. The clamp keeps a
    // negative count from turning into a huge unsigned bound: -1 would become 4294967295.
    if (OnComputerError)
        OnComputerError(this);
    else
        MakeMove(static_cast<int>(Random(static_cast<uint32_t>(std::max(GetMoveCount(), 0)))));
}

// Defines a notification that calls its handler with the control as sender, and does nothing when
// no handler is set.
#define GB_NOTIFY(Do, On)                                                                          \
    void TGameBoardControl::Do() {                                                                 \
        if (On)                                                                                    \
            On(this);                                                                              \
    }
GB_NOTIFY(DoSquareDragStart, OnSquareDragStart)
GB_NOTIFY(DoSquareDragEnd, OnSquareDragEnd)
GB_NOTIFY(DoSquareResize, OnSquareResize)
GB_NOTIFY(DoHistoryChange, OnHistoryChange)
GB_NOTIFY(DoBoardChange, OnBoardChange)
GB_NOTIFY(DoTurnChange, OnTurnChange)
GB_NOTIFY(DoGameEnded, OnGameEnded)
GB_NOTIFY(DoAnimateBegin, OnAnimateBegin)
GB_NOTIFY(DoAnimateEnd, OnAnimateEnd)
GB_NOTIFY(DoThinkBegin, OnThinkBegin)
GB_NOTIFY(DoThinkEnd, OnThinkEnd)
GB_NOTIFY(DoMoveBegin, OnMoveBegin)
GB_NOTIFY(DoMoveEnd, OnMoveEnd)
GB_NOTIFY(DoSelectionChange, OnSelectionChange)
GB_NOTIFY(DoPlayingStateChange, OnPlayingStateChange)
GB_NOTIFY(DoBoardModeChange, OnBoardModeChange)
GB_NOTIFY(DoPauseStateChange, OnPauseStateChange)
#undef GB_NOTIFY
