// The main window's commands: binding each action to its handler and update rule, and the
// handlers, those of the window itself first, then those that drive the board.
#include "apps/shell/MainFormBase.h"

#include <stdexcept>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "apps/dialogs/AboutDialog.h"
#include "apps/dialogs/MemoryOptionsDialog.h"
#include "apps/dialogs/SearchDepthDialog.h"
#include "apps/shell/GameRecord.h"
#include "platform/core/Finally.h"
#include "platform/gui/FileDialogs.h"

// ---- Binding and the update rules --------------------------------------------------------

TAction* TMainFormBase::Action(const QString& name) const {
    return actionList_->Find(name);
}

// A name that is not in the action list throws here, so a mismatch between the binding code and
// the list shows up while the commands are being bound, not when a user picks one. Callers get a
// reference and need no null check.
TAction& TMainFormBase::BoundAction(const char* name) const {
    TAction* action = Action(QString::fromLatin1(name));
    if (!action)
        throw std::logic_error(std::string("No action ") + name + " in the window's table");
    return *action;
}

void TMainFormBase::BindCommand(const char* name, std::function<void()> execute,
                                std::function<void(TAction&)> update) {
    TAction& action = BoundAction(name);
    action.OnExecute = std::move(execute);
    // Without an update rule OnUpdate is left as it is, so the action's enabled and ticked states
    // are not touched by the binding.
    if (update)
        action.OnUpdate = std::move(update);
}

// The condition is stored, not evaluated: it runs again at each update, so it has to read the
// current state of the board or window. Whatever it captures must live as long as the action.
std::function<void(TAction&)> TMainFormBase::EnabledWhen(std::function<bool()> enabled) {
    return [enabled = std::move(enabled)](TAction& action) { action.setEnabled(enabled()); };
}

// The ticked counterpart of EnabledWhen. Several actions whose conditions compare one setting with
// different values behave like a radio group, because at most one of the comparisons can hold.
std::function<void(TAction&)> TMainFormBase::TickedWhen(std::function<bool()> ticked) {
    return [ticked = std::move(ticked)](TAction& action) { action.setChecked(ticked()); };
}

void TMainFormBase::UpdateActions() {
    actionList_->UpdateAll();
}

void TMainFormBase::ApplicationEventsIdle() {
    // Each button follows the enabled state of its action rather than asking the board, so the
    // update rules for pausing and resuming also decide which of the two buttons is seen.
    btnPause_->setVisible(pause_->isEnabled());
    btnResume_->setVisible(resume_->isEnabled());
    IdleExtras();
}

// ---- Commands of the window itself -------------------------------------------------------

void TMainFormBase::BindWindowCommands() {
    // No update rule is needed, because the tick on the action is itself the setting that the
    // handler flips. HistoryShowTimes works the same way.
    BindCommand("ControlEnableSounds", [this] { ControlEnableSoundsExecute(); });
    BindCommand(
        "HistoryShow", [this] { HistoryShowExecute(); },
        [this](TAction& action) { HistoryShowUpdate(action); });
    BindCommand("HistoryShowTimes", [this] { HistoryShowTimesExecute(); });
    BindCommand(
        "ViewToolbar", [this] { ViewToolbarExecute(); },
        [this](TAction& action) { ViewToolbarUpdate(action); });
    BindCommand("HelpRules", [this] { HelpRulesExecute(); });
    BindCommand("HelpHomePage", [this] { HelpHomePageExecute(); });
    BindCommand("GameExit", [this] { GameExitExecute(); });
}

// The move sounds read the tick.
void TMainFormBase::ControlEnableSoundsExecute() {
    enableSounds_->setChecked(!enableSounds_->isChecked());
}

void TMainFormBase::HistoryShowExecute() {
    // The flag holds the user's choice apart from the panel's real visibility. Board setup hides
    // the panel, and ArrangeForBoardMode later uses this flag to decide whether it comes back.
    showHistory_ = !showHistory_;
    historyPanel_->setVisible(showHistory_);
    // Running the rule now makes the tick match at once instead of at the next general update.
    historyShow_->Update();
    FitToContents();
}

void TMainFormBase::HistoryShowUpdate(TAction& action) {
    action.setChecked(showHistory_);
    // The command is off while the setup bar is shown, since its handler would otherwise bring up
    // the history panel in the middle of a setup.
    action.setEnabled(boardSetupBar_->isHidden());
}

void TMainFormBase::HistoryShowTimesExecute() {
    // The tick has to change first: UpdateHistory reads it to decide whether the list shows times.
    showTimes_->setChecked(!showTimes_->isChecked());
    UpdateHistory();
}

void TMainFormBase::ViewToolbarExecute() {
    // isHidden() reports the toolbar's own state even when the window is not on screen, where
    // isVisible() would be false in any case. A hidden toolbar gives true and is shown; a shown
    // one gives false and is hidden.
    toolbar_->setVisible(toolbar_->isHidden());
    viewToolbar_->Update();
    FitToContents();
}

void TMainFormBase::ViewToolbarUpdate(TAction& action) {
    action.setChecked(!toolbar_->isHidden());
}

void TMainFormBase::HelpRulesExecute() {
    OpenAddress(QString::fromLatin1(profile_.RulesAddress));
}

void TMainFormBase::HelpHomePageExecute() {
    OpenAddress(QString::fromLatin1(profile_.HomePageAddress));
}

void TMainFormBase::GameExitExecute() {
    // Closing goes through the window's close event, which can still refuse it, so the window may
    // stay open after this call.
    close();
}

// ---- Commands that drive the board -------------------------------------------------------

void TMainFormBase::BindBoardCommands() {
    BindCommand("GameNew", [this] { GameNewExecute(); });
    BindCommand("GameOpen", [this] { GameOpenExecute(); });
    BindCommand("GameSave", [this] { GameSaveExecute(); });
    BindCommand(
        "GameSetupBoard", [this] { GameSetupBoardExecute(); },
        [this](TAction& action) { GameSetupBoardUpdate(action); });
    BindCommand("GameMemoryOptions", [this] { GameMemoryOptionsExecute(); });
    BindCommand(
        "ControlPause", [this] { ControlPauseExecute(); },
        [this](TAction& action) { ControlPauseUpdate(action); });
    BindCommand(
        "ControlResume", [this] { ControlResumeExecute(); },
        [this](TAction& action) { ControlResumeUpdate(action); });
    BindCommand(
        "ComputerSuggest", [this] { ComputerSuggestExecute(); },
        [this](TAction& action) { ComputerSuggestUpdate(action); });
    BindCommand(
        "ComputerPlayNow", [this] { ComputerPlayNowExecute(); },
        [this](TAction& action) { ComputerPlayNowUpdate(action); });
    // The lambdas copy the value out of each pair, so they do not depend on this local table after
    // binding. When ComputerPlayer() returns 2, for example, only ComputerPlaysBlack is ticked.
    const std::pair<const char*, int> players[] = {{"ComputerPlaysNone", 0},
                                                   {"ComputerPlaysWhite", 1},
                                                   {"ComputerPlaysBlack", 2},
                                                   {"ComputerPlaysBoth", 3}};
    for (auto [name, player] : players)
        BindCommand(
            name, [this, player] { ComputerPlaysExecute(player); },
            TickedWhen([this, player] { return game_->ComputerPlayer() == player; }));
    // The three depths come from the profile at binding time. They should differ from one another:
    // two levels with the same depth would both be ticked.
    const std::pair<const char*, int> levels[] = {
        {"LevelEasy", profile_.Texts.EasyDepth},
        {"LevelMedium", profile_.Texts.MediumDepth},
        {"LevelDifficult", profile_.Texts.DifficultDepth}};
    for (auto [name, depth] : levels)
        BindCommand(
            name, [this, depth] { LevelExecute(depth); },
            TickedWhen([this, depth] { return game_->SearchDepth() == depth; }));
    BindCommand(
        "LevelCustom", [this] { LevelCustomExecute(); }, TickedWhen([this] {
            // Ticked when the depth matches none of the three presets. If those were 3, 5 and 7, a
            // depth of 6 would tick this entry, while entering 5 in the dialog would tick
            // LevelMedium instead.
            const int depth = game_->SearchDepth();
            const TProgramTexts& texts = profile_.Texts;
            return depth != texts.EasyDepth && depth != texts.MediumDepth &&
                   depth != texts.DifficultDepth;
        }));
    BindCommand(
        "HistoryFirst", [this] { HistoryFirstExecute(); },
        EnabledWhen([this] { return game_->CanUndo(); }));
    BindCommand(
        "HistoryBackward", [this] { HistoryBackwardExecute(); },
        EnabledWhen([this] { return game_->CanUndo(); }));
    BindCommand(
        "HistoryFoward", [this] { HistoryFowardExecute(); },
        EnabledWhen([this] { return game_->CanRedo(); }));
    BindCommand(
        "HistoryLast", [this] { HistoryLastExecute(); },
        EnabledWhen([this] { return game_->CanRedo(); }));
    const std::pair<const char*, TPlayer> moveHere[] = {{"HistoryMoveToBlack", plSecond},
                                                        {"HistoryMoveToWhite", plFirst}};
    for (auto [name, player] : moveHere)
        BindCommand(
            name, [this, player] { HistoryMoveToExecute(player); }, EnabledWhen([this, player] {
                // Rows count from 0 and moves from 1, so row 4 asks about move 5. With no row
                // selected the number is 0, and CanGotoMove is left to judge it.
                return game_->CanGotoMove(player, SelectedHistoryRow() + 1);
            }));
    BindCommand(
        "HistoryCopy", [this] { HistoryCopyExecute(); },
        [this](TAction& action) { HistoryCopyUpdate(action); });
    const std::pair<const char*, int> sizes[] = {{"BoardSizeSmall", profile_.SquareSizes[0]},
                                                 {"BoardSizeMedium", profile_.SquareSizes[1]},
                                                 {"BoardSizeLarge", profile_.SquareSizes[2]}};
    for (auto [name, size] : sizes)
        BindCommand(
            name, [this, size] { BoardSizeExecute(size); },
            TickedWhen([this, size] { return game_->SquareSize() == size; }));
    const std::pair<const char*, int> angles[] = {
        {"Rotate000", 0}, {"Rotate090", 90}, {"Rotate180", 180}, {"Rotate270", 270}};
    for (auto [name, angle] : angles)
        BindCommand(
            name, [this, angle] { RotateExecute(angle); },
            TickedWhen([this, angle] { return game_->BoardAngle() == angle; }));
    // The angle is read when the command runs, not when it is bound. Nothing is wrapped here: a
    // turn from 270 passes 360 and one back from 0 passes -90, while the ticks above compare with
    // exactly 0, 90, 180 and 270.
    BindCommand("RotateClockwise", [this] { RotateExecute(game_->BoardAngle() + 90); });
    BindCommand("RotateConterClockwise", [this] { RotateExecute(game_->BoardAngle() - 90); });
    BindCommand(
        "ViewSelectablePositions", [this] { ViewSelectablePositionsExecute(); },
        TickedWhen([this] { return game_->MarkSelectableSquares(); }));
    BindCommand("ViewFullScreen", [this] { ViewFullScreenExecute(); });
    BindCommand("HelpAbout", [this] { HelpAboutExecute(); });

    connect(btnPlaySelection_, &QPushButton::clicked, this, &TMainFormBase::btnPlaySelectionClick);
    connect(btnClearSelection_, &QPushButton::clicked, this,
            &TMainFormBase::btnClearSelectionClick);
    connect(btnApplyChanges_, &QPushButton::clicked, this, &TMainFormBase::btnApplyChangesClick);
    connect(btnRevertChanges_, &QPushButton::clicked, this, &TMainFormBase::btnRevertChangesClick);
    // This button is looked up by its object name, so renaming it where it is created would break
    // the connection.
    connect(findChild<QToolButton*>(QStringLiteral("btnClearBoard")), &QToolButton::clicked, this,
            &TMainFormBase::btnClearBoardClick);
}

// Gives the zero-based row, or -1 when nothing is selected, so that adding 1 yields a move number,
// with 0 standing for no selection. selectedRows() counts only rows selected across all their
// columns.
int TMainFormBase::SelectedHistoryRow() const {
    const QModelIndexList selected = history_->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TMainFormBase::GameNewExecute() {
    // A running suggestion is ended before the question about saving, so it stays ended even if
    // the user then backs out and keeps the current game.
    game_->EndSuggestion();
    if (QuerySaveGame())
        game_->NewGame();
}

// The game is paused while a file dialog is open, and runs on whatever the dialog did.
void TMainFormBase::WithFileDialog(QFileDialog& dialog,
                                   const std::function<void(const std::string&)>& use) {
    // Only a game that is running gets paused, and the flag records that. A game the user had
    // already paused leaves the flag alone and so remains paused after the dialog.
    if (game_->Playing()) {
        dialogPaused_ = true;
        game_->SetPaused(true);
    }
    auto resume = [this] {
        if (dialogPaused_) {
            // The flag is cleared before the game runs on, so anything that reacts to the change
            // no longer sees a pause made by a dialog.
            dialogPaused_ = false;
            game_->SetPaused(false);
        }
    };
    WithFinally(
        [&] {
            // The folder is shared by the dialogs, but the last chosen name is kept per dialog.
            // The first use of a dialog creates an empty name for it.
            PrepareFileDialog(dialog, gameFolder_, chosenNames_[&dialog]);
            QString fileName;
            const bool chosen = RunFileDialog(dialog, fileName);
            // A completion list still open when the dialog was accepted would stay on screen; its
            // owner is not always the dialog, and no other popup is open once a modal dialog ends.
            for (QWidget* popup : QApplication::topLevelWidgets())
                if (popup->windowType() == Qt::Popup && popup->isVisible())
                    popup->hide();
            // Nothing activates the window again once a modal dialog is gone.
            activateWindow();
            if (chosen) {
                const QFileInfo file(fileName);
                // The name is remembered before the file is used and the folder only afterwards.
                // If loading or saving throws, the next dialog still starts in the old folder.
                chosenNames_[&dialog] = file.fileName();
                // encodeName() converts the name to the 8-bit encoding the system uses for file
                // names, which matters for names with characters outside ASCII.
                use(QFile::encodeName(fileName).toStdString());
                gameFolder_ = file.absolutePath();
            }
        },
        [&] { resume(); });
}

void TMainFormBase::GameOpenExecute() {
    game_->EndSuggestion();
    // The profile decides which comes first. With the query first, a user who backs out stays in
    // full screen; otherwise full screen has already been left by the time the question appears.
    // Either way, backing out means no file dialog.
    if (profile_.SaveQueryBeforeFullScreen) {
        if (!QuerySaveGame())
            return;
        SetFullScreen(false);
    } else {
        SetFullScreen(false);
        if (!QuerySaveGame())
            return;
    }
    WithFileDialog(*openDialog_, [this](const std::string& fileName) {
        game_->LoadFromFile(fileName, Application().Title().toStdString());
    });
}

void TMainFormBase::GameSaveExecute() {
    SetFullScreen(false);
    WithFileDialog(*saveDialog_, [this](const std::string& fileName) {
        game_->SaveToFile(fileName, Application().Title().toStdString());
    });
}

void TMainFormBase::GameSetupBoardExecute() {
    // The snapshot must be taken before the switch to setup mode: it has to hold the game as
    // played, and ArrangeForBoardMode offers the revert button only if a backup exists. An earlier
    // stream is emptied and used again.
    if (setupBackup_)
        setupBackup_->Clear();
    else
        setupBackup_ = std::make_unique<TMemoryStream>();
    game_->SaveToStream(*setupBackup_);
    // Saving leaves the position at the end; going back to 0 lets btnRevertChangesClick read the
    // snapshot from its start.
    setupBackup_->SetPosition(0);
    game_->SetBoardMode(gbmSetup);
}

void TMainFormBase::GameSetupBoardUpdate(TAction& action) {
    action.setEnabled(game_->BoardMode() == gbmPlay);
}

void TMainFormBase::GameMemoryOptionsExecute() {
    // The dialog works in whole megabytes of 1048576 bytes and the division drops the rest: a
    // limit of 1572864 bytes appears as 1, and accepting that sets 1048576. On the way back the
    // product is a 32-bit number, so it holds at most 4095 MB.
    int mb = static_cast<int>(game_->MaxMemory() / 1048576u);
    if (TMemoryOptionsDialog::Execute(mb))
        game_->SetMaxMemory(static_cast<uint32_t>(mb) * 1048576u);
}

void TMainFormBase::ControlPauseExecute() {
    game_->SetPaused(true);
}

void TMainFormBase::ControlPauseUpdate(TAction& action) {
    action.setEnabled(game_->Playing());
}

void TMainFormBase::ControlResumeExecute() {
    game_->SetPaused(false);
}

void TMainFormBase::ControlResumeUpdate(TAction& action) {
    // Being paused is not enough: a finished game and a board being set up must not be set running
    // by this command.
    action.setEnabled(game_->BoardMode() == gbmPlay && game_->Paused() && !game_->IsGameOver());
}

void TMainFormBase::ComputerSuggestExecute() {
    // The window goes on answering while the board searches; a close, Esc or a new game
    // ends the suggestion, and then nothing is selected.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The move index goes straight into the selection, and the selection event then brings up the
    // suggestion commands. Override cursors are stacked, so the wait cursor must be taken off
    // exactly once, also when the search fails.
    WithFinally([&] { game_->SelectMoveIndex(game_->SuggestMove(profile_.SuggestDepth)); },
                [this] { QGuiApplication::restoreOverrideCursor(); });
}

void TMainFormBase::ComputerSuggestUpdate(TAction& action) {
    // The last condition keeps a second request from starting inside the first, which is possible
    // because the window still answers during the search.
    action.setEnabled(game_->Playing() && !game_->IsComputerTurn() && !game_->Suggesting());
}

void TMainFormBase::ComputerPlayNowExecute() {
    game_->PlayNow();
}

void TMainFormBase::ComputerPlayNowUpdate(TAction& action) {
    action.setEnabled(game_->Thinking());
}

void TMainFormBase::ComputerPlaysExecute(int computerPlayer) {
    game_->SetComputerPlayer(static_cast<uint8_t>(computerPlayer));
    // The caption is built from the computer's side and the search depth, so it is rebuilt after a
    // change to either; the level handlers do the same.
    UpdateCaption();
}

void TMainFormBase::LevelExecute(int searchDepth) {
    game_->SetSearchDepth(searchDepth);
    UpdateCaption();
}

void TMainFormBase::LevelCustomExecute() {
    int depth = game_->SearchDepth();
    // The dialog starts from the current depth; if it is cancelled, neither the board nor the
    // caption changes.
    if (!TSearchDepthDialog::Execute(depth))
        return;
    game_->SetSearchDepth(depth);
    UpdateCaption();
}

void TMainFormBase::HistoryFirstExecute() {
    game_->UndoAll();
}
void TMainFormBase::HistoryBackwardExecute() {
    game_->Undo();
}
void TMainFormBase::HistoryFowardExecute() {
    game_->Redo();
}
void TMainFormBase::HistoryLastExecute() {
    game_->RedoAll();
}

void TMainFormBase::HistoryMoveToExecute(TPlayer player) {
    game_->GotoMove(player, SelectedHistoryRow() + 1);
}

void TMainFormBase::HistoryCopyExecute() {
    CopyGameRecord(*source_);
}

void TMainFormBase::HistoryCopyUpdate(TAction& action) {
    action.setEnabled(historyList_->rowCount() > 0);
}

// Takes any record source, not just the board. The text is made just as for the log in GameEnded,
// so a copied game and a logged one have the same form.
void TMainFormBase::CopyGameRecord(IGameRecordSource& game) {
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(GameRecordText(profile_.RecordHeader(game), game)));
}

void TMainFormBase::BoardSizeExecute(int squareSize) {
    game_->SetSquareSize(squareSize);
}

void TMainFormBase::RotateExecute(int angle) {
    game_->SetBoardAngle(angle);
}

void TMainFormBase::ViewSelectablePositionsExecute() {
    game_->SetMarkSelectableSquares(!game_->MarkSelectableSquares());
}

void TMainFormBase::ViewFullScreenExecute() {
    SetFullScreen(true);
}

void TMainFormBase::HelpAboutExecute() {
    TAboutDialog::Execute();
}

void TMainFormBase::btnPlaySelectionClick() {
    game_->PlaySelection();
}
void TMainFormBase::btnClearSelectionClick() {
    game_->ClearSelection();
}

void TMainFormBase::btnApplyChangesClick() {
    setupBackup_.reset();
    // The chosen side is set while the board is still in setup mode, so play starts with the right
    // player to move. The backup goes first, as there is nothing left to revert to.
    game_->SetTurn(btnBlackTurn_->isChecked() ? plSecond : plFirst);
    game_->SetBoardMode(gbmPlay);
}

void TMainFormBase::btnRevertChangesClick() {
    // The snapshot was taken in play mode, so the board returns to that mode before loading it.
    // Without a backup this only leaves setup mode.
    game_->SetBoardMode(gbmPlay);
    if (setupBackup_)
        game_->LoadFromStream(*setupBackup_);
    setupBackup_.reset();
}

void TMainFormBase::btnClearBoardClick() {
    game_->ClearBoard();
    // Both buttons are set explicitly. The choice reaches the board only when the changes are
    // applied, where btnBlackTurn_ alone is read.
    btnBlackTurn_->setChecked(true);
    btnWhiteTurn_->setChecked(false);
}

void TMainFormBase::GamePositionClick(int pos, bool& handled) {
    // Outside board setup, handled keeps the value the caller gave it, so the click is not claimed
    // here.
    if (fullScreen_ || game_->BoardMode() != gbmSetup)
        return;
    handled = true;
    // The first piece button that is down; none empties the square.
    uint8_t piece = 0;
    for (size_t i = 0; i < pieceButtons_.size(); ++i)
        if (pieceButtons_[i]->isChecked()) {
            // Buttons and profile entries are matched by index, so both lists must keep the same
            // order and the profile needs an entry for each button.
            piece = profile_.SetupBar.pieces[i].value;
            break;
        }
    // Clicking a square that already holds the chosen piece empties it. With piece 3 chosen, a
    // square holding 3 becomes 0 and one holding 1 becomes 3.
    game_->SetPiece(pos, game_->GetPiece(pos) == piece ? 0 : piece);
}
