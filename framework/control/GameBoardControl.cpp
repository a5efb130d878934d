#include "framework/control/GameBoardControl.h"

#include <QHelpEvent>
#include <QToolTip>

#include "framework/PositionTable.h"
#include "framework/control/ControlInternals.h"
#include "platform/core/Event.h"
#include "platform/core/RtlRandom.h"
#include "platform/gui/PostedMessages.h"
#include "platform/gui/QtRect.h"

namespace {

// The worker threads' posts, into Qt's queue of the control's window.
class TGuiMessageSink : public TMessageSink {
public:
    void PostMessage(TWindowHandle window, const TWindowMessage& message) override {
        PostWindowMessage(window, message);
    }
};

TGuiMessageSink guiMessageSink;

} // namespace

TGameBoardControl::TGameBoardControl(TGameBoardClass boardClass, const TBoardBehaviour& behaviour,
                                     QWidget* parent)
    : QWidget(parent), behaviour_(behaviour), boardClass_(boardClass) {
    // The control paints every pixel itself; Qt never erases it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);

    board_ = boardClass_.Create();
    board_->OnChange = [this](TGameBoard* sender) { BoardChange(sender); };
    board_->OnTurnChange = [this](TGameBoard* sender) { BoardTurnChange(sender); };

    pieceImages_.OnChange = [this](TImageList* sender) { GraphicChange(sender); };
    currentRec_ = std::make_unique<TGameHistoryRec>();
    gameHistory_ = std::make_unique<TGameHistory>(boardClass_);
    gameHistory_->OnChange = [this](TGameHistory* sender) { HistoryChange(sender); };
    solver_ = std::make_unique<TGameSolver>(&guiMessageSink);
    solver_->Depth = 8;
    // ThinkPriority starts at normal, whatever the thread's own default.
    solver_->SetPriority(thinkPriority_);
    animationHost_ = std::make_unique<TAnimationHostAdapter>(*this);
    animator_ =
        std::make_unique<TAnimator>(behaviour_.AnimationWait, *animationHost_, &guiMessageSink);
    animator_->Delay = 10;
    animator_->Step = 1;
    for (TPicture* picture :
         {&squareDarkPattern_, &squareDarkSelectPattern_, &squareDarkMarkPattern_,
          &squareLightPattern_, &squareLightSelectPattern_, &squareLightMarkPattern_})
        picture->OnChange = [this](TPicture* sender) { GraphicChange(sender); };

    geometry_.RowCount = GetRowCount();
    geometry_.ColCount = GetColCount();
    squareCache_.assign(static_cast<size_t>(GetSquareCount()), TSquareCacheEntry{});
    resize(400, 400);
}

TGameBoardControl::~TGameBoardControl() {
    if (HandleAllocated())
        DestroyWnd();
    // No thread may touch the control once its parts start to go.
    animator_.reset();
    solver_.reset();
    gameHistory_->OnChange = nullptr;
    board_->OnChange = nullptr;
    board_->OnTurnChange = nullptr;
    pieceImages_.OnChange = nullptr;
    for (TPicture* picture :
         {&squareDarkPattern_, &squareDarkSelectPattern_, &squareDarkMarkPattern_,
          &squareLightPattern_, &squareLightSelectPattern_, &squareLightMarkPattern_})
        picture->OnChange = nullptr;
}

// ---- Properties -------------------------------------------------------------------------

void TGameBoardControl::SetBoardBorderColor(TColor value) {
    if (Change(boardBorderColor_, value))
        RedrawBoard();
}

void TGameBoardControl::SetBoardMarginColor(TColor value) {
    if (Change(boardMarginColor_, value))
        RedrawBoard();
}

void TGameBoardControl::SetSquareBorderColor(TColor value) {
    if (value == squareBorderColor_)
        return;
    const bool resizes = value == clNone || squareBorderColor_ == clNone;
    squareBorderColor_ = value;
    geometry_.Border = value != clNone;
    if (resizes)
        AdjustSize();
    else
        RedrawBoard();
}

void TGameBoardControl::SetSquareDarkColor(TColor value) {
    if (Change(squareDarkColor_, value))
        RedrawBoard();
}

void TGameBoardControl::SetSquareDarkSelectColor(TColor value) {
    if (Change(squareDarkSelectColor_, value))
        RedrawBoard();
}

void TGameBoardControl::SetSquareDarkMarkColor(TColor value) {
    if (Change(squareDarkMarkColor_, value))
        RedrawBoard();
}

void TGameBoardControl::SetSquareLightColor(TColor value) {
    if (Change(squareLightColor_, value))
        RedrawBoard();
}

void TGameBoardControl::SetSquareLightSelectColor(TColor value) {
    if (Change(squareLightSelectColor_, value))
        RedrawBoard();
}

void TGameBoardControl::SetSquareLightMarkColor(TColor value) {
    if (Change(squareLightMarkColor_, value))
        RedrawBoard();
}

void TGameBoardControl::SetInvertSquares(bool value) {
    if (Change(invertSquares_, value))
        RedrawBoard();
}

void TGameBoardControl::SetMarkSelectableSquares(bool value) {
    if (Change(markSelectableSquares_, value))
        RedrawSquares(true);
}

void TGameBoardControl::SetMarkerSize(int value) {
    if (Change(markerSize_, value))
        RedrawSquares(true);
}

void TGameBoardControl::SetMarkerOffset(int value) {
    if (Change(markerOffset_, value))
        RedrawSquares(true);
}

void TGameBoardControl::SetBoardLabels(TBoardLabels value) {
    if (Change(boardLabels_, value))
        RedrawBoard();
}

void TGameBoardControl::SetBoardLabelOffset(int value) {
    if (Change(boardLabelOffset_, value))
        RedrawBoard();
}

void TGameBoardControl::SetSquareLabel(TSquareLabel value) {
    if (Change(squareLabel_, value))
        RedrawSquares(true);
}

void TGameBoardControl::SetSquareLabelOffset(int value) {
    if (Change(squareLabelOffset_, value))
        RedrawSquares(true);
}

void TGameBoardControl::SetBoardAngle(int value) {
    int angle = value % 360;
    if (angle < 0)
        angle += 360;
    if (angle == geometry_.Angle)
        return;
    geometry_.Angle = angle;
    BeginUpdate();
    WithFinally(
        [this] {
            AdjustSize();
            RedrawBoard();
        },
        [this] { EndUpdate(); });
}

void TGameBoardControl::SetCenter(bool value) {
    if (Change(center_, value))
        UpdateBoardPosition();
}

void TGameBoardControl::SetSquareSize(int value) {
    if (value <= 0 || value == geometry_.SquareSize)
        return;
    geometry_.SquareSize = value;
    fixedSquareSize_ = true;
    AdjustSize();
}

void TGameBoardControl::SetFixedSquareSize(bool value) {
    if (Change(fixedSquareSize_, value))
        AdjustSize();
}

void TGameBoardControl::ChangeGeometryValue(int& field, int value) {
    if (Change(field, value))
        AdjustSize();
}

void TGameBoardControl::SetBoardMarginLeft(int value) {
    ChangeGeometryValue(geometry_.MarginLeft, value);
}
void TGameBoardControl::SetBoardMarginTop(int value) {
    ChangeGeometryValue(geometry_.MarginTop, value);
}
void TGameBoardControl::SetBoardMarginRight(int value) {
    ChangeGeometryValue(geometry_.MarginRight, value);
}
void TGameBoardControl::SetBoardMarginBottom(int value) {
    ChangeGeometryValue(geometry_.MarginBottom, value);
}

void TGameBoardControl::SetThinkCursor(TCursor value) {
    if (value == thinkCursor_)
        return;
    thinkCursor_ = value;
    if (thinking_ && dragSquare_ < 0)
        SetCursor(value);
}

void TGameBoardControl::SetCursor(TCursor value) {
    cursor_ = value;
    ApplyCursor();
}

void TGameBoardControl::ApplyCursor() {
    if (cursor_ == crDefault)
        unsetCursor();
    else
        setCursor(QCursor(CursorShape(cursor_)));
}

void TGameBoardControl::SetColor(TColor value) {
    if (Change(color_, value))
        update();
}

void TGameBoardControl::SetAutoSize(bool value) {
    if (value == autoSize_)
        return;
    autoSize_ = value;
    if (!autoSize_)
        setMinimumSize(0, 0), setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    AdjustSize();
}

void TGameBoardControl::SetBoardMode(TGameBoardMode value) {
    if (value == boardMode_)
        return;
    boardMode_ = value;
    ClearSelection();
    ResetHistory();
    PostSelf(behaviour_.Messages.BoardModeChange);
    if (value == gbmPlay)
        PostSelf(behaviour_.Messages.TurnChange);
    UpdatePlaying(false);
}

void TGameBoardControl::SetPaused(bool value) {
    autoPaused_ = false;
    if (value == paused_)
        return;
    paused_ = value;
    PostSelf(behaviour_.Messages.PauseStateChange);
    UpdatePlaying(true);
}

void TGameBoardControl::SetComputerPlayer(uint8_t value) {
    if (value > 3 || value == computerPlayer_)
        return;
    const bool before = IsComputerTurn();
    computerPlayer_ = value;
    ReserveTable();
    const bool after = IsComputerTurn();
    if (before == after)
        return;
    ClearSelection();
    RedrawSquares(false);
    if (after) {
        RestartClock(true, false);
        StartThinking();
    } else {
        StopThinking(true);
    }
}

uint8_t TGameBoardControl::AnimateDelay() const {
    return animator_->Delay;
}
void TGameBoardControl::SetAnimateDelay(uint8_t value) {
    animator_->Delay = value;
}
uint8_t TGameBoardControl::AnimateStep() const {
    return animator_->Step;
}
void TGameBoardControl::SetAnimateStep(uint8_t value) {
    animator_->Step = value;
}

uint8_t TGameBoardControl::SearchDepth() const {
    return solver_->Depth;
}

void TGameBoardControl::SetSearchDepth(int value) {
    if (value < 1)
        value = 1;
    if (value > MaxSearchDepth)
        value = MaxSearchDepth;
    solver_->Depth = static_cast<uint8_t>(value);
    ReserveTable();
}

uint32_t TGameBoardControl::MaxMemory() const {
    return solver_->MaxMemory;
}
void TGameBoardControl::SetMaxMemory(uint32_t value) {
    solver_->MaxMemory = value;
    ReserveTable();
}

void TGameBoardControl::ReserveTable() {
    // Only for a computer that plays: two humans may never search, and a suggestion sizes
    // the table at its own search. The table is not locked: only while the search thread
    // runs no search, the computer's or a suggestion.
    if (computerPlayer_ == 0 || solver_->Busy())
        return;
    board_->GetPositionTable().Reserve(board_->GetBranchingFactor(), solver_->Depth,
                                       solver_->MaxMemory);
}
TThreadPriority TGameBoardControl::ThinkPriority() const {
    return thinkPriority_;
}

void TGameBoardControl::SetThinkPriority(TThreadPriority value) {
    thinkPriority_ = value;
    solver_->SetPriority(value);
}

std::string TGameBoardControl::BoardAsText() const {
    return board_->GetAsText();
}
void TGameBoardControl::SetBoardAsText(const std::string& value) {
    board_->SetAsText(value);
}

void TGameBoardControl::SetTurn(TPlayer player) {
    if (player == GetTurn() || (player != plFirst && player != plSecond))
        return;
    board_->SetTurn(player);
    ResetHistory();
}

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
    RotateRowCol(row, col, geometry_.Angle);
    const int s = geometry_.SquareSize;
    rect =
        RectOf(geometry_.BoardRect.Left + col * s, geometry_.BoardRect.Top + row * s, s + 1, s + 1);
}

int TGameBoardControl::SquareFromPoint(int x, int y) const {
    const int s = geometry_.SquareSize;
    if (s < 1)
        return -1;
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
    if (!force && s == geometry_.SquareSize && !boardBitmap_.isNull() &&
        boardBitmap_.width() == size.X && boardBitmap_.height() == size.Y) {
        UpdateBoardPosition();
        return;
    }
    StopAnimationForChange();
    BeginUpdate();
    WithFinally(
        [&] {
            geometry_.Layout(s);
            boardBitmap_ = MakeBitmap(size.X, size.Y);
            RedrawBoard();
            DoSquareResize();
        },
        [this] { EndUpdate(); });
    UpdateBoardPosition();
}

void TGameBoardControl::UpdateBoardPosition() {
    const TPoint d = geometry_.PlacementOffset(width(), height(), center_);
    if (d.X == 0 && d.Y == 0)
        return;
    if (behaviour_.AnimationWait == TAnimationWait::awNone)
        StopAnimation();
    geometry_.Move(d.X, d.Y);
    if (!IsUpdating() && HandleAllocated())
        update();
}

// ---- Window and messages ---------------------------------------------------------------------

bool TGameBoardControl::PostSelf(uint32_t msg, intptr_t wParam, intptr_t lParam) {
    return msg != 0 && PostWindowMessage(handle_, TWindowMessage{msg, wParam, lParam, 0});
}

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
        const bool awaited = message.Job != 0 && message.Job == awaitedJob_;
        if (awaited)
            awaitedJob_ = 0;
        if ((message.LParam & 0xFF) != AbortCancel && awaited)
            ComputerMoveReady(static_cast<int>(message.WParam));
    } else if (msg == m.AnimateBegin) {
        animating_ = true;
        if (message.Job == heldAnimationJob_)
            heldAnimationJob_ = 0;
        DoAnimateBegin();
    } else if (msg == m.AnimateEnd) {
        animating_ = false;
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
        WithFinally(
            [&] {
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
    if (loading_)
        return;
    AdjustSize();
    RedrawBoard();
    UpdatePlaying(true);
}

void TGameBoardControl::DestroyWnd() {
    StopAnimationForChange();
    if (behaviour_.StopsPlayingBeforeWindowGoes)
        UpdatePlaying(true, true);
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

void TGameBoardControl::Resize() {
    if (!loading_)
        UpdateLayout(false);
}

void TGameBoardControl::AdjustSize() {
    if (loading_ || !HandleAllocated())
        return;
    if (autoSize_) {
        TPoint size;
        CalcBoardSize(geometry_.SquareSize < 1 ? 1 : geometry_.SquareSize, size);
        if (fixedSquareSize_)
            setFixedSize(size.X, size.Y);
        else
            resize(size.X, size.Y);
    }
    UpdateLayout(false);
}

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
    if (stale)
        return true;
    if (event->type() == QEvent::ToolTip)
        return HandleHint(event);
    return QWidget::event(event);
}

void TGameBoardControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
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
    if (OnComputerError)
        OnComputerError(this);
    else
        MakeMove(static_cast<int>(Random(static_cast<uint32_t>(std::max(GetMoveCount(), 0)))));
}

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
