// test-kind: gui
#include <gtest/gtest.h>

#include <QBrush>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <vector>

#include "apps/flipstone/MainForm.h"
#include "platform/gui/Application.h"
#include "tests/shell/support/gui/WindowTesting.h"

namespace {

// A history as the window reads it: records in playing order from the first mover, of
// which the first `current` are in effect.
struct FakeHistory : IHistorySource {
    // plSecond is Black, who begins unless a test changes this.
    TPlayer initialTurn = plSecond;
    std::vector<std::string> moves;
    // Must stay between 0 and moves.size(). Records from this index on are moves taken back.
    int current = 0;
    bool over = false;

    // Sides alternate without exception, so the parity of the index is enough: with Black
    // beginning, record 0 is Black's and record 1 White's.
    TPlayer MoverOf(int record) const {
        return record % 2 == 0 ? initialTurn : Opponent(initialTurn);
    }
    // moveNo counts from 1 for each side. With F5 D6 C3, Black's move 2 is record 2, and White's
    // move 2 doesn't exist and gives -1.
    int IndexOf(TPlayer player, int moveNo) const {
        int seen = 0;
        // seen goes up only for the player's own records, because && skips the increment for the
        // other side.
        for (int r = 0; r < static_cast<int>(moves.size()); ++r)
            if (MoverOf(r) == player && ++seen == moveNo)
                return r;
        return -1;
    }
    bool IsGameOver() override { return over; }
    TPlayer GetWinner() override { return plNobody; }
    uint32_t GetPieceCount(TPlayer) override { return 2; }
    TPlayer GetInitialTurn() override { return initialTurn; }
    // Rounded up so that an unanswered move still gets a row: 3 records make 2. Moves taken back
    // count as well.
    int GetHistoryMoveCount() override { return (static_cast<int>(moves.size()) + 1) / 2; }
    std::string GetMoveText(TPlayer player, int moveNo) override {
        const int r = IndexOf(player, moveNo);
        return r < 0 ? std::string() : moves[r];
    }
    uint32_t GetMoveTime(TPlayer player, int moveNo) override {
        // Record 0 took 1 second, record 1 took 2 and so on, which gives every cell its own time.
        // A missing move has index -1 and so time 0.
        return static_cast<uint32_t>(IndexOf(player, moveNo) + 1) * 1000u;
    }
    // With 2 records in effect the current move is number 2, even if nothing has been played in it
    // yet.
    int GetMoveNumber() override { return current / 2 + 1; }
    // The number of the player's next move: one more than the moves in effect. With 2 of 4 records
    // in effect it is 2 for both sides, so each side's move 2 counts as taken back.
    int GetPlayerMoveNumber(TPlayer player) override {
        int next = 1;
        for (int r = 0; r < current; ++r)
            next += MoverOf(r) == player;
        return next;
    }
    // In milliseconds, 61000 shows as 0:01:01 for White and 3723000 as 1:02:03 for Black. The
    // totals differ so that swapped columns are noticed.
    uint32_t GetPlayerTime(TPlayer player) override { return player == plFirst ? 61000 : 3723000; }
    TPlayer GetTurn() override { return MoverOf(current); }
    uint32_t GetTurnTime() override { return 7000; }
};

struct Window {
    TMainForm form;
    // Must stay below form, since members are initialised in the order they are declared and this
    // one searches the form.
    QTreeView* list = form.findChild<QTreeView*>("History");

    // Each row as "number|cell 1|cell 2".
    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < list->model()->rowCount(); ++i)
            rows << RowTexts(*list, i).join("|");
        return rows;
    }
    QModelIndex Cell(int row, int column) const { return list->model()->index(row, column); }
    // Grey means the palette's colour for disabled text, so the check follows the style in use. A
    // cell without a brush of its own yields the default black.
    bool Grey(int row, int column) const {
        return qvariant_cast<QBrush>(Cell(row, column).data(Qt::ForegroundRole)).color() ==
               list->palette().color(QPalette::Disabled, QPalette::Text);
    }
    // The name must belong to an existing label, as findChild returns null for an unknown one.
    QString Label(const char* name) const { return form.findChild<QLabel*>(name)->text(); }
};

} // namespace

TEST(MainFormDisplay, HistoryRowsWithTimesAndAMoveInProgress) {
    Window w;
    FakeHistory game;
    game.moves = {"F5", "D6", "C3"};
    game.current = 3;
    w.form.UpdateHistory(game);
    // The second row ends in a bar because White has not answered C3.
    EXPECT_EQ(w.Rows(), (QStringList{"1|F5  (00:01)|D6  (00:02)", "2|C3  (00:03)|"}));
    EXPECT_EQ(w.Label("Time1"), "1:02:03");
    EXPECT_EQ(w.Label("Time2"), "0:01:01");
    EXPECT_FALSE(qvariant_cast<QFont>(w.Cell(0, 1).data(Qt::FontRole)).bold());

    // Times are shown at first, so one trigger turns them off.
    w.form.Action("HistoryShowTimes")->trigger();
    w.form.UpdateHistory(game);
    EXPECT_EQ(w.Rows(), (QStringList{"1|F5|D6", "2|C3|"}));
    w.form.UpdateActions();
    EXPECT_TRUE(w.form.Action("HistoryCopy")->isEnabled());
}

TEST(MainFormDisplay, TakenBackMovesTurnGreyAndANewMoveDropsThem) {
    Window w;
    w.form.Action("HistoryShowTimes")->trigger();
    FakeHistory game;
    game.moves = {"F5", "D6", "C3", "D3"};
    game.current = 2; // two moves taken back
    w.form.UpdateHistory(game);
    EXPECT_EQ(w.Rows(), (QStringList{"1|F5|D6", "2|C3|D3"}));
    EXPECT_FALSE(w.Grey(0, 0));
    EXPECT_FALSE(w.Grey(0, 1));
    EXPECT_FALSE(w.Grey(0, 2));
    EXPECT_FALSE(w.Grey(1, 0)); // row 2 is the current move number
    // Both sides' next move number is 2, so C3 and D3 are grey although their row number is not.
    EXPECT_TRUE(w.Grey(1, 1));
    EXPECT_TRUE(w.Grey(1, 2));

    // A new move at that point: the history keeps records up to it only.
    game.moves = {"F5", "D6", "E6"};
    // All three records are in effect again, so E6 takes the place of C3 in normal colour and D3's
    // cell is empty.
    game.current = 3;
    w.form.UpdateHistory(game);
    EXPECT_EQ(w.Rows(), (QStringList{"1|F5|D6", "2|E6|"}));
    EXPECT_FALSE(w.Grey(1, 1));

    game.moves.clear();
    game.current = 0;
    w.form.UpdateHistory(game);
    EXPECT_TRUE(w.Rows().isEmpty());
    w.form.UpdateActions();
    EXPECT_FALSE(w.form.Action("HistoryCopy")->isEnabled());
}

TEST(MainFormDisplay, GameThatWhiteBeginsSwapsTheColumnsAndBack) {
    Window w;
    w.form.Action("HistoryShowTimes")->trigger();
    FakeHistory game;
    game.initialTurn = plFirst;
    game.moves = {"C4", "E3"};
    game.current = 2;
    w.form.UpdateHistory(game);
    // The first column belongs to whoever begins, and its total moves with it.
    EXPECT_EQ(ColumnCaptions(*w.list), (QStringList{"Turn", "White", "Black"}));
    EXPECT_EQ(w.Rows(), (QStringList{"1|C4|E3"}));
    EXPECT_EQ(w.Label("Time1"), "0:01:01"); // White's total

    FakeHistory next;
    // A fresh history has Black beginning and no moves, so the captions must change back even
    // without rows to show.
    w.form.UpdateHistory(next);
    EXPECT_EQ(ColumnCaptions(*w.list), (QStringList{"Turn", "Black", "White"}));
}

TEST(MainFormDisplay, ClockTickShowsTheTurnAndTheRunningTotal) {
    Window w;
    FakeHistory game;
    game.initialTurn = plSecond;
    game.moves = {"F5"};
    game.current = 1; // White to move: the second column's total runs
    w.form.TimerTimer(game, true);
    EXPECT_EQ(w.Label("ElapsedTime"), "00:07");
    EXPECT_EQ(w.Label("Time2"), "0:01:01");
    // The tick refreshes only the side to move. Black's total would read 1:02:03 had it been
    // updated too.
    EXPECT_EQ(w.Label("Time1"), "0:00:00");
    // The form is never shown in this test, so isVisible would be false for any child; isHidden
    // tells whether the icon itself is hidden.
    EXPECT_FALSE(w.form.findChild<QWidget*>("ThinkIcon")->isHidden());
}

TEST(MainFormDisplay, CaptionAndStateLine) {
    Window w;
    w.form.UpdateCaption(false, 2, 9);
    EXPECT_EQ(w.form.windowTitle(), "Flipstone - Computer [9] vs. Human");
    w.form.UpdateCaption(true, 2, 9);
    EXPECT_EQ(w.form.windowTitle(), "Flipstone - Board Setup");
    // With the game over and no winner, the side to move is ignored.
    w.form.UpdateStateText(true, plNobody, plSecond);
    EXPECT_EQ(w.Label("State"), "Game is draw!");
}

TEST(MainFormDisplay, MoveSoundsOnlyWhileEnabled) {
    Window w;
    QStringList played;
    // Records resource names in place of playing them, so no sound device is needed.
    w.form.PlaySound = [&](const QString& resource) { played << resource; };
    w.form.GameMove();
    w.form.GameNullMove();
    // Sounds start enabled and this turns them off, so the move after it adds no third entry.
    w.form.Action("ControlEnableSounds")->trigger();
    w.form.GameMove();
    EXPECT_EQ(played, (QStringList{":/flipstone/MOVE.wav", ":/flipstone/NULL_MOVE.wav"}));
}

TEST(MainFormDisplay, SetupArrangementAndBackToPlay) {
    Window w;
    w.form.show();
    auto widget = [&](const char* name) { return w.form.findChild<QWidget*>(name); };
    auto button = [&](const char* name) { return w.form.findChild<QToolButton*>(name); };
    // Taken before setup mode, as the width the form must return to at the end.
    const int playWidth = w.form.width();

    w.form.ArrangeForBoardMode(true, plFirst);
    w.form.UpdateActions();
    EXPECT_FALSE(widget("BoardSetupBar")->isHidden());
    EXPECT_TRUE(widget("HistoryPanel")->isHidden());
    EXPECT_FALSE(widget("SetupCommands")->isHidden());
    EXPECT_TRUE(widget("TimePanel")->isHidden());
    EXPECT_TRUE(widget("btnRevertChanges")->isHidden()); // no backup of a game
    EXPECT_TRUE(button("btnWhiteTurn")->isChecked());
    EXPECT_FALSE(button("btnBlackTurn")->isChecked());
    EXPECT_EQ(w.Label("State"), "");
    // The history's tick stays, but the command waits for play mode.
    EXPECT_FALSE(w.form.Action("HistoryShow")->isEnabled());
    EXPECT_TRUE(w.form.Action("HistoryShow")->isChecked());
    // In setup mode the bar stands where the history was, and the form's width follows it.
    EXPECT_EQ(w.form.width(), widget("GameHost")->width() + widget("BoardSetupBar")->width());

    w.form.ArrangeForBoardMode(false, plSecond);
    EXPECT_TRUE(widget("BoardSetupBar")->isHidden());
    EXPECT_FALSE(widget("HistoryPanel")->isHidden());
    EXPECT_TRUE(widget("SetupCommands")->isHidden());
    EXPECT_EQ(w.form.width(), playWidth);
}

TEST(MainFormDisplay, HiddenHistoryStaysHiddenThroughSetup) {
    Window w;
    w.form.show();
    // Unticks the command, and neither change of board mode may bring the panel back.
    w.form.Action("HistoryShow")->trigger();
    w.form.ArrangeForBoardMode(true, plSecond);
    w.form.ArrangeForBoardMode(false, plSecond);
    w.form.UpdateActions();
    EXPECT_TRUE(w.form.findChild<QWidget*>("HistoryPanel")->isHidden());
    EXPECT_FALSE(w.form.Action("HistoryShow")->isChecked());
}

TEST(MainFormDisplay, SuggestionCommandsReplaceTheStateTextWhileTheSelectionIsAMove) {
    Window w;
    auto* commands = w.form.findChild<QWidget*>("SuggestionCommands");
    w.form.UpdateStateText(false, plNobody, plSecond);
    // The result is false when the commands were not showing, and true below when the call hides
    // them.
    EXPECT_FALSE(w.form.ShowSuggestionCommands(false));
    w.form.ShowSuggestionCommands(true);
    EXPECT_FALSE(commands->isHidden());
    EXPECT_EQ(w.Label("State"), "");
    EXPECT_TRUE(w.form.ShowSuggestionCommands(false));
    EXPECT_TRUE(commands->isHidden());
}

TEST(MainFormDisplay, PiecesCountAndTurnIcon) {
    Window w;
    w.form.UpdatePiecesCount(2, 2);
    EXPECT_EQ(w.Label("PiecesCount"), "Black Pieces:  2     White Pieces:  2");
    w.form.UpdateTurnIcon(plFirst);
    // Copied before the next update, because both icons appear in the same label. QImage compares
    // by content, so the last check needs two different pictures.
    const QImage white = w.form.findChild<QLabel*>("TurnIcon")->pixmap().toImage();
    w.form.UpdateTurnIcon(plSecond);
    const QImage black = w.form.findChild<QLabel*>("TurnIcon")->pixmap().toImage();
    EXPECT_FALSE(white.isNull());
    EXPECT_NE(white, black);
}
