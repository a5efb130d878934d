#include "framework/control/GameBoardControl.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QThread>
#include <QToolTip>

#include "framework/GameFile.h"
#include "platform/core/Event.h"
#include "platform/core/Stream.h"
#include "platform/gui/PumpingWait.h"
#include "platform/core/RtlRandom.h"
#include "platform/core/TickSource.h"
#include "platform/gui/ExceptionGuard.h"
#include "platform/gui/PostedMessages.h"
#include "platform/gui/QtRect.h"

namespace {

// Runs body, then after, also when body raises.
template <typename Body, typename After> void WithFinally(Body&& body, After&& after) {
    try {
        body();
    } catch (...) {
        after();
        throw;
    }
    after();
}

void FillRect(QPainter& canvas, const TRect& rect, TColor color) {
    if (color == clNone || rect.IsEmpty())
        return;
    canvas.fillRect(ToQRect(rect), ColorToQColor(color));
}

// A rectangle outline of the given pen width. Odd widths are centred on the outline through
// the outer pixels of rect, even ones lean outwards by the extra pixel.
void FrameRect(QPainter& canvas, const TRect& rect, TColor color, int width) {
    if (color == clNone || width < 1 || rect.IsEmpty())
        return;
    const int before = width / 2;
    const TRect outer{rect.Left - before, rect.Top - before, rect.Right - 1 - before + width,
                      rect.Bottom - 1 - before + width};
    FillRect(canvas, {outer.Left, outer.Top, outer.Right, outer.Top + width}, color);
    FillRect(canvas, {outer.Left, outer.Bottom - width, outer.Right, outer.Bottom}, color);
    FillRect(canvas, {outer.Left, outer.Top + width, outer.Left + width, outer.Bottom - width}, color);
    FillRect(canvas, {outer.Right - width, outer.Top + width, outer.Right, outer.Bottom - width}, color);
}

// Text with its top-left corner at (x, y), background left as it is.
void TextOut(QPainter& canvas, int x, int y, const QString& text) {
    const QFontMetrics metrics(canvas.font());
    canvas.drawText(QRect(x, y, metrics.horizontalAdvance(text) + 1, metrics.height()),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

// The worker threads' posts, into Qt's queue of the control's window.
class TGuiMessageSink : public TMessageSink {
public:
    void PostMessage(TWindowHandle window, const TWindowMessage& message) override {
        PostWindowMessage(window, message);
    }
};

TGuiMessageSink guiMessageSink;

} // namespace

// The moving piece of an animation, as the animation thread hands it over.
struct TAnimationOverlay {
    bool Visible = false;
    int Square = -1;
    int Piece = -1;
    TPoint HotSpot;
    TPoint Position;
};

class TGameBoardControl::TAnimationHostAdapter : public TAnimationHost {
public:
    explicit TAnimationHostAdapter(TGameBoardControl& control) : control_(control) {}

    // GUI thread.
    int GetSquarePiece(int square) override { return control_.GetSquarePiece(square); }
    TRect GetSquareRect(int square) override { return control_.GetSquareRect(square); }
    int GetSquareSize() override { return control_.SquareSize(); }
    TPoint GetPieceImageSize() override {
        return {control_.pieceImages_.Width(), control_.pieceImages_.Height()};
    }
    uint32_t WaitPumping(TEvent& event, bool ignoreInput) override {
        return WaitPumpingMessages(event, INFINITE, ignoreInput);
    }
    TAnimationOverlay Overlay() {
        std::lock_guard lock(mutex_);
        return overlay_;
    }

    // Animation thread: hand over and ask the GUI thread to paint.
    void PieceLifted(int square, int piece, TPoint hotSpot, TPoint position) override {
        Change([&](TAnimationOverlay& o) { o = TAnimationOverlay{true, square, piece, hotSpot, position}; });
    }
    void ImageMovedTo(TPoint position) override {
        Change([&](TAnimationOverlay& o) { o.Position = position; });
    }
    void PieceDropped(int, int) override {
        Change([](TAnimationOverlay& o) { o.Visible = false; });
    }

private:
    template <typename F> void Change(F&& change) {
        {
            std::lock_guard lock(mutex_);
            change(overlay_);
        }
        QMetaObject::invokeMethod(&control_, [this] { control_.update(); }, Qt::QueuedConnection);
    }

    TGameBoardControl& control_;
    std::mutex mutex_;
    TAnimationOverlay overlay_;
};

TGameBoardControl::TGameBoardControl(TGameBoardClass boardClass, TGameProgram program, QWidget* parent)
    : QWidget(parent), program_(program), messages_(BoardMessagesOf(program)), boardClass_(boardClass) {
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
    if (program_ == TGameProgram::Hopstone)
        solver_->SetPriority(TThreadPriority::tpNormal);
    animationHost_ = std::make_unique<TAnimationHostAdapter>(*this);
    animator_ = std::make_unique<TAnimator>(program_, *animationHost_, &guiMessageSink);
    animator_->Delay = 10;
    animator_->Step = 1;
    for (TPicture* picture : {&squareDarkPattern_, &squareDarkSelectPattern_, &squareDarkMarkPattern_,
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
    for (TPicture* picture : {&squareDarkPattern_, &squareDarkSelectPattern_, &squareDarkMarkPattern_,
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

void TGameBoardControl::SetBoardMarginLeft(int value) { ChangeGeometryValue(geometry_.MarginLeft, value); }
void TGameBoardControl::SetBoardMarginTop(int value) { ChangeGeometryValue(geometry_.MarginTop, value); }
void TGameBoardControl::SetBoardMarginRight(int value) { ChangeGeometryValue(geometry_.MarginRight, value); }
void TGameBoardControl::SetBoardMarginBottom(int value) { ChangeGeometryValue(geometry_.MarginBottom, value); }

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
    PostSelf(messages_.BoardModeChange);
    if (value == gbmPlay)
        PostSelf(messages_.TurnChange);
    UpdatePlaying(false);
}

void TGameBoardControl::SetPaused(bool value) {
    autoPaused_ = false;
    if (value == paused_)
        return;
    paused_ = value;
    PostSelf(messages_.PauseStateChange);
    UpdatePlaying(true);
}

void TGameBoardControl::SetComputerPlayer(uint8_t value) {
    if (value > 3 || value == computerPlayer_)
        return;
    const bool before = IsComputerTurn();
    computerPlayer_ = value;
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

uint8_t TGameBoardControl::AnimateDelay() const { return animator_->Delay; }
void TGameBoardControl::SetAnimateDelay(uint8_t value) { animator_->Delay = value; }
uint8_t TGameBoardControl::AnimateStep() const { return animator_->Step; }
void TGameBoardControl::SetAnimateStep(uint8_t value) { animator_->Step = value; }

uint8_t TGameBoardControl::SearchDepth() const { return solver_->Depth; }

void TGameBoardControl::SetSearchDepth(int value) {
    if (value < 1)
        value = 1;
    if (value > MaxSearchDepth)
        value = MaxSearchDepth;
    solver_->Depth = static_cast<uint8_t>(value);
}

uint32_t TGameBoardControl::MaxMemory() const { return solver_->MaxMemory; }
void TGameBoardControl::SetMaxMemory(uint32_t value) { solver_->MaxMemory = value; }
TThreadPriority TGameBoardControl::ThinkPriority() const { return thinkPriority_; }

void TGameBoardControl::SetThinkPriority(TThreadPriority value) {
    thinkPriority_ = value;
    solver_->SetPriority(value);
}

std::string TGameBoardControl::BoardAsText() const { return board_->GetAsText(); }
void TGameBoardControl::SetBoardAsText(const std::string& value) { board_->SetAsText(value); }

void TGameBoardControl::SetTurn(TPlayer player) {
    if (player == GetTurn() || (player != plFirst && player != plSecond))
        return;
    board_->SetTurn(player);
    ResetHistory();
}

// ---- Geometry -----------------------------------------------------------------------------

void TGameBoardControl::CalcBoardSize(int squareSize, TPoint& size) const { size = geometry_.CalcBoardSize(squareSize); }
int TGameBoardControl::CalcSquareSize(int width, int height) const { return geometry_.CalcSquareSize(width, height); }
int TGameBoardControl::GetSquareIndex(int row, int col) const { return geometry_.GetSquareIndex(row, col); }

bool TGameBoardControl::GetSquareRowCol(int square, int& row, int& col) const {
    return geometry_.GetSquareRowCol(square, row, col);
}

void TGameBoardControl::GetRowLabel(int row, std::string& text) const { text = BoardRowLabel(row); }
void TGameBoardControl::GetColLabel(int col, std::string& text) const { text = BoardColLabel(col, GetColCount()); }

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

bool TGameBoardControl::IsValidSquare(int square) const { return square >= 0 && square < GetSquareCount(); }
bool TGameBoardControl::IsDarkSquare(int square) const { return geometry_.IsDarkSquare(square); }
void TGameBoardControl::RotateRowCol(int& row, int& col, int angle) const { geometry_.RotateRowCol(row, col, angle); }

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
    rect = RectOf(geometry_.BoardRect.Left + col * s, geometry_.BoardRect.Top + row * s, s + 1, s + 1);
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
    if (!force && s == geometry_.SquareSize && !boardBitmap_.isNull() && boardBitmap_.width() == size.X &&
        boardBitmap_.height() == size.Y) {
        UpdateBoardPosition();
        return;
    }
    if (program_ == TGameProgram::Hopstone)
        StopAnimation();
    else
        animator_->Aborted = true;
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
    if (program_ == TGameProgram::Hopstone)
        StopAnimation();
    geometry_.Move(d.X, d.Y);
    if (!IsUpdating() && HandleAllocated())
        update();
}

// ---- Pieces, squares and the selection -----------------------------------------------------

void TGameBoardControl::SetSquarePiece(int, int) {}
int TGameBoardControl::GetSquarePiece(int) { return -1; }

uint8_t TGameBoardControl::GetSquareState(int square) {
    if (!playing_ || inMove_ || animating_ || dragSquare_ >= 0)
        return 0;
    if (IsSquareSelected(square))
        return ssSelected;
    if (markSelectableSquares_ && CanSelectSquare(square))
        return ssSelectable;
    return 0;
}

bool TGameBoardControl::IsDarkSquareDrawn(int square) { return IsDarkSquare(square) != invertSquares_; }

bool TGameBoardControl::IsSquareSelected(int square) const {
    return std::find(selection_.begin(), selection_.end(), square) != selection_.end();
}

bool TGameBoardControl::CanSelectSquare(int square) { return IsValidSquare(square) && playing_ && !IsComputerTurn(); }

void TGameBoardControl::SetSelectedSquare(int square) {
    if (!IsValidSquare(square)) {
        ClearSelection();
        return;
    }
    if (selection_.size() == 1 && selection_[0] == square)
        return;
    selection_.assign(1, square);
    PostSelf(messages_.SelectionChange);
}

bool TGameBoardControl::ClearSelection() {
    if (selection_.empty())
        return false;
    selection_.clear();
    RedrawSquares(false);
    PostSelf(messages_.SelectionChange);
    return true;
}

bool TGameBoardControl::SelectSquare(int square) {
    if (DeselectSquare(square))
        return true;
    if (!CanSelectSquare(square))
        return false;
    selection_.push_back(square);
    if ((selectionOptions_ & SelectionOptionBit(soAutoComplete)) != 0)
        CompletePath(selection_);
    const int high = static_cast<int>(selection_.size()) - 1;
    if (((selectionOptions_ & SelectionOptionBit(soAutoPlayStep)) != 0 && IsValidStep(selection_, high)) ||
        ((selectionOptions_ & SelectionOptionBit(soAutoPlayComplete)) != 0 && IsCompleteMove(selection_, high))) {
        // A copy: the move flow replaces the selection while the path is played.
        const TMovementPath path = selection_;
        PlayPath(path, high);
        return true;
    }
    RedrawSquares(false);
    PostSelf(messages_.SelectionChange);
    return true;
}

bool TGameBoardControl::DeselectSquare(int square) {
    if (selection_.empty() || selection_.back() != square)
        return false;
    selection_.pop_back();
    RedrawSquares(false);
    PostSelf(messages_.SelectionChange);
    return true;
}

bool TGameBoardControl::CompleteSelection() { return CompletePath(selection_); }

bool TGameBoardControl::SelectionIsMove() {
    return !selection_.empty() && IsCompleteMove(selection_, static_cast<int>(selection_.size()) - 1);
}

bool TGameBoardControl::SelectionIsStep() {
    return !selection_.empty() && IsValidStep(selection_, static_cast<int>(selection_.size()) - 1);
}

bool TGameBoardControl::PlaySelection() {
    // Only a human's move of a game in play: a selection left over from a suggestion must not
    // be played while paused or on the computer's turn.
    if (inMove_ || (boardMode_ == gbmPlay && (!playing_ || IsComputerTurn())))
        return false;
    const TMovementPath path = selection_;
    return PlayPath(path, static_cast<int>(path.size()) - 1);
}

void TGameBoardControl::StepSquarePiece(int square) {
    const int piece = GetSquarePiece(square);
    SetSquarePiece(square, piece >= 2 * board_->GetPieceKinds() - 1 ? -1 : piece + 1);
}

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
    dragHotSpot_ = {x - rect.Left, y - rect.Top};
    dragPosition_ = {x, y};
    RedrawSquares(false);
    if (HandleAllocated())
        repaint();
    DoSquareDragStart();
    return true;
}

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
                        SetSquarePiece(target, GetSquarePiece(source));
                        SetSquarePiece(source, -1);
                    },
                    [this] { EndUpdate(); });
                result = true;
            } else {
                dropping_ = true;
                WithFinally([&] { result = PlayPath(TMovementPath{source, target}, 1); },
                            [this] { dropping_ = false; });
            }
        }
    }
    RedrawSquares(false);
    DoSquareDragEnd();
    return result;
}

void TGameBoardControl::MouseDown(TMouseButton button, int x, int y) {
    dragPending_ = false;
    clickSquare_ = -1;
    if (!animating_ && !IsValidSquare(dragSquare_)) {
        if (button != mbLeft)
            return;
        clickSquare_ = SquareFromPoint(x, y);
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
                if (boardMode_ == gbmSetup ? IsValidSquare(square) : CanSelectSquare(square) || IsSquareSelected(square))
                    next = dragCursor_;
            }
        }
        if (next != cursor_)
            SetCursor(next);
        if (dragPending_) {
            const double dx = x - dragOrigin_.X;
            const double dy = y - dragOrigin_.Y;
            if (std::sqrt(dx * dx + dy * dy) >= 3.0) {
                clickSquare_ = -1;
                dragPending_ = false;
                StartPieceDrag(dragOrigin_.X, dragOrigin_.Y, false);
                dragPosition_ = {x, y};
                update();
            }
        }
    } else if (IsValidSquare(dragSquare_)) {
        dragPosition_ = {x, y};
        setCursor(QCursor(CursorShape(CanDropPiece(dragSquare_, x, y) ? dragCursor_ : crNoDrop)));
        update();
    }
}

void TGameBoardControl::MouseUp(TMouseButton button, int x, int y) {
    dragPending_ = false;
    clickSquare_ = -1;
    if (IsValidSquare(dragSquare_))
        EndPieceDrag(x, y, button == mbLeft);
}

void TGameBoardControl::Click(int x, int y) {
    const int square = SquareFromPoint(x, y);
    if (square == clickSquare_ && IsValidSquare(square)) {
        // Also refused inside a move: a wait that delivers input must not start a second one.
        bool handled = animating_ || IsValidSquare(dragSquare_) || inMove_;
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
    clickSuppressed_ = true;
}

void TGameBoardControl::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    const bool held = (event->buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) != 0;
    MouseMove(held, p.x(), p.y());
}

void TGameBoardControl::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && leftPressed_ && !clickSuppressed_ && rect().contains(p))
        Click(p.x(), p.y());
    if (event->button() == Qt::LeftButton) {
        leftPressed_ = false;
        clickSuppressed_ = false;
    }
    MouseUp(ButtonOf(event->button()), p.x(), p.y());
}

// ---- Painting -------------------------------------------------------------------------------

void TGameBoardControl::InvalidateRect(const TRect& rect) {
    if (HandleAllocated())
        update(ToQRect(rect));
}

void TGameBoardControl::RedrawBoard() {
    if (IsUpdating() || animating_ || !HandleAllocated() || loading_ || boardBitmap_.isNull()) {
        boardDrawn_ = false;
        squaresDrawn_ = false;
        return;
    }
    InvalidateRect(geometry_.BoardImageRect);
    {
        QPainter canvas(&boardBitmap_);
        DrawBoard(canvas, TRect{0, 0, boardBitmap_.width(), boardBitmap_.height()});
    }
    RedrawSquares(true);
    boardDrawn_ = true;
}

void TGameBoardControl::RedrawSquares(bool force) {
    if (IsUpdating() || animating_ || !HandleAllocated() || loading_ || boardBitmap_.isNull()) {
        squaresDrawn_ = false;
        return;
    }
    for (int i = 0; i < GetSquareCount(); ++i)
        RedrawSquare(i, force);
    squaresDrawn_ = true;
}

void TGameBoardControl::RedrawSquare(int square, bool force) {
    if (IsUpdating() || animating_ || boardBitmap_.isNull() || !IsValidSquare(square))
        return;
    if (squareCache_.size() != static_cast<size_t>(GetSquareCount()))
        squareCache_.assign(static_cast<size_t>(GetSquareCount()), TSquareCacheEntry{});
    const int piece = square == dragSquare_ ? -1 : GetSquarePiece(square);
    const uint8_t state = GetSquareState(square);
    TSquareCacheEntry& cached = squareCache_[static_cast<size_t>(square)];
    if (!force && (state & ssAlwaysRedraw) == 0 && cached.State == state && cached.Piece == piece)
        return;
    TRect rect;
    GetSquareRect(square, rect);
    InvalidateRect(rect);
    rect.Offset(-geometry_.BoardImageRect.Left, -geometry_.BoardImageRect.Top);
    {
        QPainter canvas(&boardBitmap_);
        DrawSquare(canvas, square, rect, piece, state);
    }
    cached = TSquareCacheEntry{state, piece};
}

void TGameBoardControl::DrawBoard(QPainter& canvas, const TRect& rect) {
    FillRect(canvas, rect, boardMarginColor_);
    FrameRect(canvas, rect, boardBorderColor_, 1);
    DrawBoardLabels(canvas, rect);
}

void TGameBoardControl::DrawBoardLabels(QPainter& canvas, const TRect& rect) {
    canvas.setFont(font());
    const int s = geometry_.SquareSize;
    const int ml = geometry_.MarginLeft;
    const int mt = geometry_.MarginTop;
    const int mr = geometry_.MarginRight;
    const int mb = geometry_.MarginBottom;
    const auto shows = [this](TBoardLabel edge, int margin) {
        return (boardLabels_ & BoardLabelBit(edge)) != 0 && margin > boardLabelOffset_;
    };
    if (shows(blLeft, ml)) {
        TRect cell{rect.Left, rect.Top + mt, rect.Left + ml, rect.Top + mt + s};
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

void TGameBoardControl::DrawRowLabel(QPainter& canvas, int row, const TRect& cell, TAlign side) {
    int r = row;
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
    const int x = side == alRight ? cell.Right - metrics.horizontalAdvance(label) - boardLabelOffset_
                                  : cell.Left + boardLabelOffset_;
    const int y = cell.Top + (cell.Height() - metrics.height()) / 2;
    TextOut(canvas, x, y, label);
}

void TGameBoardControl::DrawColLabel(QPainter& canvas, int col, const TRect& cell, TAlign side) {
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
    const int y = side == alBottom ? cell.Bottom - metrics.height() - boardLabelOffset_ : cell.Top + boardLabelOffset_;
    TextOut(canvas, x, y, label);
}

void TGameBoardControl::DrawSquare(QPainter& canvas, int square, const TRect& rect, int piece, uint8_t state) {
    TRect r = rect;
    const bool dark = IsDarkSquareDrawn(square);
    const TColor color = dark ? squareDarkColor_ : squareLightColor_;
    const TPicture& pattern = dark ? squareDarkPattern_ : squareLightPattern_;
    if (squareBorderColor_ == clNone) {
        r.Right -= 1;
        r.Bottom -= 1;
        FillRect(canvas, r, color);
    } else {
        FillRect(canvas, r, color);
        FrameRect(canvas, r, squareBorderColor_, 1);
        r = r.Inset(1);
    }
    if (pattern.HasGraphic())
        canvas.drawImage(ToQRect(r), pattern.Graphic());
    DrawSquareHighlight(canvas, square, r, piece, state);
    DrawSquareLabel(canvas, square, r, state);
    DrawPiece(canvas, square, r, piece, state);
}

void TGameBoardControl::DrawSquareHighlight(QPainter& canvas, int square, const TRect& rect, int, uint8_t state) {
    const bool dark = IsDarkSquareDrawn(square);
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
                      TRect{rect.Left + markerOffset_ + 1, rect.Top + markerOffset_ + 1, rect.Right - markerOffset_,
                            rect.Bottom - markerOffset_},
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
    canvas.setFont(font());
    const QString label = QString::fromStdString(text);
    const QFontMetrics metrics(canvas.font());
    const int w = rect.Width();
    const int h = rect.Height();
    const int tw = metrics.horizontalAdvance(label);
    const int th = metrics.height();
    const int o = squareLabelOffset_;
    const int left = rect.Left + o;
    const int centerX = rect.Left + (w - tw) / 2;
    const int right = rect.Right - o - tw;
    const int top = rect.Top + o;
    const int centerY = rect.Top + (h - th) / 2;
    const int bottom = rect.Bottom - o - th;
    int x = centerX;
    int y = centerY;
    switch (squareLabel_) {
    case slCenter: break;
    case slLeftCenter: x = left; break;
    case slLeftTop: x = left, y = top; break;
    case slTopCenter: y = top; break;
    case slRightTop: x = right, y = top; break;
    case slRightCenter: x = right; break;
    case slRightBottom: x = right, y = bottom; break;
    case slBottomCenter: y = bottom; break;
    case slLeftBottom: x = left, y = bottom; break;
    case slNone: return;
    }
    TextOut(canvas, x, y, label);
}

void TGameBoardControl::DrawPiece(QPainter& canvas, int, const TRect& rect, int piece, uint8_t) {
    if (piece < 0 || piece >= pieceImages_.Count())
        return;
    pieceImages_.Draw(canvas, (rect.Left + rect.Right - pieceImages_.Width()) / 2,
                      (rect.Top + rect.Bottom - pieceImages_.Height()) / 2, piece);
}

void TGameBoardControl::SetPieceImages(const TBitmap& bitmap, int rows, int cols) {
    // Refused before anything changes: the cells would be empty or the sizes divide by zero.
    if (rows < 1 || cols < 1 || bitmap.width() < cols || bitmap.height() < rows)
        throw Exception("Invalid piece image layout");
    BeginUpdate();
    WithFinally(
        [&] {
            pieceImages_.Clear();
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
    if (sender == &pieceImages_)
        RedrawSquares(true);
    else
        RedrawBoard();
}

void TGameBoardControl::PaintSquareNow(int square, int piece) {
    if (QThread::currentThread() != thread()) {
        TEvent done(true, false);
        const intptr_t wParam = static_cast<intptr_t>((static_cast<uint32_t>(piece) << 16) |
                                                      (static_cast<uint32_t>(square) & 0xFFFF));
        // With no window to paint on nobody would answer the wait.
        if (PostSelf(messages_.PaintSquare, wParam, reinterpret_cast<intptr_t>(&done)))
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
    squareCache_[static_cast<size_t>(square)] = TSquareCacheEntry{0, piece};
    GetSquareRect(square, rect);
    if (HandleAllocated())
        repaint(ToQRect(rect));
}

void TGameBoardControl::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    if (!boardBitmap_.isNull())
        canvas.drawImage(ToQPoint(geometry_.BoardImageRect.TopLeft()), boardBitmap_);
    const TAnimationOverlay overlay = animationHost_->Overlay();
    if (IsValidSquare(dragSquare_))
        pieceImages_.Draw(canvas, dragPosition_.X - dragHotSpot_.X, dragPosition_.Y - dragHotSpot_.Y, dragPiece_);
    // The board image is not redrawn while an animation runs: the lifted square is painted
    // empty over it and the moving piece on top.
    if (overlay.Visible) {
        if (IsValidSquare(overlay.Square)) {
            TRect cell;
            GetSquareRect(overlay.Square, cell);
            DrawSquare(canvas, overlay.Square, cell, -1, 0);
        }
        pieceImages_.Draw(canvas, overlay.Position.X - overlay.HotSpot.X, overlay.Position.Y - overlay.HotSpot.Y,
                          overlay.Piece);
    }
    QRegion outside(rect());
    outside -= QRegion(ToQRect(geometry_.BoardImageRect));
    canvas.setClipRegion(outside);
    canvas.fillRect(rect(), ColorToQColor(color_));
}

// ---- Play state ------------------------------------------------------------------------------

bool TGameBoardControl::IsGameOver() { return board_->GetGameState() != gsPlaying; }
bool TGameBoardControl::IsDraw() { return board_->GetGameState() == gsDraw; }

bool TGameBoardControl::IsComputerTurn() const {
    const TPlayer turn = GetTurn();
    return (turn == plFirst && (computerPlayer_ & 1) != 0) || (turn == plSecond && (computerPlayer_ & 2) != 0);
}

void TGameBoardControl::BeginUpdate() {
    ++updateCount_;
    board_->BeginUpdate();
}

void TGameBoardControl::EndUpdate() {
    WithFinally([this] { board_->EndUpdate(); }, [this] { --updateCount_; });
    if (updateCount_ != 0)
        return;
    if (!boardDrawn_)
        RedrawBoard();
    else if (!squaresDrawn_)
        RedrawSquares(true);
}

void TGameBoardControl::ResetHistory() {
    if (program_ == TGameProgram::Hopstone)
        StopAnimation();
    currentRec_->Clear();
    gameHistory_->BeginUpdate();
    WithFinally(
        [this] {
            gameHistory_->Clear();
            gameHistory_->InitialBoard().Assign(*board_);
        },
        [this] { gameHistory_->EndUpdate(); });
}

uint32_t TGameBoardControl::GetElapsedTime() {
    if (!playing_)
        return IsGameOver() ? 0 : clockElapsed_;
    if (animating_ && !inMove_)
        return clockElapsed_;
    return clockElapsed_ + (GetTickCount() - clockStart_);
}

uint32_t TGameBoardControl::GetTurnTime() {
    uint32_t time = GetElapsedTime();
    if (!playing_ && IsGameOver())
        return time;
    for (int i = gameHistory_->Current() - 1; i >= 0; --i) {
        const TGameHistoryRec& record = gameHistory_->GetItem(i);
        if (record.TurnEnded)
            break;
        time += record.Time;
    }
    return time;
}

int TGameBoardControl::GetPlayerMoveNumber(TPlayer player) const {
    if (player != plFirst && player != plSecond)
        return 0;
    return gameHistory_->MoveNumber(player);
}

uint32_t TGameBoardControl::GetPlayerTime(TPlayer player) {
    if (player != plFirst && player != plSecond)
        return 0;
    uint32_t time = gameHistory_->PlayerTime(player, GetPlayerMoveNumber(player) - 1);
    if (player == GetTurn())
        time += GetTurnTime();
    return time;
}

void TGameBoardControl::RestartClock(bool reset, bool accumulate) {
    const uint32_t now = GetTickCount();
    if (reset)
        clockElapsed_ = 0;
    if (accumulate)
        clockElapsed_ += now - clockStart_;
    clockStart_ = now;
}

bool TGameBoardControl::UpdatePlaying(bool keepClock, bool forceStop) {
    const bool now = !forceStop && !loading_ && HandleAllocated() && !paused_ && boardMode_ == gbmPlay && !IsGameOver();
    if (now == playing_)
        return false;
    playing_ = now;
    if (now) {
        PostSelf(messages_.PlayingStateChange);
        PostSelf(messages_.StartThinking);
        RestartClock(!keepClock, false);
    } else {
        RestartClock(!keepClock, keepClock);
        StopThinking(true);
        PostSelf(messages_.PlayingStateChange);
    }
    RedrawSquares(false);
    return true;
}

bool TGameBoardControl::CanStartThinking() { return playing_ && IsComputerTurn() && !solver_->Busy(); }

bool TGameBoardControl::StartThinking() {
    if (!CanStartThinking() || !solver_->Solve(*board_))
        return false;
    awaitedJob_ = solver_->Job();
    return true;
}

bool TGameBoardControl::StopThinking(bool cancel) {
    // A result already on its way is void as well.
    if (cancel)
        awaitedJob_ = 0;
    if (!solver_->Busy())
        return false;
    solver_->AbortFlag = cancel ? AbortCancel : AbortPlayNow;
    solver_->WaitForIdle();
    return true;
}

bool TGameBoardControl::StopAnimation() {
    if (!animator_->Busy())
        return false;
    animator_->Aborted = true;
    animator_->WaitForIdle();
    return true;
}

bool TGameBoardControl::AnimatePath(const TMovementPath& path, int high, bool reverse) {
    if (animating_ || dragSquare_ >= 0)
        return false;
    if (HandleAllocated())
        repaint();
    return animator_->Animate(path, high, reverse);
}

void TGameBoardControl::MovePath(const TMovementPath& path, int high) {
    currentRec_->AppendPath(path, high);
    if (!IsComputerTurn() && high >= 0)
        SetSelectedSquare(path[static_cast<size_t>(high)]);
    if (!animateMoves_ || dropping_)
        return;
    // Flipstone's Animate waits by itself; Hopstone's returns at once and the move waits here,
    // delivering nothing meanwhile.
    if (AnimatePath(path, high, false) && program_ == TGameProgram::Hopstone) {
        // Only the animation's frames are painted meanwhile: no input, no posted message.
        while (animator_->IdleEvent().WaitFor(10) != WAIT_OBJECT_0)
            if (HandleAllocated())
                repaint();
    }
}

bool TGameBoardControl::GotoHistory(int index) {
    const bool hopstone = program_ == TGameProgram::Hopstone;
    if (hopstone)
        ++navigationDepth_;
    bool result = false;
    WithFinally(
        [&] {
            if (index < 0 || index > gameHistory_->Count())
                return;
            const int current = gameHistory_->Current();
            if (index == current && currentRec_->IsEmpty())
                return;
            result = true;
            if (!paused_) {
                SetPaused(true);
                autoPaused_ = true;
            }
            BeginUpdate();
            WithFinally(
                [&] {
                    const TPlayer turn = GetTurn();
                    if (animateMoves_) {
                        if (index == current) {
                            const TMovementPath path = currentRec_->Path;
                            AnimatePath(path, static_cast<int>(path.size()) - 1, true);
                        } else if (index == current - 1) {
                            const TMovementPath path = gameHistory_->GetItem(index).Path;
                            AnimatePath(path, static_cast<int>(path.size()) - 1, true);
                        } else if (index == current + 1) {
                            const TMovementPath path = gameHistory_->GetItem(index - 1).Path;
                            AnimatePath(path, static_cast<int>(path.size()) - 1, false);
                        }
                    }
                    if (index == 0) {
                        board_->Assign(gameHistory_->InitialBoard());
                    } else {
                        TGameHistoryRec& record = gameHistory_->GetItem(index - 1);
                        record.Position.SetPosition(0);
                        board_->LoadFromStream(record.Position);
                    }
                    if (GetTurn() != turn)
                        PostSelf(messages_.TurnChange);
                    if (index == current)
                        PostSelf(messages_.HistoryChange);
                    else
                        gameHistory_->SetCurrent(index);
                },
                [this] { EndUpdate(); });
            if (autoPaused_) {
                if (!(IsComputerTurn() && gameHistory_->Current() != gameHistory_->Count()))
                    SetPaused(false);
            }
        },
        [&] {
            if (hopstone)
                --navigationDepth_;
        });
    return result;
}

bool TGameBoardControl::Navigate(int index) {
    if (program_ == TGameProgram::Flipstone)
        return GotoHistory(index);
    return PostSelf(messages_.GotoHistory, index);
}

TGameHistoryRec* TGameBoardControl::FindMoveRec(TPlayer player, int moveNo) {
    const int i = gameHistory_->IndexOfMove(player, moveNo);
    if (i >= 0)
        return &gameHistory_->GetItem(i);
    if (player == GetTurn() && !currentRec_->IsEmpty() && moveNo == GetMoveNumber())
        return currentRec_.get();
    return nullptr;
}

uint32_t TGameBoardControl::GetMoveTime(TPlayer player, int moveNo) {
    const TGameHistoryRec* record = FindMoveRec(player, moveNo);
    if (!record)
        return 0;
    uint32_t time = 0;
    if (record == currentRec_.get()) {
        time = record->Time;
        for (int i = gameHistory_->Count() - 1; i >= 0 && !gameHistory_->GetItem(i).TurnEnded; --i)
            time += gameHistory_->GetItem(i).Time;
        return time;
    }
    for (int i = gameHistory_->IndexOf(record); i >= 0 && i < gameHistory_->Count(); ++i) {
        time += gameHistory_->GetItem(i).Time;
        if (gameHistory_->GetItem(i).TurnEnded)
            break;
    }
    return time;
}

bool TGameBoardControl::CanUndo() { return gameHistory_->Current() > 0 || !currentRec_->IsEmpty(); }

bool TGameBoardControl::Undo() {
    const int target = currentRec_->IsEmpty() ? gameHistory_->Current() - 1 : gameHistory_->Current();
    if (program_ == TGameProgram::Hopstone && !CanUndo())
        return false;
    return Navigate(target);
}

bool TGameBoardControl::UndoAll() {
    if (program_ == TGameProgram::Hopstone && !CanUndo())
        return false;
    return Navigate(0);
}

bool TGameBoardControl::CanRedo() { return gameHistory_->Current() < gameHistory_->Count(); }

bool TGameBoardControl::Redo() {
    if (program_ == TGameProgram::Hopstone && !CanRedo())
        return false;
    return Navigate(gameHistory_->Current() + 1);
}

bool TGameBoardControl::RedoAll() {
    if (program_ == TGameProgram::Hopstone && !CanRedo())
        return false;
    return Navigate(gameHistory_->Count());
}

bool TGameBoardControl::CanGotoMove(TPlayer player, int moveNo) {
    return gameHistory_->IndexOfMove(player, moveNo) >= 0;
}

bool TGameBoardControl::GotoMove(TPlayer player, int moveNo) {
    const int i = gameHistory_->IndexOfMove(player, moveNo);
    if (program_ == TGameProgram::Hopstone && i < 0)
        return false;
    return Navigate(i);
}

void TGameBoardControl::NewGame() {
    board_->Reset();
    ResetHistory();
    SetBoardMode(gbmPlay);
    modified_ = false;
    UpdatePlaying(false);
    // A game already being played stays played, so nothing else would start the computer
    // when it moves first.
    PostSelf(messages_.StartThinking);
}

void TGameBoardControl::ClearBoard() {
    SetBoardMode(gbmSetup);
    board_->Clear();
    modified_ = false;
}

bool TGameBoardControl::PlayNow() { return playing_ && IsComputerTurn() && StopThinking(false); }
bool TGameBoardControl::CancelThinking() { return playing_ && IsComputerTurn() && StopThinking(true); }

int TGameBoardControl::SuggestMove(uint8_t depth) {
    if (IsComputerTurn() || IsGameOver())
        return -1;
    int d = (depth & 0x80) != 0 ? SearchDepth() : std::min<int>(depth, MaxSearchDepth);
    return board_->FindBestMove(d, MaxMemory(), nullptr);
}

void TGameBoardControl::SetSelection(const TMovementPath& path) {
    if (path == selection_)
        return;
    selection_ = path;
    RedrawSquares(false);
    PostSelf(messages_.SelectionChange);
}

int TGameBoardControl::GetBoardScore() { return board_->Evaluate(); }

void TGameBoardControl::SaveToFile(const std::string& fileName, const std::string& title) {
    const bool wasModified = modified_;
    try {
        WriteFileReplacing(fileName, [&](TStream& stream) {
            WriteGameFileHeader(stream, title, program_);
            SaveToStream(stream);
        });
    } catch (...) {
        // The game was not saved after all.
        modified_ = wasModified;
        throw;
    }
}

void TGameBoardControl::LoadFromFile(const std::string& fileName, const std::string& title) {
    TFileStream stream(fileName, TFileMode::fmOpenRead);
    ReadGameFileHeader(stream, title, program_);
    LoadFromStream(stream);
}

void TGameBoardControl::SaveToStream(TStream& stream) {
    gameHistory_->SaveToStream(stream);
    modified_ = false;
}

void TGameBoardControl::LoadFromStream(TStream& stream) {
    const bool wasPaused = paused_;
    const bool wasModified = modified_;
    SetPaused(true);
    WithFinally(
        [&] {
            gameHistory_->BeginUpdate();
            WithFinally(
                [&] {
                    TMemoryStream backup;
                    SaveToStream(backup);
                    try {
                        gameHistory_->LoadFromStream(stream);
                        const int current = gameHistory_->Current();
                        if (current == 0) {
                            board_->Assign(gameHistory_->InitialBoard());
                        } else {
                            TGameHistoryRec& record = gameHistory_->GetItem(current - 1);
                            record.Position.SetPosition(0);
                            board_->LoadFromStream(record.Position);
                        }
                    } catch (...) {
                        backup.SetPosition(0);
                        LoadFromStream(backup);
                        // The game shown before is back, with its modified mark.
                        modified_ = wasModified;
                        throw;
                    }
                },
                [this] { gameHistory_->EndUpdate(); });
            modified_ = false;
        },
        [&] {
            if (GetTurn() == plNobody)
                SetBoardMode(gbmSetup);
            SetPaused(wasPaused);
        });
}

int TGameBoardControl::GetMoveScore(int index) {
    if (index < 0 || index >= GetMoveCount())
        return 0;
    std::unique_ptr<TGameBoard> after = GetGameBoardClass().Create();
    after->CopyAndPlay(*board_, index);
    return -after->Evaluate();
}

bool TGameBoardControl::CommitHistoryRec() {
    if (currentRec_->IsEmpty())
        return false;
    auto record = currentRec_->Create();
    record->Assign(*currentRec_);
    currentRec_->Clear();
    gameHistory_->AddMove(std::move(record));
    return true;
}

void TGameBoardControl::ComputerMoveReady(int index) {
    if (paused_ || boardMode_ != gbmPlay || !IsComputerTurn())
        return;
    DoComputerMove(index);
    if (!MakeMove(index))
        DoComputerError();
}

bool TGameBoardControl::MakeMove(int index) {
    if (index < 0 || index >= GetMoveCount())
        return false;
    bool result = false;
    BeginMove();
    WithFinally([&] { result = board_->MakeMove(index); }, [this] { EndMove(); });
    return result;
}

void TGameBoardControl::BeginMove() {
    inMove_ = true;
    RedrawSquares(false);
    DoMoveBegin();
}

void TGameBoardControl::EndMove() {
    inMove_ = false;
    RedrawSquares(false);
    if (HandleAllocated())
        repaint();
    if (!currentRec_->IsEmpty()) {
        currentRec_->Position.Clear();
        board_->SaveToStream(currentRec_->Position);
        currentRec_->Time = GetElapsedTime();
        if (recordFullMovesOnly_)
            PostSelf(messages_.HistoryChange);
        else
            CommitHistoryRec();
    }
    DoMoveEnd();
    if (autoPaused_)
        SetPaused(false);
    else
        UpdatePlaying(false);
    if (IsGameOver()) {
        gameHistory_->SetFinished(true);
        PostSelf(messages_.GameEnded);
    } else {
        PostSelf(messages_.StartThinking);
    }
}

void TGameBoardControl::BoardChange(TGameBoard*) {
    StopThinking(true);
    modified_ = true;
    if (!inMove_) {
        ClearSelection();
        currentRec_->Clear();
        RestartClock(true, false);
    }
    RedrawSquares(false);
    PostSelf(messages_.BoardChange);
    if (boardMode_ == gbmPlay && !inMove_)
        PostSelf(messages_.TurnChange);
}

void TGameBoardControl::BoardTurnChange(TGameBoard*) {
    if (playing_ && inMove_) {
        currentRec_->Position.Clear();
        board_->SaveToStream(currentRec_->Position);
        currentRec_->Time = GetElapsedTime();
        currentRec_->TurnEnded = true;
        CommitHistoryRec();
        ClearSelection();
    }
    PostSelf(messages_.TurnChange);
}

void TGameBoardControl::HistoryChange(TGameHistory*) {
    RestartClock(true, false);
    PostSelf(messages_.HistoryChange);
}

// ---- Window and messages ---------------------------------------------------------------------

bool TGameBoardControl::PostSelf(uint32_t msg, intptr_t wParam, intptr_t lParam) {
    return msg != 0 && PostWindowMessage(handle_, TWindowMessage{msg, wParam, lParam, 0});
}

void TGameBoardControl::WndProc(TWindowMessage& message) {
    const TBoardMessages& m = messages_;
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
        DoAnimateBegin();
    } else if (msg == m.AnimateEnd) {
        animating_ = false;
        if (!inMove_) {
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
        auto* done = reinterpret_cast<TEvent*>(message.LParam);
        WithFinally(
            [&] {
                const auto w = static_cast<uint32_t>(message.WParam);
                PaintSquareNow(static_cast<int>(w & 0xFFFF), static_cast<int8_t>((w >> 16) & 0xFF));
            },
            [done] {
                if (done)
                    done->SetEvent();
            });
    }
}

void TGameBoardControl::CreateWnd() {
    handle_ = AllocateWindowHandle(this);
    // Both programs hand the window over under the threads' lock.
    solver_->SetNotifyWindow(handle_);
    animator_->SetNotifyWindow(handle_);
    if (loading_)
        return;
    AdjustSize();
    RedrawBoard();
    UpdatePlaying(true);
}

void TGameBoardControl::DestroyWnd() {
    if (program_ == TGameProgram::Hopstone) {
        StopAnimation();
        solver_->SetNotifyWindow(0);
        animator_->SetNotifyWindow(0);
        ReleaseWindowHandle(handle_);
        handle_ = 0;
        UpdatePlaying(true);
    } else {
        animator_->Aborted = true;
        UpdatePlaying(true, true);
        solver_->SetNotifyWindow(0);
        animator_->SetNotifyWindow(0);
        ReleaseWindowHandle(handle_);
        handle_ = 0;
    }
    // The threads are stopped and their end messages went with the window; nothing else
    // would clear these flags, and a new window would neither paint nor animate.
    thinking_ = false;
    animating_ = false;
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
    try {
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
    } catch (...) {
        HandleException(std::current_exception());
        return true;
    }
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
    if (event->type() == QEvent::FontChange)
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

#define GB_NOTIFY(Do, On)                                                                                  \
    void TGameBoardControl::Do() {                                                                         \
        if (On)                                                                                            \
            On(this);                                                                                      \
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
