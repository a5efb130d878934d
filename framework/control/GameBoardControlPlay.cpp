// The board control's play flow: playing state, clock, moves, thinking, navigation, files.
#include "framework/GameFile.h"
#include "framework/control/ControlInternals.h"
#include "platform/core/Stream.h"
#include "platform/core/TickSource.h"

// ---- Play state ------------------------------------------------------------------------------

bool TGameBoardControl::IsGameOver() {
    // Every state other than gsPlaying counts as over, a draw included.
    return board_->GetGameState() != gsPlaying;
}
bool TGameBoardControl::IsDraw() {
    return board_->GetGameState() == gsDraw;
}

bool TGameBoardControl::IsComputerTurn() const {
    const TPlayer turn = GetTurn();
    // computerPlayer_ is a bit mask: 1 is the first player, 2 the second, 3 both and 0 neither. A
    // turn of plNobody matches neither test.
    return (turn == plFirst && (computerPlayer_ & 1) != 0) ||
           (turn == plSecond && (computerPlayer_ & 2) != 0);
}

void TGameBoardControl::BeginUpdate() {
    ++updateCount_;
    board_->BeginUpdate();
}

void TGameBoardControl::EndUpdate() {
    // The board ends its update while updateCount_ is still raised, so handlers it calls still see
    // IsUpdating. The count drops even if the board throws.
    WithFinally([this] { board_->EndUpdate(); }, [this] { --updateCount_; });
    if (updateCount_ != 0)
        return;
    // Only the outermost call gets here. A full board redraw takes precedence over the pending
    // redraw of squares.
    if (!boardDrawn_)
        RedrawBoard();
    else if (!squaresDrawn_)
        RedrawSquares(true);
}

void TGameBoardControl::ResetHistory() {
    if (behaviour_.AnimationWait == TAnimationWait::awNone)
        StopAnimation();
    currentRec_->Clear();
    gameHistory_->BeginUpdate();
    WithFinally(
        [this] {
            gameHistory_->Clear();
            // The board as it stands becomes position 0 of the history, so callers must set up the
            // board first, as NewGame does.
            gameHistory_->InitialBoard().Assign(*board_);
        },
        [this] { gameHistory_->EndUpdate(); });
}

// Time used since the clock was last reset. While play is stopped this is the frozen total, or 0
// once the game is over; during an animation outside a move, the running stretch is left out.
uint32_t TGameBoardControl::GetElapsedTime() {
    if (!playing_)
        return IsGameOver() ? 0 : clockElapsed_;
    if (animating_ && !inMove_)
        return clockElapsed_;
    // Unsigned subtraction stays right when the tick counter wraps: a start of 0xFFFFFFF0 and a
    // current tick of 0x10 give 32.
    return clockElapsed_ + (GetTickCount() - clockStart_);
}

uint32_t TGameBoardControl::GetTurnTime() {
    uint32_t time = GetElapsedTime();
    if (!playing_ && IsGameOver())
        return time;
    // A turn may consist of several records. Walking back to the last one with TurnEnded adds the
    // parts already played: 500 on the clock plus parts of 200 and 300 gives 1000.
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
    // The history supplies the recorded time; the turn in progress is added just for the player
    // who is to move.
    uint32_t time = gameHistory_->PlayerTime(player, GetPlayerMoveNumber(player) - 1);
    if (player == GetTurn())
        time += GetTurnTime();
    return time;
}

// Starts a new stretch at the current tick. Accumulating first banks the old stretch: 3000
// elapsed, a start at 10000 and a current tick of 12000 leave 5000. With neither flag the running
// stretch is dropped and the earlier total kept.
void TGameBoardControl::RestartClock(bool reset, bool accumulate) {
    const uint32_t now = GetTickCount();
    if (reset)
        clockElapsed_ = 0;
    if (accumulate)
        clockElapsed_ += now - clockStart_;
    clockStart_ = now;
}

// Recomputes whether the game is running from all its conditions and acts only on a change. The
// return value says whether the state changed, not whether the game is being played; NewGame
// relies on this.
bool TGameBoardControl::UpdatePlaying(bool keepClock, bool forceStop) {
    const bool now = !forceStop && !loading_ && HandleAllocated() && !paused_ &&
                     boardMode_ == gbmPlay && !IsGameOver();
    if (now == playing_)
        return false;
    playing_ = now;
    if (now) {
        PostSelf(behaviour_.Messages.PlayingStateChange);
        PostSelf(behaviour_.Messages.StartThinking);
        RestartClock(!keepClock, false);
    } else {
        // Stopping with keepClock banks the running stretch, so that a later start with keepClock
        // continues from it. Without keepClock the total goes back to zero.
        RestartClock(!keepClock, keepClock);
        StopThinking(true);
        PostSelf(behaviour_.Messages.PlayingStateChange);
    }
    RedrawSquares(false);
    return true;
}

bool TGameBoardControl::CanStartThinking() {
    return playing_ && IsComputerTurn() && !solver_->Busy();
}

bool TGameBoardControl::StartThinking() {
    // The computer's turn leaves no room for the player's suggestion, which holds the thread.
    if (suggesting_ && playing_ && IsComputerTurn())
        EndSuggestion();
    if (!CanStartThinking() || !solver_->Solve(*board_))
        return false;
    // Remembers which job's result is wanted. StopThinking clears this on a cancel, so a result
    // already posted can be told apart from a current one.
    awaitedJob_ = solver_->Job();
    return true;
}

// Returns true if the solver was busy and had to be stopped. The call blocks until the solver is
// idle, so the caller may change the board afterwards.
bool TGameBoardControl::StopThinking(bool cancel) {
    // A result already on its way is void as well.
    if (cancel)
        awaitedJob_ = 0;
    // A suggestion is never cut short to a worse move: whatever stops it ends it.
    if (suggesting_) {
        suggestionEnded_ = true;
        cancel = true;
    }
    if (!solver_->Busy())
        return false;
    // The flag must be set before the wait, or the wait would last until the search ended by
    // itself. AbortPlayNow leaves awaitedJob_ in place, so the move found so far is still
    // expected.
    solver_->AbortFlag = cancel ? AbortCancel : AbortPlayNow;
    solver_->WaitForIdle();
    return true;
}

bool TGameBoardControl::StopAnimation() {
    if (!animator_->Busy())
        return false;
    animator_->Abort();
    animator_->WaitForIdle();
    return true;
}

// Unlike StopAnimation, this does not wait for the animator to become idle in the modes other than
// awNone; the animation may still be winding down on return.
void TGameBoardControl::StopAnimationForChange() {
    if (behaviour_.AnimationWait == TAnimationWait::awNone)
        StopAnimation();
    else
        animator_->Abort();
}

// Refuses while another animation or a drag is under way. The repaint brings the screen up to date
// before the first frame.
bool TGameBoardControl::AnimatePath(const TMovementPath& path, int high, bool reverse) {
    if (animating_ || dragSquare_ >= 0)
        return false;
    if (HandleAllocated())
        repaint();
    return animator_->Animate(path, high, reverse);
}

bool TGameBoardControl::AnimateWaiting(const TMovementPath& path, int high, bool reverse) {
    // A pumping animator waits for a running animation itself, so only a drag refuses.
    if (dragSquare_ >= 0)
        return false;
    if (HandleAllocated())
        repaint();
    return animator_->Animate(path, high, reverse);
}

bool TGameBoardControl::AnimateForward(const TMovementPath& path, int high) {
    return AnimateWaiting(path, high, false);
}

bool TGameBoardControl::AnimateBackward(const TMovementPath& path, int high) {
    return AnimateWaiting(path, high, true);
}

void TGameBoardControl::MovePath(const TMovementPath& path, int high) {
    // The path is recorded before any early return below, so EndMove and BoardTurnChange find the
    // move whether or not it is animated.
    currentRec_->AppendPath(path, high);
    // When a person moves, the selection follows the piece to its last square. The check on high
    // guards the cast, which would turn -1 into a huge index.
    if (!IsComputerTurn() && high >= 0)
        SetSelectedSquare(path[static_cast<size_t>(high)]);
    if (!animateMoves_ || dropping_)
        return;
    if (behaviour_.AnimationWait == TAnimationWait::awPumping) {
        AnimateForward(path, high);
        return;
    }
    // Otherwise the move waits here for its animation, delivering nothing meanwhile: only the
    // animation's frames are painted, no input and no posted message is handled.
    if (AnimatePath(path, high, false)) {
        // Each round waits up to 10 ms for the animator to become idle and then paints at once
        // with repaint, since a queued update would not be handled in this loop.
        while (animator_->IdleEvent().WaitFor(10) != WAIT_OBJECT_0)
            if (HandleAllocated())
                repaint();
    }
}

// Shows the position after the first index records: 0 is the initial board, 3 the position stored
// in record 2. Returns false for an index out of range, inside a move, or when there is nothing to
// change.
bool TGameBoardControl::GotoHistory(int index) {
    // Only a posted navigation can arrive while another one runs.
    if (behaviour_.PostsNavigation)
        ++navigationDepth_;
    bool result = false;
    WithFinally(
        [&] {
            // Not inside a move: a wait for its animation may deliver the command.
            if (inMove_ || index < 0 || index > gameHistory_->Count())
                return;
            const int current = gameHistory_->Current();
            // With a part of a move pending, going to the current index is real work: it takes
            // that part back.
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
                    // The turn is noted before the board is replaced, to tell afterwards whether
                    // it changed.
                    const TPlayer turn = GetTurn();
                    if (animateMoves_) {
                        // At most one step: a pending part or the last record backwards, or
                        // the next record forwards.
                        TMovementPath path;
                        bool reverse = true;
                        if (index == current) {
                            path = currentRec_->Path;
                        } else if (index == current - 1) {
                            path = gameHistory_->GetItem(index).Path;
                        } else if (index == current + 1) {
                            path = gameHistory_->GetItem(index - 1).Path;
                            reverse = false;
                        }
                        const int high = static_cast<int>(path.size()) - 1;
                        // A path needs at least two squares to show movement; jumps of more than
                        // one step leave it empty and are not animated.
                        if (high >= 1) {
                            // An animation that runs alongside goes on while the position
                            // is replaced below, and its begin message comes only after that.
                            if (behaviour_.AnimationWait == TAnimationWait::awNone) {
                                if (AnimatePath(path, high, reverse))
                                    heldAnimationJob_ = animator_->Job();
                            } else if (reverse)
                                AnimateBackward(path, high);
                            else
                                AnimateForward(path, high);
                        }
                    }
                    if (index == 0) {
                        board_->Assign(gameHistory_->InitialBoard());
                    } else {
                        TGameHistoryRec& record = gameHistory_->GetItem(index - 1);
                        // The stream is rewound because the same record may be read again on later
                        // visits.
                        record.Position.SetPosition(0);
                        board_->LoadFromStream(record.Position);
                    }
                    if (GetTurn() != turn)
                        PostSelf(behaviour_.Messages.TurnChange);
                    // Taking back a pending part leaves the current index as it is, so the change
                    // is posted here instead of going through SetCurrent.
                    if (index == current)
                        PostSelf(behaviour_.Messages.HistoryChange);
                    else
                        gameHistory_->SetCurrent(index);
                },
                [this] { EndUpdate(); });
            // Lifts only a pause that navigation made, not the user's own. It stays on when the
            // computer is to move before the end of the history: at 6 of 10 records the computer
            // would otherwise play on and disturb the browsing. EndMove lifts it once a move is
            // made.
            if (autoPaused_) {
                if (!(IsComputerTurn() && gameHistory_->Current() != gameHistory_->Count()))
                    SetPaused(false);
            }
        },
        [&] {
            if (behaviour_.PostsNavigation)
                --navigationDepth_;
        });
    return result;
}

bool TGameBoardControl::Navigate(int index) {
    if (!behaviour_.PostsNavigation)
        return GotoHistory(index);
    // In this mode true means only that the request was posted. The callers therefore test
    // beforehand whether it can succeed.
    return PostSelf(behaviour_.Messages.GotoHistory, index);
}

// The result still belongs to the history or to currentRec_, so it must not be deleted or kept
// past a change to either. The pending record is considered only for the player to move.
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
    // Sums the parts up to and including the one that ends the turn: 300, then 200 with TurnEnded
    // set, gives 500.
    for (int i = gameHistory_->IndexOf(record); i >= 0 && i < gameHistory_->Count(); ++i) {
        time += gameHistory_->GetItem(i).Time;
        if (gameHistory_->GetItem(i).TurnEnded)
            break;
    }
    return time;
}

bool TGameBoardControl::CanUndo() {
    return gameHistory_->Current() > 0 || !currentRec_->IsEmpty();
}

bool TGameBoardControl::Undo() {
    // A pending part is undone first by returning to the current index. With Current at 5 the
    // target is 5 with a pending part and 4 without. At the start the target is -1, which
    // GotoHistory refuses.
    const int target =
        currentRec_->IsEmpty() ? gameHistory_->Current() - 1 : gameHistory_->Current();
    if (behaviour_.PostsNavigation && !CanUndo())
        return false;
    return Navigate(target);
}

bool TGameBoardControl::UndoAll() {
    if (behaviour_.PostsNavigation && !CanUndo())
        return false;
    return Navigate(0);
}

bool TGameBoardControl::CanRedo() {
    return gameHistory_->Current() < gameHistory_->Count();
}

bool TGameBoardControl::Redo() {
    if (behaviour_.PostsNavigation && !CanRedo())
        return false;
    return Navigate(gameHistory_->Current() + 1);
}

bool TGameBoardControl::RedoAll() {
    if (behaviour_.PostsNavigation && !CanRedo())
        return false;
    return Navigate(gameHistory_->Count());
}

bool TGameBoardControl::CanGotoMove(TPlayer player, int moveNo) {
    return gameHistory_->IndexOfMove(player, moveNo) >= 0;
}

bool TGameBoardControl::GotoMove(TPlayer player, int moveNo) {
    const int i = gameHistory_->IndexOfMove(player, moveNo);
    if (behaviour_.PostsNavigation && i < 0)
        return false;
    // Index i is the position after i records, so this shows the board just before the move in
    // record i. A missing move gives -1, which GotoHistory refuses.
    return Navigate(i);
}

void TGameBoardControl::NewGame() {
    // The order matters: the history takes its initial position from the reset board, and
    // modified_ is cleared last because BoardChange sets it.
    board_->Reset();
    ResetHistory();
    SetBoardMode(gbmPlay);
    modified_ = false;
    // A game already being played stays played, so nothing else would start the computer
    // when it moves first.
    if (!UpdatePlaying(false) && playing_)
        PostSelf(behaviour_.Messages.StartThinking);
}

void TGameBoardControl::ClearBoard() {
    // Setup mode comes first, since BoardChange announces a turn change for changes made in play
    // mode outside a move.
    SetBoardMode(gbmSetup);
    board_->Clear();
    modified_ = false;
}

bool TGameBoardControl::PlayNow() {
    return playing_ && IsComputerTurn() && StopThinking(false);
}
bool TGameBoardControl::CancelThinking() {
    return playing_ && IsComputerTurn() && StopThinking(true);
}

void TGameBoardControl::SetSelection(const TMovementPath& path) {
    if (path == selection_)
        return;
    selection_ = path;
    RedrawSquares(false);
    PostSelf(behaviour_.Messages.SelectionChange);
}

int TGameBoardControl::GetBoardScore() {
    return board_->Evaluate();
}

void TGameBoardControl::SaveToFile(const std::string& fileName, const std::string& title) {
    const bool wasModified = modified_;
    try {
        WriteFileReplacing(fileName, [&](TStream& stream) {
            WriteGameFileHeader(stream, title, behaviour_.GameFileCharWidth);
            // SaveToStream clears modified_ as soon as the data is written, before the file is
            // known to be complete, hence the restore on failure.
            SaveToStream(stream);
        });
    } catch (...) {
        // The game was not saved after all.
        modified_ = wasModified;
        throw;
    }
}

void TGameBoardControl::LoadFromFile(const std::string& fileName, const std::string& title) {
    const std::unique_ptr<TStream> stream = OpenGameFile(fileName, title);
    ReadGameFileHeader(*stream, title, behaviour_.GameFileCharWidth);
    LoadFromStream(*stream);
}

void TGameBoardControl::SaveToStream(TStream& stream) {
    gameHistory_->SaveToStream(stream);
    modified_ = false;
}

// Replaces history and board together. A failed read puts the old game back and passes the
// exception on; play is paused meanwhile and the earlier pause state returns in either case.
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
                    // The backup is taken before the stream is read. It also clears modified_, so
                    // the mark has to be saved at the top of the method.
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
                        // The recursive call reads the backup through the same path. It finds the
                        // control paused and leaves it so; the outer call then restores the
                        // caller's pause state.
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
            // A loaded position with nobody to move cannot be played, so the control switches to
            // setup.
            if (GetTurn() == plNobody)
                SetBoardMode(gbmSetup);
            SetPaused(wasPaused);
        });
}

int TGameBoardControl::GetMoveScore(int index) {
    if (index < 0 || index >= GetMoveCount())
        return 0;
    std::unique_ptr<TGameBoard> after = GetGameBoardClass().Create();
    // The move is tried on a copy, so the shown board and its handlers are not affected. The sign
    // is flipped: a copy that evaluates to 40 gives -40.
    after->CopyAndPlay(*board_, index);
    return -after->Evaluate();
}

bool TGameBoardControl::CommitHistoryRec() {
    if (currentRec_->IsEmpty())
        return false;
    auto record = currentRec_->Create();
    record->Assign(*currentRec_);
    // The copy is made before the clear, and the pending record is empty before the history takes
    // ownership of the copy. Code reacting to the addition thus does not see the same move twice.
    currentRec_->Clear();
    gameHistory_->AddMove(std::move(record));
    return true;
}

void TGameBoardControl::ComputerMoveReady(int index) {
    // The result may arrive after a pause, a mode change or a change of turn, and is then dropped
    // without an error.
    if (paused_ || boardMode_ != gbmPlay || !IsComputerTurn())
        return;
    DoComputerMove(index);
    if (!MakeMove(index))
        DoComputerError();
}

bool TGameBoardControl::MakeMove(int index) {
    if (index < 0 || index >= GetMoveCount())
        return false;
    return PlayInMoveBracket([&] { return board_->MakeMove(index); });
}

bool TGameBoardControl::PlayInMoveBracket(const std::function<bool()>& play) {
    bool result = false;
    BeginMove();
    // EndMove runs even if the move throws, so inMove_ cannot stay set and block navigation.
    WithFinally([&] { result = play(); }, [this] { EndMove(); });
    return result;
}

void TGameBoardControl::BeginMove() {
    // Set before anything else, because BoardChange treats changes outside a move as a new
    // position and would clear the pending record.
    inMove_ = true;
    RedrawSquares(false);
    DoMoveBegin();
}

void TGameBoardControl::EndMove() {
    inMove_ = false;
    RedrawSquares(false);
    if (HandleAllocated())
        repaint();
    // Still holds something only if BoardTurnChange has not committed it, as when the same player
    // must go on. The time is read before the commit, because HistoryChange resets the clock.
    if (!currentRec_->IsEmpty()) {
        currentRec_->Position.Clear();
        board_->SaveToStream(currentRec_->Position);
        currentRec_->Time = GetElapsedTime();
        // With full moves only, the part stays in currentRec_ and the next MovePath appends to it;
        // otherwise each part becomes a record of its own with TurnEnded unset.
        if (recordFullMovesOnly_)
            PostSelf(behaviour_.Messages.HistoryChange);
        else
            CommitHistoryRec();
    }
    DoMoveEnd();
    if (autoPaused_)
        SetPaused(false);
    else
        UpdatePlaying(false);
    // Checked after the playing state has been updated, so handlers of either message find it
    // current. StartThinking is posted after human moves too; CanStartThinking sorts out whose
    // turn it is.
    if (IsGameOver()) {
        gameHistory_->SetFinished(true);
        PostSelf(behaviour_.Messages.GameEnded);
    } else {
        PostSelf(behaviour_.Messages.StartThinking);
    }
}

void TGameBoardControl::BoardChange(TGameBoard*) {
    // Thinking is cancelled first, as any result would belong to the old position.
    StopThinking(true);
    modified_ = true;
    // A change outside a move, such as setup, loading or navigation, makes the selection, the
    // pending part and the running time meaningless.
    if (!inMove_) {
        ClearSelection();
        currentRec_->Clear();
        RestartClock(true, false);
    }
    RedrawSquares(false);
    PostSelf(behaviour_.Messages.BoardChange);
    // Inside a move BoardTurnChange reports the turn, so it is announced here only for other
    // changes.
    if (boardMode_ == gbmPlay && !inMove_)
        PostSelf(behaviour_.Messages.TurnChange);
}

void TGameBoardControl::BoardTurnChange(TGameBoard*) {
    // Completes the record while the move is still in progress. The position saved is the one
    // after the move, which GotoHistory later loads, and the commit empties currentRec_ so that
    // EndMove does not add it again.
    if (playing_ && inMove_) {
        currentRec_->Position.Clear();
        board_->SaveToStream(currentRec_->Position);
        currentRec_->Time = GetElapsedTime();
        currentRec_->TurnEnded = true;
        CommitHistoryRec();
        ClearSelection();
    }
    PostSelf(behaviour_.Messages.TurnChange);
}

void TGameBoardControl::HistoryChange(TGameHistory*) {
    // Each history change starts a fresh stretch, so the next record holds just its own time and
    // GetTurnTime can add up the parts without counting any twice.
    RestartClock(true, false);
    PostSelf(behaviour_.Messages.HistoryChange);
}
