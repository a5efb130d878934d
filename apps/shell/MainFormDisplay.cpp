// What the main window shows of the game on the board, fed by the board's events: caption,
// state text, history, clocks, thinking picture, turn picture and panels by board mode; and
// the game's end with its log.
#include "apps/shell/MainFormBase.h"

#include <exception>

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "apps/dialogs/GameFinishDialog.h"
#include "apps/shell/DisplayTexts.h"
#include "apps/shell/FormatTime.h"
#include "apps/shell/GameLog.h"
#include "apps/shell/GameRecord.h"
#include "apps/shell/ImageCells.h"

// ---- The board's events ------------------------------------------------------------------

void TMainFormBase::BindGameEvents() {
    game_->OnBoardModeChange = Handler(&TMainFormBase::GameBoardModeChange);
    game_->OnGameEnded = Handler(&TMainFormBase::GameEndedHandler);
    game_->OnHistoryChange = Handler(&TMainFormBase::GameHistoryChange);
    game_->OnPlayingStateChange = Handler(&TMainFormBase::GamePlayingStateChange);
    game_->OnSelectionChange = Handler(&TMainFormBase::GameSelectionChange);
    game_->OnThinkEnd = Handler(&TMainFormBase::GameThinkEnd);
    game_->OnTurnChange = Handler(&TMainFormBase::GameTurnChange);
    // Called last, so an event that the program assigns there replaces the handler set above.
    BindProgramEvents();
}

// The versions without parameters fetch the values from the board and pass them to the overloads
// further down, which take what they show of the game from their arguments.
void TMainFormBase::UpdateCaption() {
    UpdateCaption(game_->BoardMode() == gbmSetup, game_->ComputerPlayer(), game_->SearchDepth());
}

void TMainFormBase::UpdateStateText() {
    UpdateStateText(game_->IsGameOver(), game_->GetWinner(), game_->GetTurn());
}

void TMainFormBase::UpdateHistory() {
    UpdateHistory(*source_);
}

void TMainFormBase::GameBoardModeChange() {
    UpdateCaption();
    ArrangeForBoardMode(game_->BoardMode() == gbmSetup, game_->GetTurn());
}

void TMainFormBase::GameHistoryChange() {
    UpdateHistory();
}

void TMainFormBase::GamePlayingStateChange() {
    // The timer runs only while the game is being played, so the clocks on screen stand still
    // during a pause.
    if (game_->Playing())
        timer_->start();
    else
        timer_->stop();
}

void TMainFormBase::GameSelectionChange() {
    // The state text is restored only when the suggestion commands have just been hidden, because
    // showing them had cleared it.
    if (ShowSuggestionCommands(game_->SelectionIsMove()))
        UpdateStateText();
}

void TMainFormBase::GameThinkEnd() {
    thinkIcon_->hide();
}

void TMainFormBase::GameTurnChange() {
    // Set here so that the new turn's time appears at once instead of at the next timer tick.
    elapsedTime_->setText(QString::fromStdString(FormatTime(game_->GetTurnTime(), false)));
    timePanel_->setVisible(!game_->IsGameOver());
    if (!timePanel_->isHidden())
        timePanel_->repaint();
    UpdateStateText();
    UpdateTurnIcon(game_->GetTurn());
}

void TMainFormBase::TimerTick() {
    TimerTimer(*source_, game_->Thinking());
}

void TMainFormBase::GameEndedHandler() {
    GameEnded(*source_, game_->ComputerPlayer());
}

// ---- The display from given values -------------------------------------------------------

void TMainFormBase::UpdateCaption(bool setupMode, int computerPlayer, int searchDepth) {
    setWindowTitle(QString::fromStdString(
        CaptionText(profile_.Texts, profile_.Title, setupMode, computerPlayer, searchDepth)));
}

void TMainFormBase::UpdateStateText(bool gameOver, TPlayer winner, TPlayer turn) {
    state_->setText(QString::fromStdString(StateText(profile_.Texts, gameOver, winner, turn)));
    stateInfo_->repaint();
}

void TMainFormBase::UpdateHistory(IHistorySource& game) {
    historyList_->Update(game, profile_.Texts, showTimes_->isChecked());
    // The first clock belongs to whoever moved first, not to a fixed colour. If that was plSecond,
    // time1_ shows plSecond and time2_ shows plFirst.
    const TPlayer first = FirstMoverOf(game);
    time1_->setText(QString::fromStdString(FormatTime(game.GetPlayerTime(first), true)));
    time2_->setText(QString::fromStdString(FormatTime(game.GetPlayerTime(Opponent(first)), true)));
}

void TMainFormBase::TimerTimer(IHistorySource& game, bool thinking) {
    elapsedTime_->setText(QString::fromStdString(FormatTime(game.GetTurnTime(), false)));
    if (thinking) {
        // The counter just grows by one per tick; ThinkFrameIndex turns it into a picture number
        // when the icon is painted. The icon stays visible until GameThinkEnd hides it.
        ++thinkFrame_;
        thinkIcon_->show();
        thinkIcon_->update();
    }
    timePanel_->repaint();
    // Between history updates only the running player's total changes.
    const TPlayer turn = game.GetTurn();
    // The same rule as in UpdateHistory, so a player's running total always lands in that player's
    // own label.
    QLabel* total = turn == FirstMoverOf(game) ? time1_ : time2_;
    total->setText(QString::fromStdString(FormatTime(game.GetPlayerTime(turn), true)));
    historyTime_->repaint();
}

void TMainFormBase::ThinkIconPaint() {
    const QPixmap frame =
        CellOf(thinkIcons_, ThinkFrameIndex(thinkFrame_, static_cast<int>(thinkIcons_.size())));
    // With no picture for this frame the icon is left blank.
    if (frame.isNull())
        return;
    // Painting on a widget is only allowed during its paint event, so this must be called from
    // there. The frame is centred: 16 pixels wide in a 24-pixel icon, it starts at 4.
    QPainter painter(thinkIcon_);
    painter.drawPixmap((thinkIcon_->width() - frame.width()) / 2,
                       (thinkIcon_->height() - frame.height()) / 2, frame);
}

void TMainFormBase::UpdateTurnIcon(TPlayer turn) {
    turnIcon_->setPixmap(CellOf(pieceImages_, profile_.TurnIconImages[turn == plFirst ? 0 : 1]));
}

void TMainFormBase::ArrangeForBoardMode(bool setupMode, TPlayer turn) {
    // Leaving setup does not bring back the time panel or the state text; GameTurnChange does
    // that.
    if (!setupMode) {
        setupCommands_->hide();
        historyPanel_->setVisible(showHistory_);
        boardSetupBar_->hide();
    } else {
        // The buttons start from the side now to move, so applying without touching them keeps the
        // turn.
        btnWhiteTurn_->setChecked(turn == plFirst);
        btnBlackTurn_->setChecked(turn != plFirst);
        timePanel_->hide();
        btnRevertChanges_->setVisible(setupBackup_ != nullptr);
        state_->clear();
        boardSetupBar_->show();
        historyPanel_->hide();
        setupCommands_->show();
    }
    // Shown panels stand first in the state line, after the left spacer (the line's layout
    // keeps them in that order).
    FitToContents();
}

// Returns true only when the commands were visible and have now been hidden, which tells the
// caller to write the state text again. Showing them, or finding them already hidden, gives false.
bool TMainFormBase::ShowSuggestionCommands(bool selectionIsMove) {
    if (selectionIsMove) {
        state_->clear();
        suggestionCommands_->show();
        return false;
    }
    if (suggestionCommands_->isHidden())
        return false;
    suggestionCommands_->hide();
    return true;
}

// ---- The game's end and its log ----------------------------------------------------------

QString TMainFormBase::WriteGameLog(const std::string& record) {
    return QString::fromStdString(AppendGameLogWithFallback(
        LogProgramPath.toStdString(), LogFallbackFolder.toStdString(), record));
}

void TMainFormBase::GameEnded(IGameRecordSource& game, uint8_t computerPlayer) {
    // The steps are handed over as functions that refer to this call's parameters, so RunGameEnded
    // must use them before it returns. An error goes to the application's handler, and a new game
    // starts through the action, just as when the user picks it.
    RunGameEnded({
        [&] { WriteGameLog(GameRecordText(profile_.RecordHeader(game), game)); },
        [](std::exception_ptr error) { Application().HandleException(error); },
        [&] { return TGameFinishDialog::Execute(game.GetWinner(), computerPlayer); },
        [this] { newGame_->Execute(); },
    });
}
