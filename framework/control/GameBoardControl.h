#pragma once
// The visual board both programs show: one position on a grid of squares, drawn off-screen
// and copied to the window, with its own search and animation threads, the move history and
// the move clock, reporting through events. Each game derives its control from this one and
// supplies its position class and move rules through the virtual operations.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QWidget>

#include "framework/AnimationHost.h"
#include "framework/Animator.h"
#include "framework/BoardBehaviour.h"
#include "framework/BoardGeometry.h"
#include "framework/GameBoard.h"
#include "framework/GameHistory.h"
#include "framework/GameSolver.h"
#include "framework/MessageSink.h"
#include "framework/Primitives.h"
#include "platform/core/Rect.h"
#include "platform/core/Thread.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Cursors.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/Picture.h"

class QPainter;

enum TGameBoardMode : uint8_t { gbmSetup, gbmPlay };

enum TBoardLabel : uint8_t { blLeft, blTop, blRight, blBottom };
// Bit n = edge n.
using TBoardLabels = uint8_t;
constexpr TBoardLabels BoardLabelBit(TBoardLabel label) {
    return static_cast<TBoardLabels>(1u << label);
}
constexpr TBoardLabels AllBoardLabels = 0x0F;

enum TSquareLabel : uint8_t {
    slNone,
    slCenter,
    slLeftCenter,
    slLeftTop,
    slTopCenter,
    slRightTop,
    slRightCenter,
    slRightBottom,
    slBottomCenter,
    slLeftBottom
};

enum TSelectionOption : uint8_t { soAutoComplete, soAutoPlayStep, soAutoPlayComplete };
// Bit n = option n.
using TSelectionOptions = uint8_t;
constexpr TSelectionOptions SelectionOptionBit(TSelectionOption option) {
    return static_cast<TSelectionOptions>(1u << option);
}

// Which side of a label cell the label keeps to.
enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// Square drawing state flags.
constexpr uint8_t ssSelected = 1;
constexpr uint8_t ssSelectable = 2;
constexpr uint8_t ssAlwaysRedraw = 8;

class TGameBoardControl;
using TNotifyEvent = std::function<void(TGameBoardControl* sender)>;
using TMoveVarEvent = std::function<void(TGameBoardControl* sender, int& index)>;
using TSquareClickEvent = std::function<void(TGameBoardControl* sender, int square, bool& handled)>;
using TSquareInfoTipEvent =
    std::function<void(TGameBoardControl* sender, int square, std::string& infoTip)>;
using TSquareDragOverEvent =
    std::function<void(TGameBoardControl* sender, int source, int target, bool& accept)>;
using TSquareDragDropEvent = std::function<void(TGameBoardControl* sender, int source, int target)>;

class TGameBoardControl : public QWidget {
    Q_OBJECT

public:
    // Each ---- heading names the file that defines what follows it; what is short is defined
    // here.

    // ---- GameBoardControl.cpp: the control's life
    ~TGameBoardControl() override;

    // What this control does its own way; fixed by the game control.
    const TBoardBehaviour& Behaviour() const { return behaviour_; }
    const TBoardMessages& Messages() const { return behaviour_.Messages; }

    // ---- GameBoardControlWindow.cpp: the window and loading
    // The window: it comes to exist when the control is first shown and is gone after
    // DestroyWnd; messages reach the control only while it exists.
    bool HandleAllocated() const { return handle_ != 0; }
    TWindowHandle Handle() const { return handle_; }
    // Destroys the window and creates it again, as moving the control to another parent did.
    void RecreateWnd();

    // Configuration from a stored layout: properties set between BeginLoading and Loaded
    // take effect (layout, drawing, playing) only at Loaded.
    void BeginLoading() { loading_ = true; }
    virtual void Loaded();
    bool Loading() const { return loading_; }

    // ---- GameBoardControl.cpp: properties
    TColor BoardBorderColor() const { return boardBorderColor_; }
    void SetBoardBorderColor(TColor value);
    TColor BoardMarginColor() const { return boardMarginColor_; }
    void SetBoardMarginColor(TColor value);
    TColor SquareBorderColor() const { return squareBorderColor_; }
    void SetSquareBorderColor(TColor value);
    TColor SquareDarkColor() const { return squareDarkColor_; }
    void SetSquareDarkColor(TColor value);
    TColor SquareDarkSelectColor() const { return squareDarkSelectColor_; }
    void SetSquareDarkSelectColor(TColor value);
    TColor SquareDarkMarkColor() const { return squareDarkMarkColor_; }
    void SetSquareDarkMarkColor(TColor value);
    TColor SquareLightColor() const { return squareLightColor_; }
    void SetSquareLightColor(TColor value);
    TColor SquareLightSelectColor() const { return squareLightSelectColor_; }
    void SetSquareLightSelectColor(TColor value);
    TColor SquareLightMarkColor() const { return squareLightMarkColor_; }
    void SetSquareLightMarkColor(TColor value);
    // The six patterns; setting copies the picture into the owned one.
    TPicture& SquareDarkPattern() { return squareDarkPattern_; }
    TPicture& SquareDarkSelectPattern() { return squareDarkSelectPattern_; }
    TPicture& SquareDarkMarkPattern() { return squareDarkMarkPattern_; }
    TPicture& SquareLightPattern() { return squareLightPattern_; }
    TPicture& SquareLightSelectPattern() { return squareLightSelectPattern_; }
    TPicture& SquareLightMarkPattern() { return squareLightMarkPattern_; }
    void SetSquareDarkPattern(const TPicture& value) { squareDarkPattern_.Assign(value); }
    void SetSquareDarkSelectPattern(const TPicture& value) {
        squareDarkSelectPattern_.Assign(value);
    }
    void SetSquareDarkMarkPattern(const TPicture& value) { squareDarkMarkPattern_.Assign(value); }
    void SetSquareLightPattern(const TPicture& value) { squareLightPattern_.Assign(value); }
    void SetSquareLightSelectPattern(const TPicture& value) {
        squareLightSelectPattern_.Assign(value);
    }
    void SetSquareLightMarkPattern(const TPicture& value) { squareLightMarkPattern_.Assign(value); }
    bool InvertSquares() const { return invertSquares_; }
    void SetInvertSquares(bool value);
    bool MarkSelectableSquares() const { return markSelectableSquares_; }
    void SetMarkSelectableSquares(bool value);
    int MarkerSize() const { return markerSize_; }
    void SetMarkerSize(int value);
    int MarkerOffset() const { return markerOffset_; }
    void SetMarkerOffset(int value);
    TBoardLabels BoardLabels() const { return boardLabels_; }
    void SetBoardLabels(TBoardLabels value);
    int BoardLabelOffset() const { return boardLabelOffset_; }
    void SetBoardLabelOffset(int value);
    TSquareLabel SquareLabel() const { return squareLabel_; }
    void SetSquareLabel(TSquareLabel value);
    int SquareLabelOffset() const { return squareLabelOffset_; }
    void SetSquareLabelOffset(int value);
    int BoardAngle() const { return geometry_.Angle; }
    void SetBoardAngle(int value);
    bool Center() const { return center_; }
    void SetCenter(bool value);
    int SquareSize() const { return geometry_.SquareSize; }
    void SetSquareSize(int value);
    bool FixedSquareSize() const { return fixedSquareSize_; }
    void SetFixedSquareSize(bool value);
    int BoardMarginLeft() const { return geometry_.MarginLeft; }
    void SetBoardMarginLeft(int value);
    int BoardMarginTop() const { return geometry_.MarginTop; }
    void SetBoardMarginTop(int value);
    int BoardMarginRight() const { return geometry_.MarginRight; }
    void SetBoardMarginRight(int value);
    int BoardMarginBottom() const { return geometry_.MarginBottom; }
    void SetBoardMarginBottom(int value);
    TCursor ThinkCursor() const { return thinkCursor_; }
    void SetThinkCursor(TCursor value);
    TCursor DragCursor() const { return dragCursor_; }
    void SetDragCursor(TCursor value) { dragCursor_ = value; }
    // The cursor the control shows now (crDefault, ThinkCursor, DragCursor, ...).
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    // The hint of a square shows only while this is on.
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value) { showHint_ = value; }
    // The control gives itself the size of the board image (with FixedSquareSize).
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    TGameBoardMode BoardMode() const { return boardMode_; }
    void SetBoardMode(TGameBoardMode value);
    bool Paused() const { return paused_; }
    void SetPaused(bool value);
    uint8_t ComputerPlayer() const { return computerPlayer_; }
    void SetComputerPlayer(uint8_t value);
    TSelectionOptions SelectionOptions() const { return selectionOptions_; }
    void SetSelectionOptions(TSelectionOptions value) { selectionOptions_ = value; }
    bool AutoDragDrop() const { return autoDragDrop_; }
    void SetAutoDragDrop(bool value) { autoDragDrop_ = value; }
    bool AnimateMoves() const { return animateMoves_; }
    void SetAnimateMoves(bool value) { animateMoves_ = value; }
    uint8_t AnimateDelay() const;
    void SetAnimateDelay(uint8_t value);
    uint8_t AnimateStep() const;
    void SetAnimateStep(uint8_t value);
    bool RecordFullMovesOnly() const { return recordFullMovesOnly_; }
    void SetRecordFullMovesOnly(bool value) { recordFullMovesOnly_ = value; }
    // Before the game's first search, while the computer plays a side, these two and
    // SetComputerPlayer also size its table for that search, so that its memory comes in on a
    // background thread while the user thinks; once no side is the computer's, the table is
    // given back.
    uint8_t SearchDepth() const;
    void SetSearchDepth(int value);
    uint32_t MaxMemory() const;
    void SetMaxMemory(uint32_t value);
    TThreadPriority ThinkPriority() const;
    void SetThinkPriority(TThreadPriority value);
    std::string BoardAsText() const;
    void SetBoardAsText(const std::string& value);
    TPlayer GetTurn() const { return board_->Turn(); }
    void SetTurn(TPlayer player);

    // Events, raised by the Do methods (GameBoardControlWindow.cpp).
    TNotifyEvent OnHistoryChange, OnTurnChange, OnBoardChange, OnGameEnded, OnAnimateBegin,
        OnAnimateEnd, OnThinkBegin, OnThinkEnd, OnComputerError, OnMoveBegin, OnMoveEnd,
        OnSelectionChange, OnPlayingStateChange, OnBoardModeChange, OnPauseStateChange,
        OnSquareResize, OnSquareDragStart, OnSquareDragEnd;
    TMoveVarEvent OnComputerMove;
    TSquareClickEvent OnSquareClick;
    TSquareInfoTipEvent OnSquareInfoTip;
    TSquareDragOverEvent OnSquareDragOver;
    TSquareDragDropEvent OnSquareDragDrop;

    // ---- Defined here: state
    bool Thinking() const { return thinking_; }
    bool Animating() const { return animating_; }
    bool Playing() const { return playing_; }
    bool InMove() const { return inMove_; }
    bool Modified() const { return modified_; }
    void SetModified(bool value) { modified_ = value; }
    const TMovementPath& Selection() const { return selection_; }
    TGameBoard& Board() { return *board_; }
    TGameHistory& GameHistory() { return *gameHistory_; }
    TGameHistoryRec& CurrentRec() { return *currentRec_; }
    TGameSolver& Solver() { return *solver_; }
    TAnimator& Animator() { return *animator_; }
    const TRect& BoardImageRect() const { return geometry_.BoardImageRect; }
    const TRect& BoardRect() const { return geometry_.BoardRect; }
    const TBitmap& BoardBitmap() const { return boardBitmap_; }
    TImageList& PieceImages() { return pieceImages_; }

    // ---- GameBoardControlPlay.cpp: the game and its clock
    TPlayer GetWinner() { return board_->GetWinner(); }
    int GetMoveCount() { return board_->GetMoveCount(); }
    uint32_t GetElapsedTime();
    // The running move part plus the earlier parts of the same unfinished turn.
    uint32_t GetTurnTime();
    TPlayer GetInitialTurn() const { return gameHistory_->InitialBoard().Turn(); }
    int GetMoveNumber() const { return gameHistory_->Current() / 2 + 1; }
    int GetHistoryMoveCount() const { return (gameHistory_->Count() + 1) / 2; }
    int GetPlayerMoveNumber(TPlayer player) const;
    uint32_t GetPlayerTime(TPlayer player);

    // ---- GameBoardControlGeometry.cpp: geometry (virtual operations)
    int GetSquareCount() const { return GetRowCount() * GetColCount(); }
    void GetSquareRect(int square, TRect& rect) const;
    TRect GetSquareRect(int square);

    virtual int GetRowCount() const { return 8; }
    virtual int GetColCount() const { return 8; }
    virtual void CalcBoardSize(int squareSize, TPoint& size) const;
    virtual int CalcSquareSize(int width, int height) const;
    virtual int GetSquareIndex(int row, int col) const;
    virtual bool GetSquareRowCol(int square, int& row, int& col) const;
    virtual void GetRowLabel(int row, std::string& text) const;
    virtual void GetColLabel(int col, std::string& text) const;
    virtual void GetSquareLabel(int square, std::string& text);
    virtual bool IsValidSquare(int square) const;
    virtual bool IsDarkSquare(int square) const;
    virtual void RotateRowCol(int& row, int& col, int angle) const;
    virtual int SquareFromPoint(int x, int y) const;

    // ---- GameBoardControlInput.cpp: pieces and squares (virtual operations), the selection
    virtual void SetSquarePiece(int square, int piece);
    virtual int GetSquarePiece(int square);
    virtual uint8_t GetSquareState(int square);
    virtual bool IsDarkSquareDrawn(int square);
    virtual bool IsSquareSelected(int square) const;
    virtual bool CanSelectSquare(int square);
    virtual void SetSelectedSquare(int square);
    virtual bool ClearSelection();
    virtual bool SelectSquare(int square);
    virtual bool DeselectSquare(int square);
    virtual bool CompleteSelection();
    virtual bool SelectionIsMove();
    virtual bool SelectionIsStep();
    virtual bool PlaySelection();

    // Drag and drop of pieces (client coordinates).
    virtual bool StartPieceDrag(int x, int y, bool testOnly);
    virtual bool CanDropPiece(int source, int x, int y);
    virtual bool EndPieceDrag(int x, int y, bool drop);
    int DragSquare() const { return dragSquare_; }

    // ---- GameBoardControlPaint.cpp: painting (virtual operations)
    virtual void RedrawBoard();
    virtual void RedrawSquares(bool force);
    virtual void RedrawSquare(int square, bool force);
    virtual void SetPieceImages(const TBitmap& bitmap, int rows, int cols);
    // Draws one square at once; another thread asks the GUI thread through the PaintSquare
    // message and waits (nothing is drawn for a control without that message).
    virtual void PaintSquareNow(int square, int piece);

    // ---- Each game's control: its moves (abstract)
    virtual bool IsCompleteMove(const TMovementPath& path, int high) = 0;
    virtual bool IsValidStep(const TMovementPath& path, int high) = 0;
    virtual bool PlayPath(const TMovementPath& path, int high) = 0;
    virtual bool CompletePath(TMovementPath& path) = 0;
    virtual std::string GetMoveText(TPlayer player, int moveNo) = 0;

    // The game's position in its own numbering (the one of its position events): the piece
    // value on a position and placing one; the main window's board setup uses them.
    virtual uint8_t GetPiece(int pos) = 0;
    virtual void SetPiece(int pos, uint8_t value) = 0;
    // A player's pieces on the board; 0 where the game counts none.
    virtual int GetPieceCount(TPlayer /*player*/) { return 0; }
    // Makes the move of that index in the position's list of legal moves the selection (a
    // suggestion shows this way); False, the selection unchanged, for an index outside it.
    virtual bool SelectMoveIndex(int index) = 0;

    // ---- GameBoardControlPlay.cpp: play state, history navigation, game commands, files
    // Play state and commands used here; the move flow builds on them.
    virtual bool IsGameOver();
    virtual bool IsDraw();
    virtual bool IsComputerTurn() const;
    virtual void BeginUpdate();
    virtual void EndUpdate();
    bool IsUpdating() const { return updateCount_ != 0; }
    virtual void ResetHistory();

    // History navigation and game commands. A control that posts navigation answers whether
    // it posted it; otherwise it navigates at once.
    virtual TGameHistoryRec* FindMoveRec(TPlayer player, int moveNo);
    virtual uint32_t GetMoveTime(TPlayer player, int moveNo);
    virtual bool CanUndo();
    virtual bool Undo();
    virtual bool UndoAll();
    virtual bool CanRedo();
    virtual bool Redo();
    virtual bool RedoAll();
    virtual bool CanGotoMove(TPlayer player, int moveNo);
    virtual bool GotoMove(TPlayer player, int moveNo);
    virtual void NewGame();
    virtual void ClearBoard();
    virtual bool PlayNow();
    virtual bool CancelThinking();
    void SetSelection(const TMovementPath& path);
    virtual int GetBoardScore();

    // Game files: the program's header (title + "[3]") and the history. A failed load leaves
    // the game shown before in place; a failed save leaves an earlier file whole.
    virtual void SaveToFile(const std::string& fileName, const std::string& title);
    virtual void LoadFromFile(const std::string& fileName, const std::string& title);
    virtual void SaveToStream(TStream& stream);
    virtual void LoadFromStream(TStream& stream);
    virtual int GetMoveScore(int index);

    // ---- GameBoardControlSuggest.cpp: the suggestion
    // A move for the player; depth 128 .. 255 means SearchDepth. The search runs on the
    // search thread while the calling (GUI) thread waits delivering messages; anything that
    // stops the search meanwhile (EndSuggestion, a change of the position or of the playing
    // state, the computer taking the turn) ends the suggestion with -1. A suggestion asked for
    // while one runs is -1 at once. The control must not be deleted while one runs.
    virtual int SuggestMove(uint8_t depth);
    bool Suggesting() const { return suggesting_; }
    // Abandons a running suggestion, which then answers -1; False when none runs.
    bool EndSuggestion();

protected:
    // ---- GameBoardControl.cpp: construction
    // boardClass makes the game's positions; it stands in for the control's GetGameBoardClass
    // while the base part is constructed, where a virtual call cannot reach the game control.
    TGameBoardControl(TGameBoardClass boardClass, const TBoardBehaviour& behaviour,
                      QWidget* parent = nullptr);

    virtual TGameBoardClass GetGameBoardClass() const { return boardClass_; }

    // ---- GameBoardControlWindow.cpp: window life, messages, Qt's events, event dispatch
    virtual void WndProc(TWindowMessage& message);
    virtual void CreateWnd();
    virtual void DestroyWnd();
    // Posts to the control's window as it is now; nothing while it has none.
    bool PostSelf(uint32_t msg, intptr_t wParam = 0, intptr_t lParam = 0);
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

    // Event dispatch.
    virtual void DoSquareClick(int square, bool& handled);
    virtual void DoSquareInfoTip(int square, std::string& infoTip);
    virtual void DoSquareDragOver(int source, int target, bool& accept);
    virtual void DoSquareDragDrop(int source, int target);
    virtual void DoSquareDragStart();
    virtual void DoSquareDragEnd();
    virtual void DoSquareResize();
    virtual void DoHistoryChange();
    virtual void DoBoardChange();
    virtual void DoTurnChange();
    virtual void DoGameEnded();
    virtual void DoAnimateBegin();
    virtual void DoAnimateEnd();
    virtual void DoThinkBegin();
    virtual void DoThinkEnd();
    virtual void DoComputerError();
    virtual void DoComputerMove(int& index);
    virtual void DoMoveBegin();
    virtual void DoMoveEnd();
    virtual void DoSelectionChange();
    virtual void DoPlayingStateChange();
    virtual void DoBoardModeChange();
    virtual void DoPauseStateChange();

    // ---- GameBoardControlGeometry.cpp: layout
    virtual void UpdateLayout(bool force);
    virtual void UpdateBoardPosition();
    virtual void Resize();
    virtual void AdjustSize();

    // ---- GameBoardControlPaint.cpp: drawing into a canvas (bitmap or window)
    virtual void DrawBoard(QPainter& canvas, const TRect& rect);
    virtual void DrawBoardLabels(QPainter& canvas, const TRect& rect);
    virtual void DrawRowLabel(QPainter& canvas, int row, const TRect& cell, TAlign side);
    virtual void DrawColLabel(QPainter& canvas, int col, const TRect& cell, TAlign side);
    virtual void DrawSquare(QPainter& canvas, int square, const TRect& rect, int piece,
                            uint8_t state);
    virtual void DrawSquareHighlight(QPainter& canvas, int square, const TRect& rect, int piece,
                                     uint8_t state);
    virtual void DrawSquareLabel(QPainter& canvas, int square, const TRect& rect, uint8_t state);
    virtual void DrawPiece(QPainter& canvas, int square, const TRect& rect, int piece,
                           uint8_t state);
    void GraphicChange(const void* sender);
    void paintEvent(QPaintEvent* event) override;

    // ---- GameBoardControlPlay.cpp: move flow and thinking
    virtual bool UpdatePlaying(bool keepClock, bool forceStop = false);
    virtual void RestartClock(bool reset, bool accumulate);
    virtual bool CanStartThinking();
    virtual bool StartThinking();
    virtual bool StopThinking(bool cancel);
    virtual void ComputerMoveReady(int index);
    virtual bool MakeMove(int index);
    virtual void BeginMove();
    virtual void EndMove();
    // Runs play between BeginMove and EndMove (EndMove also when play raises) and answers
    // what play answers.
    bool PlayInMoveBracket(const std::function<bool()>& play);
    // Shows the path of a legal move of game as the selection; an illegal move is refused
    // and the selection stays. The game names its moves' legality and paths.
    template <typename Game, typename Move>
    static bool SelectLegalMove(Game& game, const Move& move) {
        if (!game.IsLegalMove(move))
            return false;
        TMovementPath path;
        game.MoveToPath(move, path);
        game.SetSelection(path);
        return true;
    }
    // With TAnimationWait::awNone: AnimatePath starts an animation and returns; StopAnimation
    // cuts a running one short and waits.
    virtual bool StopAnimation();
    virtual bool AnimatePath(const TMovementPath& path, int high, bool reverse);
    // With TAnimationWait::awPumping: animate a path and return when the piece has arrived,
    // delivering messages meanwhile.
    virtual bool AnimateForward(const TMovementPath& path, int high);
    virtual bool AnimateBackward(const TMovementPath& path, int high);
    virtual bool CommitHistoryRec();
    // The game reports the cells of a move or hop before the position changes.
    virtual void MovePath(const TMovementPath& path, int high);
    virtual bool GotoHistory(int index);
    // Posts the navigation to index or runs it, as the behaviour says.
    bool Navigate(int index);
    void BoardChange(TGameBoard* sender);
    void BoardTurnChange(TGameBoard* sender);
    void HistoryChange(TGameHistory* sender);

    // ---- GameBoardControlInput.cpp: mouse input (client coordinates)
    virtual void MouseDown(TMouseButton button, int x, int y);
    virtual void MouseMove(bool buttonHeld, int x, int y);
    virtual void MouseUp(TMouseButton button, int x, int y);
    virtual void Click(int x, int y);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // ---- Data
    // State shared with the move flow, selection and navigation.
    bool thinking_ = false;
    bool animating_ = false;
    bool playing_ = false;
    bool inMove_ = false;
    bool dropping_ = false;
    bool autoPaused_ = false;
    bool modified_ = false;
    int dragSquare_ = -1;
    int clickSquare_ = -1;
    bool dragPending_ = false;
    TPoint dragOrigin_;
    uint32_t clockStart_ = 0;
    uint32_t clockElapsed_ = 0;
    int navigationDepth_ = 0;
    // The search whose result the control waits for (0: none); a result of any other search
    // answers a position that has since changed and is dropped.
    uint32_t awaitedJob_ = 0;
    // SuggestMove is waiting for its search; suggestionEnded_: and its answer is void.
    bool suggesting_ = false;
    bool suggestionEnded_ = false;
    TMovementPath selection_;

private:
    struct TSquareCacheEntry {
        uint8_t State = 0;
        int Piece = 0;
    };

    // ---- GameBoardControl.cpp: properties
    // Stores value in field; False, with nothing changed, when they are equal.
    template <typename T> static bool Change(T& field, T value) {
        if (field == value)
            return false;
        field = value;
        return true;
    }
    void ApplyCursor();
    void ChangeGeometryValue(int& field, int value);

    // ---- GameBoardControlSuggest.cpp: the searches' table
    void ReserveTable();

    // ---- GameBoardControlWindow.cpp
    bool HandleHint(QEvent* event);

    // ---- GameBoardControlPaint.cpp
    void InvalidateRect(const TRect& rect);
    void ReleasePaintWaiters(bool all, intptr_t request = 0);

    // ---- GameBoardControlInput.cpp
    void StepSquarePiece(int square);

    // ---- GameBoardControlPlay.cpp
    // Before the layout changes or the window goes: an animation that runs alongside is
    // stopped and waited for; one that waits itself, further up the stack, is told to stop.
    void StopAnimationForChange();
    // AnimateForward and AnimateBackward.
    bool AnimateWaiting(const TMovementPath& path, int high, bool reverse);

    // ---- Data
    const TBoardBehaviour behaviour_;
    const TGameBoardClass boardClass_;
    // Read by PaintSquareNow on other threads.
    std::atomic<TWindowHandle> handle_{0};
    // The threads waiting in PaintSquareNow, by request number. A request is answered when its
    // square is painted; when the window goes, every request still queued is dropped with it
    // and its waiter released, so no wait outlives its request.
    std::mutex paintWaitersLock_;
    std::vector<std::pair<intptr_t, TEvent*>> paintWaiters_;
    intptr_t lastPaintRequest_ = 0;
    bool loading_ = false;

    // What the animator sees of the control. Its thread reaches only this object, never the
    // control itself, so the control's destruction cannot race a running animation.
    class TAnimationHostAdapter;

    // Owned objects, made in this order; the threads go first on destruction.
    std::unique_ptr<TGameBoard> board_;
    TBitmap boardBitmap_;
    TImageList pieceImages_;
    std::unique_ptr<TGameHistoryRec> currentRec_;
    std::unique_ptr<TGameHistory> gameHistory_;
    std::unique_ptr<TGameSolver> solver_;
    std::unique_ptr<TAnimationHostAdapter> animationHost_;
    std::unique_ptr<TAnimator> animator_;
    TPicture squareDarkPattern_, squareDarkSelectPattern_, squareDarkMarkPattern_,
        squareLightPattern_, squareLightSelectPattern_, squareLightMarkPattern_;
    std::vector<TSquareCacheEntry> squareCache_;
    TBoardGeometry geometry_;

    TColor boardBorderColor_ = clBlack;
    TColor boardMarginColor_ = clWhite;
    TColor squareBorderColor_ = clBlack;
    TColor squareDarkColor_ = clBlack;
    TColor squareDarkSelectColor_ = clRed;
    TColor squareDarkMarkColor_ = clRed;
    TColor squareLightColor_ = clWhite;
    TColor squareLightSelectColor_ = clRed;
    TColor squareLightMarkColor_ = clRed;
    TColor color_ = clBtnFace;
    bool invertSquares_ = false;
    bool markSelectableSquares_ = true;
    int markerSize_ = 2;
    int markerOffset_ = 2;
    TBoardLabels boardLabels_ = AllBoardLabels;
    int boardLabelOffset_ = 5;
    TSquareLabel squareLabel_ = slNone;
    int squareLabelOffset_ = 4;
    bool center_ = true;
    bool fixedSquareSize_ = false;
    bool autoSize_ = false;
    bool showHint_ = false;
    TCursor thinkCursor_ = crAppStart;
    TCursor dragCursor_ = crHandPoint;
    TCursor cursor_ = crDefault;
    TGameBoardMode boardMode_ = gbmSetup;
    bool paused_ = false;
    uint8_t computerPlayer_ = 0;
    TSelectionOptions selectionOptions_ =
        SelectionOptionBit(soAutoComplete) | SelectionOptionBit(soAutoPlayComplete);
    bool autoDragDrop_ = true;
    bool animateMoves_ = true;
    bool recordFullMovesOnly_ = false;
    TThreadPriority thinkPriority_ = TThreadPriority::tpNormal;

    // The drag image: the dragged piece under the mouse.
    int dragPiece_ = -1;
    TPoint dragHotSpot_;
    TPoint dragPosition_;
    bool leftPressed_ = false;
    bool clickSuppressed_ = false;

    int updateCount_ = 0;
    bool boardDrawn_ = false;
    bool squaresDrawn_ = false;
    // The job of a navigation's animation that runs on while its begin message is still
    // queued (0: none). The piece glides over the board image as it stood before the step,
    // so the image is held from the hand-over on, as it is while Animating.
    uint32_t heldAnimationJob_ = 0;
    bool BoardImageHeld() const { return animating_ || heldAnimationJob_ != 0; }
};
