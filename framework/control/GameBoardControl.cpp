// The board control's life and its properties.
#include "framework/control/GameBoardControl.h"

#include "framework/control/ControlInternals.h"
#include "platform/gui/PostedMessages.h"

namespace {

// The worker threads' posts, into Qt's queue of the control's window.
class TGuiMessageSink : public TMessageSink {
public:
    // Worker threads call this from TWorkerThread::Post while holding their notify lock, so it has
    // to queue the message and return. The message carries the number of the job it belongs to.
    void PostMessage(TWindowHandle window, const TWindowMessage& message) override {
        PostWindowMessage(window, message);
    }
};

// It holds no state, so one instance serves the search and animation threads of every control.
TGuiMessageSink guiMessageSink;

} // namespace

TGameBoardControl::TGameBoardControl(TGameBoardClass boardClass, const TBoardBehaviour& behaviour,
                                     QWidget* parent)
    : QWidget(parent), behaviour_(behaviour), boardClass_(boardClass) {
    // The control paints every pixel itself; Qt never erases it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, Qt reports mouse moves only while a button is held, and MouseMove would
    // not be called for plain hovering.
    setMouseTracking(true);

    board_ = boardClass_.Create();
    board_->OnChange = [this](TGameBoard* sender) { BoardChange(sender); };
    board_->OnTurnChange = [this](TGameBoard* sender) { BoardTurnChange(sender); };

    pieceImages_.OnChange = [this](TImageList* sender) { GraphicChange(sender); };
    currentRec_ = std::make_unique<TGameHistoryRec>();
    gameHistory_ = std::make_unique<TGameHistory>(boardClass_);
    gameHistory_->OnChange = [this](TGameHistory* sender) { HistoryChange(sender); };
    // The sink can be handed over before there is a window: TWorkerThread::Post drops messages
    // until SetNotifyWindow has stored one.
    solver_ = std::make_unique<TGameSolver>(&guiMessageSink);
    solver_->Depth = 8;
    // ThinkPriority starts at normal, whatever the thread's own default.
    solver_->SetPriority(thinkPriority_);
    // The animator takes the host by reference, so the host is made first. It is also declared
    // before animator_, so it is destroyed after it.
    animationHost_ = std::make_unique<TAnimationHostAdapter>(*this);
    animator_ =
        std::make_unique<TAnimator>(behaviour_.AnimationWait, *animationHost_, &guiMessageSink);
    animator_->Delay = 10;
    animator_->Step = 1;
    for (TPicture* picture :
         {&squareDarkPattern_, &squareDarkSelectPattern_, &squareDarkMarkPattern_,
          &squareLightPattern_, &squareLightSelectPattern_, &squareLightMarkPattern_})
        picture->OnChange = [this](TPicture* sender) { GraphicChange(sender); };

    // Virtual calls made during construction stop at this class, so the geometry starts at 8 by 8
    // and the cache at 64 entries, whatever a derived control overrides.
    geometry_.RowCount = GetRowCount();
    geometry_.ColCount = GetColCount();
    squareCache_.assign(static_cast<size_t>(GetSquareCount()), TSquareCacheEntry{});
    resize(400, 400);
}

TGameBoardControl::~TGameBoardControl() {
    // The derived part is already gone here, so this runs the DestroyWnd of this class and not an
    // override.
    if (HandleAllocated())
        DestroyWnd();
    // No thread may touch the control once its parts start to go.
    animator_.reset();
    solver_.reset();
    // These callbacks capture this, and the members are destroyed one after another once this body
    // ends. A late notification would otherwise run a handler on a half-destroyed control.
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
    // Change answers False for an equal value, so setting a property to what it already holds
    // costs no redraw. The other setters built on it work the same way.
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
    // Must be worked out before the old colour is overwritten. Only gaining or losing the border
    // changes the layout: clBlack to clNone adjusts the size, while clBlack to clRed just redraws.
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
    // The square cache records only state and piece, neither of which a new marker size alters, so
    // the redraw is forced.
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
    // The remainder keeps the sign of value, so negative angles need the correction below. The
    // result is 0 to 359: -90 becomes 270, 450 becomes 90 and 720 becomes 0.
    int angle = value % 360;
    if (angle < 0)
        angle += 360;
    if (angle == geometry_.Angle)
        return;
    geometry_.Angle = angle;
    // The update count raised here must come down again even if the layout or drawing raises, or
    // IsUpdating would stay true. That is why EndUpdate is the final step of WithFinally.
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
    // Choosing a size also pins it. A refused value, or one equal to the current size, has
    // returned above and leaves FixedSquareSize as it was.
    fixedSquareSize_ = true;
    AdjustSize();
}

void TGameBoardControl::SetFixedSquareSize(bool value) {
    if (Change(fixedSquareSize_, value))
        AdjustSize();
}

void TGameBoardControl::ChangeGeometryValue(int& field, int value) {
    // field refers into geometry_, so the new margin is already in place when AdjustSize runs.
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
    // Shown at once only during a search with no piece being dragged; during a drag the cursor on
    // show stays.
    if (thinking_ && dragSquare_ < 0)
        SetCursor(value);
}

void TGameBoardControl::SetCursor(TCursor value) {
    cursor_ = value;
    ApplyCursor();
}

void TGameBoardControl::ApplyCursor() {
    // unsetCursor removes the control's own cursor, so Qt shows the parent's again.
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
    // Puts back Qt's default limits, so that a fixed size left from auto-sizing cannot keep a
    // layout or the user from resizing the control.
    if (!autoSize_)
        setMinimumSize(0, 0), setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    AdjustSize();
}

void TGameBoardControl::SetBoardMode(TGameBoardMode value) {
    if (value == boardMode_)
        return;
    // Stored first, so that the selection, history and playing-state steps below already see the
    // new mode.
    boardMode_ = value;
    ClearSelection();
    ResetHistory();
    PostSelf(behaviour_.Messages.BoardModeChange);
    if (value == gbmPlay)
        PostSelf(behaviour_.Messages.TurnChange);
    UpdatePlaying(false);
}

void TGameBoardControl::SetPaused(bool value) {
    // Cleared even when value changes nothing: an explicit call takes over a pause that was set
    // automatically. With both flags on, SetPaused(true) keeps the pause, posts nothing and only
    // drops the automatic mark.
    autoPaused_ = false;
    if (value == paused_)
        return;
    paused_ = value;
    PostSelf(behaviour_.Messages.PauseStateChange);
    // The clock is kept here, whereas a change of board mode passes false.
    UpdatePlaying(true);
}

void TGameBoardControl::SetComputerPlayer(uint8_t value) {
    if (value > 3 || value == computerPlayer_)
        return;
    // Only a change in whether the computer is to move starts or stops a search. Reassigning the
    // side that is not to move gives equal answers, and the turn under way goes on undisturbed.
    const bool before = IsComputerTurn();
    computerPlayer_ = value;
    // Comes before the early return, because the table depends on whether the computer plays a
    // side at all and not on whose turn it is.
    ReserveTable();
    const bool after = IsComputerTurn();
    if (before == after)
        return;
    ClearSelection();
    RedrawSquares(false);
    if (after) {
        // The clock is reset without accumulating, so the time the user spent on this turn is not
        // carried into the computer's.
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
    // Limited to 1 to 64 before the cast to eight bits. Without this, 256 would wrap to 0 and 300
    // to 44; now both give 64.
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
    // Set before ReserveTable, which sizes the table by it.
    solver_->MaxMemory = value;
    ReserveTable();
}

TThreadPriority TGameBoardControl::ThinkPriority() const {
    // Answers the control's own copy, since TWorkerThread::Shutdown raises the priority of the
    // thread itself to time critical.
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
    // plNobody and values above plSecond are refused, and naming the player already to move leaves
    // the history alone. A real change resets it.
    if (player == GetTurn() || (player != plFirst && player != plSecond))
        return;
    board_->SetTurn(player);
    ResetHistory();
}
