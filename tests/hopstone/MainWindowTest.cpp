// test-kind: gui threaded
// Hopstone's window with its board: settings, closing, board setup, sounds, the move-list
// tip, the suggestion, results and records, files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include "apps/hopstone/MainForm.h"
#include "apps/hopstone/Settings.h"
#include "framework/PositionTable.h"
#include "platform/gui/MemoryStatus.h"
#include "tests/checkers/support/CheckersTestSupport.h"
#include "tests/shell/support/gui/WindowFixture.h"

using namespace checkers;
using namespace checkers::test;

namespace {

// Exists for the side effect of its initialiser, which runs during static initialisation and so
// before the first test body.
const bool named = NameProgramUnderTest("Hopstone");

// Binary mode keeps "\r\n" as two characters, which the record test compares. A file that does not
// exist reads as an empty string, so a caller can poll for one that is still to be written.
std::string Read(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Drives the real main form by action and object names and by clicks on squares, then reads back
// the board, the child widgets and the tip.
struct HopstoneWindow : TWindowFixture<TMainForm> {
    HopstoneWindow() : TWindowFixture("Hopstone") {}

    // Two humans: nothing moves unless the test moves.
    void ShowForTwoHumans(const QString& more = {}) {
        // The settings have to be stored before the window exists, since it takes them up while it
        // is created. INI keys write a space as %20, and each line in more needs its own newline.
        Store("Computer%20Player=0\n" + more);
        Show();
    }
    // Takes a position number and lets the board turn it into a square, so a test reads the same
    // whatever the board's angle.
    void ClickAt(TPosition pos) { Click(Game().PositionToSquare(pos)); }
    // The colour of the position numbers.
    QColor TextColour() { return Game().palette().color(QPalette::WindowText); }
    // findChild gives null when name or type does not match, and callers use the result at once,
    // so the names must be exactly the form's object names.
    QToolButton* Button(const char* name) { return form->findChild<QToolButton*>(name); }
    // A position set up through the setup bar, then played from.
    void SetUpPosition(const std::string& text, TPlayer turn) {
        // Setup mode has to be entered first, because the turn and apply buttons belong to it.
        // Applying puts the board back into play mode with the chosen side to move.
        Trigger("GameSetupBoard");
        Game().SetBoardAsText(text);
        Button(turn == plWhite ? "btnWhiteTurn" : "btnBlackTurn")->click();
        form->findChild<QPushButton*>("btnApplyChanges")->click();
        // Work that the apply click has posted is handled here, before the caller looks at the
        // board.
        DeliverPostedMessages();
    }
    // The tip the board shows while the mouse rests on pos; empty for none.
    QString TipAt(TPosition pos) {
        // A hidden tip may stay on screen for a moment. Without the wait, the visibility check at
        // the end could report the tip of an earlier call.
        QToolTip::hideText();
        (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
        // Aims at the middle of the square: with Left 60 and Right 120 the point is at x = 90.
        const TRect r = Game().GetSquareRect(Game().PositionToSquare(pos));
        const QPoint at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        // The event carries the point twice, in board and in screen coordinates. sendEvent
        // delivers it before returning, so the tip can be read straight away without a hover
        // delay.
        QHelpEvent event(QEvent::ToolTip, at, Game().mapToGlobal(at));
        QApplication::sendEvent(&Game(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    // The history as one flat list, row by row. mid(1) drops the first text of each row, leaving
    // the move cells.
    QStringList Cells() {
        auto* list = form->findChild<QTreeView*>("History");
        QStringList cells;
        for (int i = 0; i < list->model()->rowCount(); ++i)
            cells << RowTexts(*list, i).mid(1);
        return cells;
    }
};

} // namespace

// The first half reads the defaults off the live window, the second half reads what closing has
// stored. A default changed in just one of the two places therefore shows up.
TEST_F(HopstoneWindow, FirstRunUsesTheDefaultsAndTheFirstCloseWritesAllEighteenValues) {
    Show();
    TCheckers& game = Game();
    EXPECT_EQ(form->pos(), QPoint(119, 63));
    EXPECT_FALSE(Child("Toolbar")->isHidden());
    EXPECT_FALSE(Child("HistoryPanel")->isHidden());
    EXPECT_TRUE(Ticked("HistoryShowTimes"));
    EXPECT_EQ(game.ComputerPlayer(), plWhite);
    EXPECT_EQ(game.SearchDepth(), 8);
    EXPECT_EQ(game.CoordinatesDisplay(), slNone);
    EXPECT_TRUE(game.MarkSelectableSquares());
    EXPECT_FALSE(game.ShowHint());
    EXPECT_EQ(game.BoardAngle(), 0);
    EXPECT_FALSE(game.InvertSquares());
    EXPECT_EQ(game.SquareSize(), 60);
    EXPECT_TRUE(game.AnimateMoves());
    // Masks out the two options under test, so other selection options may be set or not.
    EXPECT_EQ(game.SelectionOptions() &
                  (SelectionOptionBit(soAutoComplete) | SelectionOptionBit(soAutoPlayComplete)),
              SelectionOptionBit(soAutoComplete) | SelectionOptionBit(soAutoPlayComplete));
    EXPECT_TRUE(Ticked("ControlEnableSounds"));
    // The default depends on the machine's memory, so it is worked out here with the same function
    // instead of being a fixed number.
    EXPECT_EQ(game.MaxMemory(), DefaultMaxMemory(TotalPhysicalMemory()));
    EXPECT_EQ(form->windowTitle(), "Hopstone - Human vs. Computer (Medium)");
    EXPECT_EQ(Text("State"), "Red player's turn...");
    EXPECT_EQ(TextColour(), QColor(Qt::white));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(form->close());

    // In the order of the settings table. The values below are matched to these names by index, so
    // both lists must change together.
    const QStringList names = {
        "Window Left",         "Window Top",        "Toolbar",
        "Show History",        "Show History Time", "Computer Player",
        "Search Depth",        "Show Coordinates",  "Mark Selectable Positions",
        "List Possible Moves", "Board Angle",       "Invert Squares",
        "Board Square Size",   "Animate Moves",     "Auto Complete Selection",
        "Auto Play Selection", "Enable Sounds",     "Max Memory"};
    QStringList order;
    for (const TSettingEntry& entry : THopstoneSettings().Table())
        order << entry.name;
    EXPECT_EQ(order, names);
    // Read against the names: the sixth value, 1, is the computer playing White, the seventh is
    // the depth 8, and the thirteenth is the square size 60.
    const qint64 values[] = {119, 63, 1, 1,  1, 1, 8, 0, 1,
                             0,   0,  0, 60, 1, 1, 1, 1, DefaultMaxMemory(TotalPhysicalMemory())};
    QSettings stored(settingsFile, QSettings::IniFormat);
    // The loop below cannot replace this count. It would not notice an extra key, and a missing
    // key reads as 0, which is the expected value of several entries.
    EXPECT_EQ(stored.allKeys().size(), 18);
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(stored.value(names[i]).toLongLong(), values[i]) << names[i].toStdString();
}

// A window manager frames the window after it is created; a window that changed size then
// would be placed by its client area, a frame's height above the stored place.
TEST_F(HopstoneWindow, AStoredBoardSizeGivesTheWindowItsSizeBeforeItIsFirstShown) {
    for (const int squareSize : {45, 50}) {
        // Each pass gets its own settings, so nothing stored for 45 can reach the window made for
        // 50.
        settingsFile = UseFreshSettingsFolder(title);
        Store(QString("Window%20Left=30\nWindow%20Top=20\nBoard%20Square%20Size=%1\n")
                  .arg(squareSize));
        // Builds the window without showing it, so that its size can be taken before the first
        // show and compared afterwards.
        Create();
        ASSERT_EQ(Game().SquareSize(), squareSize);
        const QSize created = form->size();
        form->show();
        DeliverPostedMessages();
        EXPECT_EQ(form->size(), created) << squareSize;
        EXPECT_EQ(Child("GameHost")->width(), Game().width() + 1) << squareSize;
        EXPECT_EQ(form->pos(), QPoint(30, 20));
        // The window goes before the next pass switches to another settings file.
        form.reset();
    }
}

// The setting is in force as soon as the window is created, but the number colour changes only
// when the window is first shown. The test looks at both moments and then checks that a second
// show does not swap the colours back.
TEST_F(HopstoneWindow, StoredInvertedSquaresStartWithBlackNumbersOnceShown) {
    Store("Invert%20Squares=1\nShow%20Coordinates=1\n");
    Create();
    EXPECT_TRUE(Game().InvertSquares());
    EXPECT_EQ(Game().CoordinatesDisplay(), slLeftTop);
    EXPECT_EQ(TextColour(), QColor(Qt::white));
    form->show();
    DeliverPostedMessages();
    EXPECT_EQ(TextColour(), QColor(Qt::black));
    // Shown again after hiding: inverted once only.
    form->hide();
    form->show();
    DeliverPostedMessages();
    EXPECT_EQ(TextColour(), QColor(Qt::black));
    // Switching the inversion off has to bring back white, which it does only if the colour and
    // the setting were in step.
    form->Action("ViewInvertSquares")->trigger();
    EXPECT_EQ(TextColour(), QColor(Qt::white));
}

TEST_F(HopstoneWindow, WithoutAutomaticPlayACompleteMoveWaitsForEnter) {
    // Automatic completion keeps its default, on. One click therefore still selects the whole
    // move, and only the playing of it is left to the user.
    ShowForTwoHumans("Auto%20Play%20Selection=0\n");
    EXPECT_FALSE(Ticked("ControlAutoPlaySelection"));
    // 12-16 is the only move of that man: completed at once, then it waits.
    ClickAt(P12);
    EXPECT_TRUE(Game().SelectionIsMove());
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_FALSE(Child("SuggestionCommands")->isHidden());
    EXPECT_EQ(form->findChild<QPushButton*>("btnPlaySelection")->text(), "Play Selection");
    EXPECT_EQ(form->findChild<QPushButton*>("btnClearSelection")->text(), "Clear Selection");
    EXPECT_EQ(Text("State"), "");
    // The key goes to the form, not to the board, and has the effect of playing the waiting
    // selection.
    QTest::keyClick(form.get(), Qt::Key_Return);
    DeliverPostedMessages();
    // A row holds Red's move before the bar and White's after it, so the part after the bar stays
    // blank until White has replied.
    EXPECT_EQ(Rows(), (QStringList{"12-16|"}));
    EXPECT_EQ(Game().GetTurn(), plWhite);
    EXPECT_TRUE(Child("SuggestionCommands")->isHidden());
    EXPECT_EQ(Text("State"), "White player's turn...");
}

TEST_F(HopstoneWindow, StoredMemoryAndSquareSizeAreKeptToWhatTheWindowOffers) {
    // One case lies far above and one far below the accepted range. Memory is cut to the physical
    // memory in whole units of 1048576 bytes: 3000000000 bytes would give 2861 units, or
    // 2999975936. A stored 0 is raised to one unit.
    struct Case {
        const char* stored;
        uint32_t memory;
        bool largeBoard; // else the layout's 60
    } cases[] = {
        {"Max%20Memory=4294967295\nBoard%20Square%20Size=5000\n",
         TotalPhysicalMemory() / 1048576u * 1048576u, true},
        {"Max%20Memory=0\nBoard%20Square%20Size=0\n", 1048576u, false},
    };
    for (const Case& c : cases) {
        settingsFile = UseFreshSettingsFolder(title);
        Store(c.stored);
        Show();
        EXPECT_EQ(Game().MaxMemory(), c.memory) << c.stored;
        if (c.largeBoard) {
            // The largest board depends on the screen, so the test gives bounds instead of a
            // number: at least 45 a square, and eight squares no higher than the screen. A screen
            // 1080 high allows up to 135.
            EXPECT_GE(Game().SquareSize(), 45);
            EXPECT_LE(Game().SquareSize() * 8, form->screen()->size().height());
        } else {
            EXPECT_EQ(Game().SquareSize(), 60);
        }
        form.reset();
    }
}

// Closing a changed game asks whether to save it. Backing out at either dialog keeps the window
// without a message, while a save that was tried and failed gives exactly one message with the
// system's reason.
TEST_F(HopstoneWindow, RefusedSavesKeepTheWindowSilentlyAndFailedOnesSayWhy) {
    ShowForTwoHumans();
    // One move is enough to mark the game as modified, which is what makes closing ask.
    ClickAt(P12);
    ASSERT_TRUE(Game().Modified());

    // The answer is arranged before close, because the dialog runs inside that call and the test
    // gets control back only after it has been answered.
    PressInNextDialog("btnCancel");
    EXPECT_FALSE(form->close());
    AnswerFileDialogs("");
    PressInNextDialog("btnYes");
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();

    // The user chose a file and the save failed: the window stays, and says why.
    const QString readOnly = dir.filePath("read-only.ckr");
    // The temporary stream is destroyed at the end of the statement, so the text is written and
    // the file closed before its mode changes.
    std::ofstream(readOnly.toStdString()) << "old";
    // Takes away write permission for everybody. Root is not held back by the mode bits, so the
    // EACCES case needs an ordinary user.
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly), 0444), 0);
    const struct {
        QString file;
        const char* reason;
    } failures[] = {{dir.filePath("no/such/folder/game.ckr"), std::strerror(ENOENT)},
                    {readOnly, std::strerror(EACCES)}};
    for (const auto& failure : failures) {
        // Emptied in each pass, so that the comparison below sees the message of this failure
        // alone.
        messages.clear();
        AnswerFileDialogs(failure.file);
        PressInNextDialog("btnYes");
        EXPECT_FALSE(form->close());
        EXPECT_EQ(messages,
                  QStringList("Cannot create file \"" + failure.file + "\". " + failure.reason));
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(Game().Modified());
    }
    // A refused save must leave the old content in place and not cut the file short first.
    EXPECT_EQ(Read(readOnly), "old");
    messages.clear();

    // New and Open end the same way: no change, no message.
    for (const char* command : {"GameNew", "GameOpen"}) {
        PressInNextDialog("btnCancel");
        Trigger(command);
        EXPECT_EQ(Rows(), (QStringList{"12-16|"})) << command;
        EXPECT_TRUE(Game().Modified()) << command;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();

    // Declining to save gives the moves up, so this time the window does close.
    PressInNextDialog("btnNo");
    EXPECT_TRUE(form->close());
}

TEST_F(HopstoneWindow, SetupBarPlacesTheChosenPieceOnDarkSquaresOnly) {
    // Turned, so that the clicks go through the rotation.
    ShowForTwoHumans("Board%20Angle=90\n");
    Trigger("GameSetupBoard");
    EXPECT_EQ(form->windowTitle(), "Hopstone - Board Setup");
    // The button names say Black where the board's values say Red; both mean the side that moves
    // first.
    Button("btnBlackKing")->click();
    // The first two steps use the same square: a click with the chosen piece already there takes
    // it away again. The other steps fill empty squares.
    struct Step {
        TPosition pos;
        uint8_t after;
    } withKing[] = {{P14, pvRedKing}, {P14, pvEmpty}, {P21, pvRedKing}, {P01, pvRedKing}};
    for (const Step& s : withKing) {
        ClickAt(s.pos);
        EXPECT_EQ(Game().GetPiece(s.pos), s.after) << int(s.pos) + 1;
    }
    // A second click on the chosen button releases it. With no piece chosen, a click on an empty
    // dark square places nothing.
    Button("btnBlackKing")->click();
    ClickAt(P22);
    EXPECT_EQ(Game().GetPiece(P22), pvEmpty);
    // Light squares: the corner of the top row and its neighbour below the first dark one.
    const std::string before = Game().BoardAsText();
    // A piece is chosen again, so an unchanged board shows that the light squares refused it and
    // not that there was nothing to place.
    Button("btnWhiteKing")->click();
    for (int square : {0, 9, 63})
        Click(square);
    EXPECT_EQ(Game().BoardAsText(), before);

    // A cleared board gives Red the move; a man may wait on its crowning row.
    Button("btnWhiteTurn")->click();
    form->findChild<QToolButton*>("btnClearBoard")->click();
    DeliverPostedMessages();
    EXPECT_TRUE(Button("btnBlackTurn")->isChecked());
    EXPECT_FALSE(Button("btnWhiteTurn")->isChecked());
    EXPECT_EQ(Game().BoardAsText(), std::string(PositionCount, ' '));
    Button("btnBlackSimple")->click();
    // P30 lies on Red's last row, where a man has no square ahead of it. The man on P13 can still
    // move, so Red has a turn to play after applying.
    ClickAt(P30);
    ClickAt(P13);
    Button("btnWhiteSimple")->click();
    ClickAt(P02);
    form->findChild<QPushButton*>("btnApplyChanges")->click();
    DeliverPostedMessages();
    EXPECT_EQ(Game().BoardMode(), gbmPlay);
    EXPECT_EQ(Game().GetTurn(), plRed);
    EXPECT_EQ(Game().GetPiece(P30), pvRedMan);
    EXPECT_EQ(Game().GetPiece(P02), pvWhiteMan);
    EXPECT_EQ(Text("State"), "Red player's turn...");
}

TEST_F(HopstoneWindow, MoveSoundsForStepsEachHopAndCrowning) {
    ShowForTwoHumans();
    // The double jump goes 9 over 14 to 18 and over 23 to 27, one sound for each hop. The crowning
    // jump goes 22 over 26 to 31, a hop and then the crowning. Each board keeps one more White
    // man, on P32 or P05, so the game goes on and the turn passes to White.
    struct Case {
        const char* name;
        std::string board; // empty: a new game
        TPosition click;
        QStringList sounds;
    } cases[] = {
        {"step", "", P12, {"SIMPLE_MOVE.wav"}},
        {"double jump",
         BoardText({{P09, 'b'}, {P14, 'w'}, {P23, 'w'}, {P32, 'w'}}),
         P09,
         {"ATTACK_MOVE.wav", "ATTACK_MOVE.wav"}},
        {"crowning jump",
         BoardText({{P22, 'b'}, {P26, 'w'}, {P05, 'w'}}),
         P22,
         {"ATTACK_MOVE.wav", "PROMOTE.wav"}},
    };
    for (bool enabled : {true, false}) {
        if (!enabled)
            Trigger("ControlEnableSounds");
        for (const Case& c : cases) {
            if (c.board.empty()) {
                PressInNextDialog("btnNo");
                Trigger("GameNew");
            } else
                SetUpPosition(c.board, plRed);
            // Drops whatever was heard while the position was set up, leaving just the sounds of
            // the move.
            sounds.clear();
            ClickAt(c.click);
            EXPECT_EQ(Game().GetTurn(), plWhite) << c.name;
            EXPECT_EQ(sounds, enabled ? c.sounds : QStringList()) << c.name;
        }
        if (!enabled)
            Trigger("ControlEnableSounds");
    }
}

TEST_F(HopstoneWindow, TheLastMoveShowsTheWinnerAndTheRecordNamesIt) {
    ShowForTwoHumans();
    // In both cases one jump takes the opponent's last man: 22 over 26 to 31, and 18 over 14 to 9.
    // The record writes a jump with a hyphen and two digits for each square, and calls Red BLACK
    // where the state line says Red.
    struct Case {
        std::string board;
        TPlayer first;
        TPosition click;
        const char* state;
        const char* record;
    } cases[] = {
        {BoardText({{P22, 'b'}, {P26, 'w'}}), plRed, P22, "Red player won!", "BLACK: 22-31"},
        {BoardText({{P18, 'w'}, {P14, 'b'}}), plWhite, P18, "White player won!", "WHITE: 18-09"},
    };
    QString log;
    for (const Case& c : cases) {
        SetUpPosition(c.board, c.first);
        // Arranged before the click, since the winning move brings up its dialog before the test
        // gets control back.
        PressInNextDialog("btnNo");
        ClickAt(c.click);
        // The log gains a line for each finished game, so the test waits until it is longer than
        // the text checked so far. The first record with its line end has 14 characters, so the
        // second pass waits for more than 14 bytes.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Read(dir.filePath("hopstone.log")).size() > size_t(log.size()); }, 10000));
        DeliverPostedMessages();
        log += QString(c.record) + "\r\n";
        EXPECT_EQ(QString::fromStdString(Read(dir.filePath("hopstone.log"))), log);
        EXPECT_EQ(Text("State"), c.state);
        // The copied record is the log line without its line end.
        Trigger("HistoryCopy");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.record);
    }
}

TEST_F(HopstoneWindow, CaptionAndHistoryCellsWithAndWithoutTimes) {
    ShowForTwoHumans();
    // The men on 12 and 21 each have a single move, so one click plays it.
    ClickAt(P12);
    ClickAt(P21);
    const QStringList cells = Cells();
    ASSERT_EQ(cells.size(), 2);
    // The time varies from run to run, so a pattern checks its form and the exact move after it.
    EXPECT_TRUE(QRegularExpression("^\\(\\d\\d:\\d\\d\\) 12-16$").match(cells[0]).hasMatch())
        << cells[0].toStdString();
    EXPECT_TRUE(QRegularExpression("^\\(\\d\\d:\\d\\d\\) 21-17$").match(cells[1]).hasMatch())
        << cells[1].toStdString();
    // Switching the times off changes the rows already there, not just the moves still to come.
    Trigger("HistoryShowTimes");
    EXPECT_EQ(Cells(), (QStringList{"12-16", "21-17"}));
    Trigger("HistoryCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "NOT FINISHED: 12-16 21-17");

    // Paused, so that the computer does not start a deep search.
    Trigger("ControlPause");
    Trigger("LevelDifficult");
    Trigger("ComputerPlaysBlack");
    // Red's side is named first, so giving Red to the computer moves it to the front of the
    // caption.
    EXPECT_EQ(form->windowTitle(), "Hopstone - Computer (Difficult) vs. Human");
}

TEST_F(HopstoneWindow, TipListsTheMovesThroughTheHoveredSquareWhileSwitchedOn) {
    ShowForTwoHumans("List%20Possible%20Moves=1\n");
    ASSERT_TRUE(Game().ShowHint());
    // The man on 10 can go to 14 or 15, and each move gets its own line.
    EXPECT_EQ(TipAt(P10), "10-14\r\n10-15");
    // Moves could end on 14, but with nothing selected only a start square gives a tip. The man on
    // 1 is blocked by its own side.
    EXPECT_EQ(TipAt(P14), "");
    EXPECT_EQ(TipAt(P01), "");
    // Two moves start here, so the click selects the man without completing a move.
    ClickAt(P10);
    ASSERT_TRUE(Game().IsPositionSelected(P10));
    // With 10 selected, its target square has a tip too. 11-15 also ends there but is left out,
    // since it does not belong to the selection.
    EXPECT_EQ(TipAt(P15), "10-15");
    EXPECT_EQ(TipAt(P10), "10-14\r\n10-15");
    Trigger("ControlListPositionMoves");
    EXPECT_FALSE(Game().ShowHint());
    EXPECT_EQ(TipAt(P10), "");
    EXPECT_EQ(TipAt(P15), "");
}

TEST_F(HopstoneWindow, SuggestionSearchesFivePliesWhateverTheLevelAndSelectsTheWholePath) {
    ShowForTwoHumans();
    // White's king can take nine men along several paths of up to ten squares.
    std::string position = KingBeforeNineMenText();
    // The text has one character per position and P01 is 0, so this puts a Red man on the second
    // position.
    position[P02] = 'b';
    SetUpPosition(position, plWhite);
    Game().SetMaxMemory(1048576);
    // The table's size follows from branching factor, depth and memory. A table allocated here for
    // five plies therefore shows which depth the suggestion searched with.
    TPositionTable fivePlies;
    fivePlies.Allocate(Game().GetBoard().GetBranchingFactor(), 5, Game().MaxMemory());
    // None of these is 5. One is well above it and two are below, so a search that followed the
    // level would allocate a table for another depth.
    for (int depth : {4, 12, 2}) {
        Game().SetSearchDepth(depth);
        Trigger("ComputerSuggest");
        EXPECT_EQ(Game().GetBoard().GetPositionTable().Count(), fivePlies.Count()) << depth;
        TCheckersMove selection;
        Game().GetSelectionMove(selection);
        // The selection has to read the same as one of the legal moves, path included. A
        // suggestion that stopped partway along its path would match none of them.
        bool whole = false;
        const TMoveList& moves = Game().GetMoves();
        for (int i = 0; i < moves.Count(); ++i)
            whole = whole || MoveToStr(moves[i], true) == MoveToStr(selection, true);
        EXPECT_TRUE(whole) << depth << ": " << MoveToStr(selection, true);
        EXPECT_GE(selection.Count, 4) << depth;
        EXPECT_FALSE(Child("SuggestionCommands")->isHidden()) << depth;
        // Escape drops the suggestion without playing it, so the next depth starts from the same
        // position.
        QTest::keyClick(form.get(), Qt::Key_Escape);
        DeliverPostedMessages();
        EXPECT_TRUE(Game().Selection().empty()) << depth;
    }
    // This time the suggestion is accepted: a jump over several men is still one move, with one
    // row in the history and the turn passed to Red.
    Trigger("ComputerSuggest");
    QTest::keyClick(form.get(), Qt::Key_Return);
    DeliverPostedMessages();
    EXPECT_EQ(Game().GetTurn(), plRed);
    EXPECT_EQ(Rows().size(), 1);
}

TEST_F(HopstoneWindow, SavedMidwayAndReopenedWithTheSameMoves) {
    ShowForTwoHumans();
    ClickAt(P12);
    ClickAt(P21);
    // 12-16 has left 12 free while 11 is still occupied, so the man on 8 has one move and a click
    // plays it. Three moves leave the last history row half filled.
    ClickAt(P08);
    const std::string position = Game().BoardAsText();
    const QString file = dir.filePath("midway.ckr");
    QStringList seen;
    // Stands in for the file dialog: notes the filters and suffix it was given, names the same
    // file each time and reports acceptance. It holds references to locals, so it must not be run
    // after this test's body.
    form->RunFileDialog = [&](QFileDialog& dialog, QString& chosen) {
        seen << dialog.nameFilters().join(";;") + " " + dialog.defaultSuffix();
        chosen = file;
        return true;
    };
    Trigger("GameSave");
    EXPECT_FALSE(Game().Modified());
    // The game has just been saved, so New starts at once and no answer has to be arranged for it.
    Trigger("GameNew");
    EXPECT_TRUE(Rows().isEmpty());
    Trigger("GameOpen");
    // Two equal entries: saving and opening each ran one dialog, with the same filters and suffix.
    EXPECT_EQ(seen, QStringList(2, "Checkers Game (*.ckr);;All Files (*) ckr"));
    EXPECT_EQ(Game().BoardAsText(), position);
    EXPECT_EQ(Rows(), (QStringList{"12-16|21-17", "08-12|"}));
    EXPECT_EQ(Game().GetTurn(), plWhite);
    EXPECT_TRUE(messages.isEmpty());
}
