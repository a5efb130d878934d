// test-kind: gui threaded
// The main window with its board: start-up, settings, closing, the automatic pause, moves
// as the window shows them, board setup, files and the commands' states.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "apps/flipstone/MainForm.h"
#include "apps/settings/SettingsTable.h"
#include "framework/PositionTable.h"
#include "platform/core/TickSource.h"
#include "platform/gui/Application.h"
#include "platform/gui/MemoryStatus.h"
#include "tests/shell/support/gui/WindowFixture.h"
#include "tests/support/FifoWatch.h"

#include <sys/stat.h>

using namespace othello;

namespace {

// Runs the complete main window against real files in a temporary folder, with stored settings put
// in place before Show and read back after closing. Clicks on squares and triggered commands
// change the game, and the tests then read labels, history rows, command states and files. Modal
// dialogs hold the call that opens them, so their answer is set up before the command is
// triggered. Work that the window posts to itself has to be delivered with DeliverPostedMessages
// or waited for before it is checked. Resetting form destroys the window, so a test can start
// another on the same files.
const bool named = NameProgramUnderTest("Flipstone");

// Returns the bytes unchanged, and an empty string when the file cannot be opened, which lets a
// test poll for a file that is still to be written.
std::string Read(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct MainWindow : TWindowFixture<TMainForm> {
    MainWindow() : TWindowFixture("Flipstone") {}
    // Two humans: nothing moves unless the test moves.
    void ShowForTwoHumans() {
        // The settings must be stored before Show reads them. Without this line the computer plays
        // White, as on a first start, and would answer the test's moves. %20 is how an INI file of
        // QSettings spells a space in a key.
        Store("Computer%20Player=0\n");
        Show();
    }
};

} // namespace

TEST_F(MainWindow, FirstStartShowsANewGameAgainstTheComputer) {
    // Nothing is stored beforehand, so the values checked here are the defaults.
    Show();
    EXPECT_EQ(form->windowTitle(), "Flipstone - Human vs. Computer (Medium)");
    EXPECT_EQ(Game().BoardMode(), gbmPlay);
    EXPECT_TRUE(Game().Playing());
    EXPECT_EQ(Text("State"), "Black player's turn...");
    EXPECT_EQ(Text("PiecesCount"), "Black Pieces:  2     White Pieces:  2");
    EXPECT_EQ(form->pos(), QPoint(119, 63));
    EXPECT_EQ(Game().SquareSize(), 50);
    EXPECT_EQ(Game().MaxMemory(), DefaultMaxMemory(TotalPhysicalMemory()));
    EXPECT_FALSE(Game().Modified());
    EXPECT_TRUE(messages.isEmpty());
    // Board below the state line, counter centred in the margin under the squares.
    EXPECT_EQ(Game().pos(), QPoint(0, Child("StateInfo")->height()));
    const QWidget* counter = Child("PiecesCount");
    EXPECT_GT(counter->y(), Game().BoardRect().Bottom);
    EXPECT_LT(counter->y() + counter->height(), Game().height());
}

TEST_F(MainWindow, GameFileOnTheCommandLineOpensOrLeavesANewGameWithItsError) {
    ShowForTwoHumans();
    Click(D3);
    AnswerFileDialogs(dir.filePath("game.oth"));
    Trigger("GameSave");
    ASSERT_TRUE(QFile::exists(dir.filePath("game.oth")));
    form.reset();

    // Only the first name counts; the second does not exist and must cause no message.
    Show({dir.filePath("game.oth"), dir.filePath("ignored.oth")});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Rows(), (QStringList{"D3|"}));
    // plFirst is White although Black opens the game: after Black's D3 the turn is White's.
    EXPECT_EQ(Game().GetTurn(), plFirst);
    form.reset();

    std::ofstream(dir.filePath("other.oth").toStdString()) << "not a game";
    for (const QString& bad : {dir.filePath("missing.oth"), dir.filePath("other.oth")}) {
        messages.clear();
        // The error shows over the window, never on an empty screen before it.
        bool windowShown = false;
        // The sink is replaced to note, at the moment of the report, whether the window is on the
        // screen. form is tested first so that a report coming before the window exists counts as
        // not shown.
        Application().SetMessageSink([&](const QString&, const QString& message) {
            messages << message;
            windowShown = form && form->windowHandle() && form->windowHandle()->isVisible();
        });
        Show({bad});
        ASSERT_EQ(messages.size(), 1) << bad.toStdString();
        EXPECT_TRUE(windowShown);
        // Only this text is fixed by the test; for the absent file just the single message counts.
        if (bad.endsWith("other.oth")) {
            EXPECT_EQ(messages[0], "Invalid Flipstone File");
        }
        EXPECT_EQ(Game().BoardMode(), gbmPlay);
        EXPECT_EQ(Text("PiecesCount"), "Black Pieces:  2     White Pieces:  2");
        EXPECT_TRUE(Rows().isEmpty());
        form.reset();
    }
}

TEST_F(MainWindow, StoredValuesGoThroughTheBoardsRulesAndAreWrittenBackOnClose) {
    Store("Window%20Left=300\nToolbar=2\nComputer%20Player=7\nSearch%20Depth=300\n"
          "Board%20Angle=450\nBoard%20Square%20Size=0\nMax%20Memory=4294967295\n");
    Show();
    EXPECT_EQ(form->x(), 300);
    EXPECT_EQ(Game().ComputerPlayer(), 1);
    // The depth comes out as 300 - 256 = 44, the angle is taken within a full turn, 450 - 360 =
    // 90, and a square size of 0 gives the default 50.
    EXPECT_EQ(Game().SearchDepth(), 44);
    EXPECT_EQ(Game().BoardAngle(), 90);
    EXPECT_EQ(Game().SquareSize(), 50);
    // Clamped to what the memory dialog offers.
    EXPECT_EQ(Game().MaxMemory(), TotalPhysicalMemory() / 1048576u * 1048576u);
    EXPECT_TRUE(form->close());

    QSettings stored(settingsFile, QSettings::IniFormat);
    // Closing writes the full set of twelve values, though only seven were stored, and writes them
    // as corrected: Toolbar=2 comes back as 1.
    EXPECT_EQ(stored.allKeys().size(), 12);
    EXPECT_EQ(stored.value("Toolbar").toInt(), 1);
    EXPECT_EQ(stored.value("Search Depth").toInt(), 44);
    EXPECT_EQ(stored.value("Board Square Size").toInt(), 50);
    EXPECT_EQ(stored.value("Show History").toInt(), 1);
    EXPECT_EQ(stored.value("Window Top").toInt(), 63);
}

// A large stored square size gives the largest board that fits on the screen from where the
// window stands, and the size stored again on closing is that one.
TEST_F(MainWindow, AStoredSquareSizeIsKeptToWhatFitsBelowAndBesideTheWindow) {
    for (const QPoint topLeft : {QPoint(0, 0), QPoint(30, 150), QPoint(100, 300)}) {
        // Each corner gets a settings folder of its own, because closing the window in the round
        // before has written to the last one.
        settingsFile = UseFreshSettingsFolder(title);
        Store(QString("Window%20Left=%1\nWindow%20Top=%2\nBoard%20Square%20Size=5000\n")
                  .arg(topLeft.x())
                  .arg(topLeft.y()));
        Show();
        const QRect area = form->screen()->availableGeometry();
        // The window from its stored corner, without the frame that the window system adds.
        const QRect window(form->pos(), form->size());
        ASSERT_EQ(window.topLeft(), topLeft);
        const int size = Game().SquareSize();
        if (size > 40) { // else the smallest size of the menu, which need not fit
            // QRect's bottom is the last pixel row inside it, so equality still fits. A board is
            // eight squares wide and high, so one more pixel per square adds 8 both ways: a window
            // ending at 1075 in an area ending at 1079 would reach 1083.
            EXPECT_LE(window.bottom(), area.bottom()) << topLeft.y();
            EXPECT_LE(window.right(), area.right()) << topLeft.x();
            // One pixel more per square would not fit.
            EXPECT_TRUE(window.bottom() + 8 > area.bottom() || window.right() + 8 > area.right())
                << topLeft.x() << "," << topLeft.y();
        }
        EXPECT_TRUE(form->close());
        // The fitted size is what is written, not the 5000 that was read.
        EXPECT_EQ(QSettings(settingsFile, QSettings::IniFormat).value("Board Square Size").toInt(),
                  size);
        form.reset();
    }
}

TEST_F(MainWindow, AWronglyTypedValueIsReportedAndTheLaterOnesKeepTheirDefaults) {
    Store("Window%20Left=200\nShow%20History%20Time=yes\nSearch%20Depth=12\n");
    Show();
    // Reading stops at the first value of a wrong type. Window Left is read before it and is
    // taken; Search Depth is read after it and stays at 8 although 12 is stored, so the order of
    // reading matters here.
    EXPECT_EQ(messages, (QStringList{"Invalid data type for 'Show History Time'"}));
    EXPECT_EQ(form->x(), 200);
    EXPECT_EQ(Game().SearchDepth(), 8);
    EXPECT_TRUE(Game().Playing());
}

TEST_F(MainWindow, ClosingAnUnsavedGameAsksFirst) {
    ShowForTwoHumans();
    Click(D3);
    ASSERT_TRUE(Game().Modified());

    // Cancel in the save question makes close return false, and the window stays open.
    PressInNextDialog("btnCancel");
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());

    // Yes, then a cancelled save dialog: the game stays.
    AnswerFileDialogs("");
    PressInNextDialog("btnYes");
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(Game().Modified());

    // A save that fails is reported and keeps the window open: a missing folder, and a file
    // the user made read-only, whose folder would let the save replace it.
    AnswerFileDialogs(dir.filePath("no/such/folder/game.oth"));
    PressInNextDialog("btnYes");
    EXPECT_FALSE(form->close());
    EXPECT_EQ(messages.size(), 1);
    const QString readOnly = dir.filePath("read-only.oth");
    std::ofstream(readOnly.toStdString()) << "old";
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly), 0444), 0);
    messages.clear();
    AnswerFileDialogs(readOnly);
    PressInNextDialog("btnYes");
    EXPECT_FALSE(form->close());
    // strerror supplies the system's own wording, so the test does not spell it out.
    EXPECT_EQ(messages,
              QStringList("Cannot create file \"" + readOnly + "\". " + std::strerror(EACCES)));
    EXPECT_EQ(Read(readOnly), "old");
    EXPECT_TRUE(Game().Modified());

    // No gives the move up: the window closes, the flag is cleared and the settings are written.
    PressInNextDialog("btnNo");
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(Game().Modified());
    EXPECT_TRUE(QFile::exists(settingsFile));
}

TEST_F(MainWindow, AnotherWindowPausesAPlayingGameAndItsClosingResumesIt) {
    Show();
    form->activateWindow();
    // The pause depends on which form is active, so the main window must be active before the
    // dialog takes over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Application().ActiveForm() == form.get(); }, 10000));
    bool pausedMeanwhile = false;
    // The callback runs while the dialog is open, since Trigger returns only after it closes.
    // DialogPaused marks a pause that came from the dialog, and only such a pause ends when the
    // main window is active again.
    WhenModal([&](QWidget* dialog) {
        (void)QTest::qWaitFor([&] { return Application().ActiveForm() == dialog; }, 10000);
        pausedMeanwhile = Game().Paused() && form->DialogPaused();
        dialog->close();
    });
    Trigger("HelpAbout");
    EXPECT_TRUE(pausedMeanwhile);
    // The game resumes when the main window becomes active again, which can come after Trigger has
    // returned, so it is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Game().Paused(); }, 10000));
    EXPECT_FALSE(form->DialogPaused());

    // A pause of the user's own stays.
    Trigger("ControlPause");
    WhenModal([](QWidget* dialog) { dialog->close(); });
    Trigger("HelpAbout");
    (void)QTest::qWaitFor([&] { return Application().ActiveForm() == form.get(); }, 2000);
    // After this a wrong resume would have happened: the game must still be paused, and
    // DialogPaused being false shows that the dialog did not take the user's pause for its own.
    DeliverPostedMessages();
    EXPECT_TRUE(Game().Paused());
    EXPECT_FALSE(form->DialogPaused());
}

TEST_F(MainWindow, AnErrorMessageDuringPlayPausesOnlyWhileItShows) {
    Show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Application().ActiveForm() == form.get(); }, 10000));
    Application().SetMessageSink(nullptr); // the real message box
    bool pausedMeanwhile = false;
    WhenModal([&](QWidget* box) {
        (void)QTest::qWaitFor([&] { return Application().ActiveForm() == box; }, 10000);
        pausedMeanwhile = Game().Paused();
        box->close();
    });
    // Guard turns the exception into a message box and returns when that box is closed, so the
    // callback above has run by then.
    Application().Guard([] { throw std::runtime_error("The disk is full"); });
    EXPECT_TRUE(pausedMeanwhile);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Game().Paused(); }, 3000));
    EXPECT_EQ(Application().ActiveForm(), form.get());
}

TEST_F(MainWindow, AnErrorInsideTheBoardGoesToTheApplicationsReport) {
    ShowForTwoHumans();
    // The handler throws from inside the board's click handling, and the exception has to reach
    // the application from there.
    Game().OnPositionClick = [](TOthello*, int, bool&) {
        throw std::runtime_error("Out of discs");
    };
    // A message box of the board's own would miss the report; close it so the test goes on.
    bool boxShown = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            boxShown = true;
            box->close();
        }
    });
    // Polling every 5 ms is needed because a modal box would hold Click until something closes it.
    closer.start(5);
    Click(D3);
    closer.stop();
    EXPECT_EQ(messages, QStringList{"Out of discs"});
    EXPECT_FALSE(boxShown);
}

TEST_F(MainWindow, AHumanMoveAndTheComputersReplyAsTheWindowShowsThem) {
    Show();
    Trigger("LevelEasy"); // quick under the sanitizers too
    Click(D3);
    // The computer's answer depends on the clock (its ties are broken by the tick count).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // A row reads as Black's move, a bar and White's move; the wait ends once something
            // follows the bar, whichever reply the computer chose.
            return Rows().size() == 1 && Rows()[0].startsWith("D3|") && !Rows()[0].endsWith("|");
        },
        60000));
    DeliverPostedMessages();
    // The count is the same for each possible reply: D3 turns one disc, giving 4 to 1, and the
    // answer adds one and turns one, giving 3 to 3.
    EXPECT_EQ(Text("PiecesCount"), "Black Pieces:  3     White Pieces:  3");
    EXPECT_EQ(Text("State"), "Black player's turn...");
    EXPECT_EQ(sounds, (QStringList{"MOVE.wav", "MOVE.wav"}));
    EXPECT_TRUE(Enabled("HistoryBackward"));
    EXPECT_TRUE(Enabled("HistoryCopy"));
    EXPECT_TRUE(Game().Modified());

    // Taking Black's move back shows it with Black to move; the computer waits.
    Trigger("HistoryBackward");
    // The first step takes back White's reply, the second Black's D3. The row stays in the list
    // because the moves can still be played again.
    Trigger("HistoryBackward");
    EXPECT_EQ(Game().GetTurn(), plSecond);
    EXPECT_EQ(Text("PiecesCount"), "Black Pieces:  2     White Pieces:  2");
    EXPECT_TRUE(Enabled("HistoryFoward"));
    EXPECT_EQ(Rows().size(), 1);

    Trigger("ControlEnableSounds");
    // A different move from here replaces the moves that were taken back: there is one row again,
    // now beginning with C4.
    Click(C4);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return Rows().size() == 1 && Rows()[0].startsWith("C4|") && !Rows()[0].endsWith("|");
        },
        60000));
    // Two more moves were made, but the list still holds two sounds, as sounds were switched off
    // before them.
    EXPECT_EQ(sounds.size(), 2);
}

TEST_F(MainWindow, ActionsFollowTheStateOfTheGame) {
    ShowForTwoHumans();
    struct Expect {
        const char* action;
        bool enabled;
    };
    // The state's name goes into the failure text, since the same commands are checked again in
    // several states.
    auto check = [&](const char* state, std::initializer_list<Expect> list) {
        for (const Expect& e : list)
            EXPECT_EQ(Enabled(e.action), e.enabled) << state << ": " << e.action;
    };
    check("new game", {{"ControlPause", true},
                       {"ControlResume", false},
                       {"ComputerSuggest", true},
                       {"ComputerPlayNow", false},
                       {"HistoryFirst", false},
                       {"HistoryFoward", false},
                       {"HistoryCopy", false},
                       {"GameSetupBoard", true},
                       {"HistoryMoveToBlack", false}});
    EXPECT_TRUE(Ticked("ComputerPlaysNone"));
    EXPECT_TRUE(Ticked("LevelMedium"));
    EXPECT_TRUE(Ticked("BoardSizeMedium"));
    EXPECT_TRUE(Ticked("Rotate000"));
    EXPECT_TRUE(Ticked("ViewSelectablePositions"));

    Trigger("ControlPause");
    check("paused", {{"ControlPause", false}, {"ControlResume", true}, {"ComputerSuggest", false}});
    EXPECT_FALSE(Child("btnResume")->isHidden());
    EXPECT_TRUE(Child("btnPause")->isHidden());
    Trigger("ControlResume");

    Click(D3);
    auto* list = form->findChild<QTreeView*>("History");
    // Row 0 has a move for Black and none yet for White, so only the command for Black's move can
    // be enabled.
    list->setCurrentIndex(list->model()->index(0, 0));
    check("a row selected",
          {{"HistoryMoveToBlack", true}, {"HistoryMoveToWhite", false}, {"HistoryCopy", true}});
    Trigger("HistoryMoveToBlack");
    // The command goes to the position before Black's move, so the count is 2 to 2 again and not
    // the 4 to 1 that follows D3.
    EXPECT_EQ(Text("PiecesCount"), "Black Pieces:  2     White Pieces:  2");

    Trigger("GameSetupBoard");
    check("setup", {{"ControlPause", false},
                    {"ControlResume", false},
                    {"ComputerSuggest", false},
                    {"GameSetupBoard", false},
                    {"HistoryShow", false},
                    {"HistoryBackward", false},
                    {"HistoryCopy", false}});
    // The tick stays while setup disables the command and hides the history panel, so it must not
    // be read as "the panel is visible".
    EXPECT_TRUE(Ticked("HistoryShow"));
}

TEST_F(MainWindow, LevelsSizesRotationAndMemory) {
    ShowForTwoHumans();
    WhenModal([](QWidget* dialog) {
        dialog->findChild<QSpinBox*>("SearchDepth")->setValue(12);
        dialog->findChild<QPushButton*>("btnOK")->click();
    });
    Trigger("LevelCustom");
    // The ticks follow the depth and not the command used: 12 is the depth of Difficult, while the
    // 10 chosen below matches no fixed level and so counts as custom.
    EXPECT_TRUE(Ticked("LevelDifficult"));
    EXPECT_FALSE(Ticked("LevelCustom"));
    Trigger("ComputerPlaysBlack");
    EXPECT_EQ(form->windowTitle(), "Flipstone - Computer (Difficult) vs. Human");
    Trigger("ComputerPlaysNone");
    WhenModal([](QWidget* dialog) {
        dialog->findChild<QSpinBox*>("SearchDepth")->setValue(10);
        dialog->findChild<QPushButton*>("btnOK")->click();
    });
    Trigger("LevelCustom");
    EXPECT_TRUE(Ticked("LevelCustom"));
    EXPECT_EQ(form->windowTitle(), "Flipstone - Human vs. Human");

    Trigger("RotateConterClockwise");
    EXPECT_EQ(Game().BoardAngle(), 270);
    EXPECT_TRUE(Ticked("Rotate270"));
    // Four quarter turns go from 270 through 0, 90 and 180 back to 270, so the angle has to wrap
    // at 360.
    for (int i = 0; i < 4; ++i)
        Trigger("RotateClockwise");
    EXPECT_EQ(Game().BoardAngle(), 270);

    const QSize medium = form->size();
    Trigger("BoardSizeLarge");
    EXPECT_EQ(Game().SquareSize(), 60);
    EXPECT_TRUE(Ticked("BoardSizeLarge"));
    // Each of the eight squares in a row grows from 50 to 60 pixels, so the window grows by 80
    // both ways.
    EXPECT_EQ(form->width(), medium.width() + 8 * 10);
    EXPECT_EQ(form->height(), medium.height() + 8 * 10);

    // 1572864 is one and a half times 1048576; accepting the dialog without a change cuts it to
    // the whole 1048576.
    Game().SetMaxMemory(1572864);
    PressInNextDialog("btnYes");
    Trigger("GameMemoryOptions");
    EXPECT_EQ(Game().MaxMemory(), 1048576u);
}

TEST_F(MainWindow, SuggestionIsShownAsTheSelectionAndPlayedOrDroppedByKey) {
    ShowForTwoHumans();
    Trigger("ComputerSuggest");
    EXPECT_FALSE(Child("SuggestionCommands")->isHidden());
    EXPECT_EQ(Text("State"), "");
    // Esc drops the suggestion without a move, whereas Return below plays it and passes the turn
    // to White.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    DeliverPostedMessages();
    EXPECT_TRUE(Child("SuggestionCommands")->isHidden());
    EXPECT_EQ(Text("State"), "Black player's turn...");

    Trigger("ComputerSuggest");
    QTest::keyClick(form.get(), Qt::Key_Return);
    DeliverPostedMessages();
    EXPECT_EQ(Rows().size(), 1);
    EXPECT_EQ(Game().GetTurn(), plFirst);
}

// A suggestion at a custom depth runs for seconds; the window answers meanwhile and Esc ends
// it. Otherwise it selects the move that the board's own search of the position chooses.
TEST_F(MainWindow, ASuggestionIsTheBoardsSearchAndEscEndsItWhileItRuns) {
    ShowForTwoHumans();
    Click(D3);
    SetTickSource([] { return 0u; }); // equally scored moves: the first one found
    TPositionTable& table = Game().GetBoard().GetPositionTable();
    // The comparison search runs on a copy, so the game in the window keeps its position. Depth,
    // memory limit and table count are the same as for the suggestion; otherwise the two could
    // choose different moves.
    std::unique_ptr<TGameBoard> copy = Game().Board().Create();
    copy->Assign(Game().Board());
    table.SetCount(1);
    const int searched = copy->FindBestMove(7, Game().MaxMemory(), nullptr);
    Game().SetSearchDepth(7);
    table.SetCount(1);
    Trigger("ComputerSuggest");
    const TMovementPath suggested = Game().Selection();
    // The search gives a move index and the suggestion a path. Selecting the index turns it into a
    // path that can be compared with the one kept above.
    Game().SelectMoveIndex(searched);
    EXPECT_EQ(Game().Selection(), suggested);
    SetTickSource(nullptr);
    Game().ClearSelection();
    DeliverPostedMessages();

    const std::string shown = Game().BoardAsText();
    Game().SetSearchDepth(14);
    bool answered = false;
    // The timer can fire only if the search lets events through. If the search held the window,
    // trigger would return with answered still false.
    QTimer::singleShot(20, form.get(), [&] {
        answered = true;
        QTest::keyClick(form.get(), Qt::Key_Escape);
    });
    // The idle pass refreshes the command's state first, because trigger does nothing on a
    // disabled action.
    emit Application().Idle();
    Act("ComputerSuggest")->trigger();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(Game().Selection().empty());
    DeliverPostedMessages();
    EXPECT_TRUE(Child("SuggestionCommands")->isHidden());
    EXPECT_EQ(Text("State"), "White player's turn...");
    // A search that is ended early must leave the shown position, the history and the running game
    // as they were.
    EXPECT_EQ(Game().BoardAsText(), shown);
    EXPECT_EQ(Rows().size(), 1);
    EXPECT_TRUE(Game().Playing());
}

TEST_F(MainWindow, BoardSetupAppliedWithWhiteFirstOrReverted) {
    ShowForTwoHumans();
    Click(D3);
    Click(C3);
    Trigger("GameSetupBoard");
    EXPECT_EQ(form->windowTitle(), "Flipstone - Board Setup");
    EXPECT_FALSE(Child("BoardSetupBar")->isHidden());
    EXPECT_TRUE(Child("HistoryPanel")->isHidden());
    EXPECT_FALSE(Child("btnRevertChanges")->isHidden());
    // In setup the flag tells of edits to the position, so it is down until the first piece
    // changes.
    EXPECT_FALSE(Game().Modified());

    // Black piece: empty -> black, black -> empty, white -> black.
    form->findChild<QToolButton*>("btnBlackPiece")->click();
    Click(A1);
    EXPECT_EQ(Game().GetPiece(A1), pvBlack);
    Click(A1);
    EXPECT_EQ(Game().GetPiece(A1), pvEmpty);
    Click(C3);
    EXPECT_EQ(Game().GetPiece(C3), pvBlack);
    EXPECT_TRUE(Game().Modified());

    // Esc reverts: the two moves are back.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    DeliverPostedMessages();
    EXPECT_EQ(Game().BoardMode(), gbmPlay);
    EXPECT_EQ(Rows(), (QStringList{"D3|C3"}));
    EXPECT_EQ(Game().GetPiece(C3), pvWhite);
    EXPECT_FALSE(Game().Modified());
    // The backup is needed only for the revert and must be gone once setup has ended.
    EXPECT_EQ(form->SetupBackup(), nullptr);
    EXPECT_TRUE(Enabled("HistoryBackward"));

    // Apply with White first: a fresh history that White begins.
    Trigger("GameSetupBoard");
    form->findChild<QToolButton*>("btnWhiteTurn")->click();
    QTest::keyClick(form.get(), Qt::Key_Return);
    DeliverPostedMessages();
    EXPECT_EQ(Game().GetTurn(), plFirst);
    EXPECT_FALSE(Enabled("HistoryBackward"));
    EXPECT_FALSE(Child("HistoryPanel")->isHidden());
    // E3 is a legal first move for White here: it closes in Black's D3 against White's C3.
    Click(E3);
    auto* list = form->findChild<QTreeView*>("History");
    // The first column belongs to the side that begins, so its caption changes to White and
    // White's move is listed there.
    EXPECT_EQ(ColumnCaptions(*list)[1], "White");
    EXPECT_EQ(Rows(), (QStringList{"E3|"}));

    // Clear Board presses Black Plays First again.
    Trigger("GameSetupBoard");
    form->findChild<QToolButton*>("btnWhiteTurn")->click();
    form->findChild<QToolButton*>("btnClearBoard")->click();
    DeliverPostedMessages();
    EXPECT_TRUE(form->findChild<QToolButton*>("btnBlackTurn")->isChecked());
    EXPECT_EQ(Text("PiecesCount"), "Black Pieces:  0     White Pieces:  0");
}

TEST_F(MainWindow, SavedMidwayAndReopenedAtTheSameMove) {
    ShowForTwoHumans();
    Click(D3);
    Click(C3);
    Click(C4);
    // The game is saved one step back, so the file has to hold both the current position and the
    // move C4 that was taken back.
    Trigger("HistoryBackward");
    const std::string position = Game().BoardAsText();
    AnswerFileDialogs(dir.filePath("midway.oth"));
    Trigger("GameSave");
    EXPECT_FALSE(Game().Modified());
    EXPECT_TRUE(QFile::exists(dir.filePath("midway.oth")));

    Trigger("GameNew");
    EXPECT_TRUE(Rows().isEmpty());
    AnswerFileDialogs(dir.filePath("midway.oth"));
    Trigger("GameOpen");
    EXPECT_EQ(Game().BoardAsText(), position);
    EXPECT_EQ(Rows(), (QStringList{"D3|C3", "C4|"}));
    EXPECT_TRUE(Enabled("HistoryFoward"));
    EXPECT_TRUE(Game().Playing());

    // A damaged file is refused and the game stays.
    std::ofstream(dir.filePath("bad.oth").toStdString()) << "x";
    AnswerFileDialogs(dir.filePath("bad.oth"));
    Trigger("GameOpen");
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(Game().BoardAsText(), position);
    EXPECT_TRUE(Game().Playing());
}

// The game is kept and in play after a save over a file the user made read-only; a
// writable file is replaced and keeps its mode.
TEST_F(MainWindow, SavingOverAReadOnlyFileIsRefusedAndTheGamePlaysOn) {
    ShowForTwoHumans();
    Click(D3);
    const QString file = dir.filePath("kept.oth");
    std::ofstream(file.toStdString()) << "old";
    ASSERT_EQ(::chmod(QFile::encodeName(file), 0444), 0);
    AnswerFileDialogs(file);
    Trigger("GameSave");
    EXPECT_EQ(messages,
              QStringList("Cannot create file \"" + file + "\". " + std::strerror(EACCES)));
    EXPECT_EQ(Read(file), "old");
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(file), &status), 0);
    // The mask drops the file-type bits of st_mode and leaves the permission bits.
    EXPECT_EQ(status.st_mode & 07777, 0444u);
    EXPECT_TRUE(Game().Modified());
    EXPECT_TRUE(Game().Playing());
    Click(C3);
    EXPECT_EQ(Rows(), (QStringList{"D3|C3"}));

    ASSERT_EQ(::chmod(QFile::encodeName(file), 0640), 0);
    messages.clear();
    Trigger("GameSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_FALSE(Game().Modified());
    EXPECT_NE(Read(file), "old");
    ASSERT_EQ(::stat(QFile::encodeName(file), &status), 0);
    // Whichever way the content is replaced, the file must not end up with the default mode of a
    // new file.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// Only a regular file is opened, from the command line or the Open dialog: a FIFO (which
// would hold the window until something wrote to it) and a folder are no game files. A name
// is opened with the bytes it was given, valid text or not.
TEST_F(MainWindow, GameFilesAreRegularFilesOpenedByTheirOwnBytes) {
    ShowForTwoHumans();
    Click(D3);
    // The byte FF cannot occur in UTF-8, so this name would not survive a trip through QString.
    // The file is therefore saved under a plain name and then renamed by its bytes.
    const QByteArray oddName = QFile::encodeName(dir.path()) + "/game-\xFF.oth";
    AnswerFileDialogs(dir.filePath("game.oth"));
    Trigger("GameSave");
    // Not a name that Qt's text could carry.
    ASSERT_EQ(::rename(QFile::encodeName(dir.filePath("game.oth")), oddName), 0);
    form.reset();

    Create();
    // The form takes the name as bytes here, set between creating and showing the window, because
    // the start-up opens the file.
    form->CommandLine = {oddName};
    form->show();
    DeliverPostedMessages();
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(Rows(), (QStringList{"D3|"}));
    form.reset();

    TFifoWatch fifo(QFile::encodeName(dir.filePath("fifo.oth")).toStdString());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.oth"));
    for (const QString& name : {dir.filePath("fifo.oth"), dir.filePath("folder.oth")}) {
        messages.clear();
        Show({name});
        EXPECT_EQ(messages, QStringList("Invalid Flipstone File")) << name.toStdString();
        EXPECT_TRUE(Rows().isEmpty());
        EXPECT_EQ(Game().BoardMode(), gbmPlay);
        // A move on the new board gives a row that must still be there after the dialog's file is
        // refused.
        Click(D3);
        Game().SetModified(false); // no save query before the dialog
        messages.clear();
        if (name.endsWith("fifo.oth")) {
            // As the user did: typed into the real dialog, which takes it as an existing file.
            TypeInNextFileDialog(name);
        } else {
            // The dialog itself would open a folder typed into it.
            AnswerFileDialogs(name);
        }
        Trigger("GameOpen");
        EXPECT_EQ(messages, QStringList("Invalid Flipstone File")) << name.toStdString();
        EXPECT_EQ(Rows(), (QStringList{"D3|"}));
        EXPECT_TRUE(Game().Playing());
        form.reset();
    }
    // The refusal has to come without opening the FIFO for reading, which would block until a
    // writer appeared.
    EXPECT_EQ(fifo.Readers(), 0);
}

// A FIFO where the settings file belongs would hold the start until something wrote to it,
// and the close as well: it reads as settings that cannot be read, and is left as it is.
TEST_F(MainWindow, ASettingsFileThatIsNoFileGivesTheDefaultsAndIsLeftAlone) {
    // Nothing has been stored yet, so the folder is made here before the FIFO can be put in it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile).absolutePath()));
    TFifoWatch fifo(QFile::encodeName(settingsFile).toStdString());
    Show();
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(form->pos(), QPoint(119, 63));
    EXPECT_EQ(Game().SearchDepth(), 8);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(fifo.Readers(), 0);
    // Closing must not write the settings over it: a regular file put in its place would show
    // here.
    EXPECT_TRUE(fifo.IsFifo());
}

TEST_F(MainWindow, AFinishedGameIsLoggedOnceAndTheRecordCopied) {
    ShowForTwoHumans();
    Trigger("GameSetupBoard");
    // The text has one character for each square, index 0 being A1. With White on B1 and Black on
    // C1, Black's A1 turns the only white disc, which ends the game 3 to 0.
    std::string text(64, ' ');
    text[1] = 'W';
    text[2] = 'B';
    Game().SetBoardAsText(text);
    form->findChild<QPushButton*>("btnApplyChanges")->click();
    DeliverPostedMessages();
    PressInNextDialog("btnNo");
    Click(A1);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !Read(dir.filePath("flipstone.log")).empty(); }, 10000));
    DeliverPostedMessages();
    // Comparing the whole file shows that the record was written just once; both counts are padded
    // to two digits.
    EXPECT_EQ(Read(dir.filePath("flipstone.log")), "BLACK (03-00): A1\r\n");
    EXPECT_EQ(Text("State"), "Black player won!");
    EXPECT_TRUE(Child("TimePanel")->isHidden());
    EXPECT_FALSE(Enabled("ControlResume"));
    Trigger("HistoryCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "BLACK (03-00): A1");
}

TEST_F(MainWindow, FullScreenCoversTheScreenAndEscLeavesIt) {
    Show();
    const QSize before = form->size();
    Trigger("ViewFullScreen");
    EXPECT_TRUE(form->IsFullScreen());
    // The board stands alone in a window of its own over the whole screen.
    EXPECT_NE(Game().window(), form.get());
    EXPECT_EQ(Game().window()->geometry(), form->screen()->geometry());
    EXPECT_EQ(Game().geometry(), Game().window()->rect());
    EXPECT_FALSE(Child("TurnIcon")->isHidden());
    // While full screen the board is in another window, where the main window's shortcuts would
    // not work, so it carries the actions itself. They are taken off again on return.
    EXPECT_TRUE(Game().actions().contains(form->Action("HistoryBackward")))
        << "shortcuts reach the board";
    QTest::keyClick(&Game(), Qt::Key_Escape);
    DeliverPostedMessages();
    EXPECT_FALSE(form->IsFullScreen());
    EXPECT_EQ(Game().window(), form.get());
    EXPECT_EQ(Game().SquareSize(), 50);
    EXPECT_EQ(Game().pos(), QPoint(0, Child("StateInfo")->height()));
    EXPECT_EQ(form->size(), before);
    EXPECT_TRUE(Child("TurnIcon")->isHidden());
    EXPECT_TRUE(Game().actions().isEmpty());

    // Closing leaves full screen first: the size stored is the one outside it.
    Trigger("ViewFullScreen");
    // If the full-screen size were 50 as well, finding 50 in the settings below would prove
    // nothing.
    ASSERT_NE(Game().SquareSize(), 50);
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->IsFullScreen());
    EXPECT_EQ(QSettings(settingsFile, QSettings::IniFormat).value("Board Square Size").toInt(), 50);
}

TEST_F(MainWindow, ShownAgainAfterHidingKeepsTheGame) {
    ShowForTwoHumans();
    Click(D3);
    form->hide();
    // A second show must not run the start-up again, which would begin a new game.
    form->show();
    DeliverPostedMessages();
    EXPECT_EQ(Rows(), (QStringList{"D3|"}));
}

TEST_F(MainWindow, NoMoveShowsWhenThePassIsTheOnlyMoveAndEnterPlaysIt) {
    ShowForTwoHumans();
    Trigger("GameSetupBoard");
    std::string text(64, ' ');
    // White's disc in the corner cannot be closed in, so Black has no move; White could take C1,
    // so the game is not over and Black has to pass.
    text[A1] = 'W';
    text[B1] = 'B';
    Game().SetBoardAsText(text);
    form->findChild<QPushButton*>("btnApplyChanges")->click();
    DeliverPostedMessages();
    emit Application().Idle();
    auto* noMove = form->findChild<QPushButton*>("btnNoMove");
    EXPECT_FALSE(noMove->isHidden());
    EXPECT_TRUE(noMove->isEnabled());
    QTest::keyClick(form.get(), Qt::Key_Return);
    DeliverPostedMessages();
    // btnNoMove is shown and hidden in the idle pass, so one has to run after the move before the
    // button is checked.
    emit Application().Idle();
    EXPECT_EQ(Game().GetTurn(), plFirst);
    EXPECT_TRUE(noMove->isHidden());
    EXPECT_EQ(sounds, (QStringList{"NULL_MOVE.wav"}));
}
