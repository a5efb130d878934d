// test-kind: gui
// Mouse input of the board control: clicks, setup stepping, play-mode selection, drag and drop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "tests/framework/support/gui/ControlTesting.h"
#include "tests/framework/support/gui/GridControl.h"

namespace {

const QColor Light(240, 220, 170);

// Drives a shown control with synthetic mouse events at fixed pixel positions. Tests that do not
// call StartPlaying work in setup mode, where clicks and drags edit the board directly.
class BoardInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without border lines, squares of 60 fill the 480 by 480 window exactly, so square 0
        // starts at pixel 0,0. Centre and the pixel checks rely on that.
        control.SetSquareBorderColor(clNone);
        control.SetSquareSize(60);
        control.resize(480, 480);
        control.show();
        DeliverPostedMessages();
        // Records the square and leaves the handled flag alone, so the control still goes on to
        // act on the click.
        control.OnSquareClick = [this](TGameBoardControl*, int square, bool&) {
            clicks.push_back(square);
        };
    }
    // Starts from the grid's opening position in play mode. Messages are delivered at the end so
    // the mode change is fully announced before the test begins.
    void StartPlaying(TSelectionOptions options) {
        control.SetSelectionOptions(options);
        control.Grid().Reset();
        control.SetBoardMode(gbmPlay);
        DeliverPostedMessages();
    }

    // Follows Qt's convention: the button that changed is separate from the buttons held
    // afterwards, so a press lists its own button as held and a release does not. sendEvent runs
    // the handler before it returns, but what the control posts from there still waits for
    // DeliverPostedMessages.
    void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(p), QPointF(control.mapToGlobal(p)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&control, &event);
    }
    void Press(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        Send(QEvent::MouseButtonPress, p, button, button);
    }
    void Move(QPoint p, Qt::MouseButtons buttons = Qt::LeftButton) {
        Send(QEvent::MouseMove, p, Qt::NoButton, buttons);
    }
    void Release(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        Send(QEvent::MouseButtonRelease, p, button, Qt::NoButton);
    }
    void ClickAt(QPoint p) {
        Press(p);
        Release(p);
    }
    // Column from the remainder, row from the quotient: square 20 is column 4, row 2, so its
    // centre is (270, 150).
    static QPoint Centre(int square) { return QPoint(square % 8 * 60 + 30, square / 8 * 60 + 30); }
    // The first move covers just the three pixels that start a drag; the second carries the piece
    // to the target.
    void Drag(int from, QPoint to) {
        Press(Centre(from));
        Move(Centre(from) + QPoint(3, 0));
        Move(to);
        Release(to);
    }

    TGridControl control;
    std::vector<int> clicks;
};

} // namespace

TEST_F(BoardInputTest, SetupClicksStepThroughEveryPieceCode) {
    std::vector<int> pieces;
    for (int i = 0; i < 4; ++i) {
        ClickAt(Centre(20));
        pieces.push_back(control.GetSquarePiece(20));
    }
    // The first click turns the empty square into code 0, then come 1, -1 for empty, and 0 again,
    // so the cycle wraps after three clicks.
    EXPECT_EQ(pieces, (std::vector<int>{0, 1, -1, 0}));
    EXPECT_EQ(clicks, (std::vector<int>{20, 20, 20, 20}));
    // This replaces the recording handler, so clicks collects nothing from here on.
    control.OnSquareClick = [](TGameBoardControl*, int, bool& handled) { handled = true; };
    ClickAt(Centre(20));
    EXPECT_EQ(control.GetSquarePiece(20), 0); // a handled click does nothing more
}

TEST_F(BoardInputTest, AClickNeedsPressAndReleaseOnOneSquare) {
    // With dragging off, none of these gestures can turn into a drag, and the result depends on
    // the click rule alone.
    control.SetAutoDragDrop(false);
    Press(Centre(20));
    // Small movement within the square does not spoil the click. Of the four gestures here this
    // one counts; the others end on another square, end off the board or use the right button.
    Move(Centre(20) + QPoint(2, 1));
    Release(Centre(20) + QPoint(2, 1));
    Press(Centre(20));
    Release(Centre(21));
    Press(Centre(7));
    Release(QPoint(470, 485)); // below the board
    Press(Centre(21), Qt::RightButton);
    Release(Centre(21), Qt::RightButton);
    EXPECT_EQ(clicks, std::vector<int>{20});
}

TEST_F(BoardInputTest, ADoubleClickActsAsOneClick) {
    const QPoint p = Centre(12);
    Press(p);
    Release(p);
    // Qt reports the second press of a double click as MouseButtonDblClick, not as another press.
    // Were it taken for a press, the last release would make a second click and step the piece to
    // code 1.
    Send(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
    Release(p);
    EXPECT_EQ(clicks, std::vector<int>{12});
    EXPECT_EQ(control.GetSquarePiece(12), 0);
}

TEST_F(BoardInputTest, SetupDragMovesAndReplacesPieces) {
    // Text fills the board from square 0: "o" on 0, nothing on 1, "x" on 2. The "o" is piece code
    // 1, which the check on square 27 expects after the drop.
    control.SetBoardAsText("o.x");
    std::vector<std::string> drag;
    control.OnSquareDragStart = [&](TGameBoardControl*) { drag.push_back("start"); };
    control.OnSquareDragEnd = [&](TGameBoardControl*) { drag.push_back("end"); };
    control.OnSquareDragDrop = [&](TGameBoardControl*, int s, int t) {
        drag.push_back(std::to_string(s) + "-" + std::to_string(t));
    };

    // Less than three pixels is no drag; three pixels start one and the square shows empty.
    Press(Centre(0));
    Move(Centre(0) + QPoint(2, 0));
    EXPECT_EQ(control.DragSquare(), -1);
    Move(Centre(0) + QPoint(3, 0));
    EXPECT_EQ(control.DragSquare(), 0);
    // Pixel (30, 30) is the centre of square 0. It shows the bare light square while the piece is
    // in the air, although the move is made at the release.
    EXPECT_EQ(control.BoardBitmap().pixelColor(30, 30), Light);
    Move(Centre(27) + QPoint(10, 5));
    TPictureFolder().Save(control.grab().toImage(), "gridboard-drag.png");
    Release(Centre(27));
    EXPECT_EQ(control.DragSquare(), -1);
    EXPECT_EQ(control.GetSquarePiece(0), -1);
    EXPECT_EQ(control.GetSquarePiece(27), 1);
    EXPECT_TRUE(clicks.empty()); // the release after a drag is no click
    // The drop is reported between start and end, so a handler of the end event finds the piece
    // already moved.
    EXPECT_EQ(drag, (std::vector<std::string>{"start", "0-27", "end"}));

    Drag(27, Centre(2)); // onto an occupied square: replaced
    // The "o" from 27 now stands on 2, where the "x" was.
    EXPECT_EQ(control.BoardAsText().substr(0, 3), "..o");
    Drag(2, Centre(2));            // onto its own square: nothing moves
    // The board ends at pixel row 479, so row 484 is just below it. Letting go there must leave
    // the piece on its square.
    Drag(2, QPoint(470, 479 + 5)); // off the board: refused
    EXPECT_EQ(control.BoardAsText().substr(0, 3), "..o");
    EXPECT_EQ(control.BoardBitmap().pixelColor(150, 30), QColor(30, 30, 30)); // drawn again
}

TEST_F(BoardInputTest, PlayModeClicksSelectCompleteAndPlay) {
    // This option plays a selection as soon as it is complete, so the click on 9 makes the move
    // without a call to PlaySelection.
    StartPlaying(SelectionOptionBit(soAutoPlayComplete));
    ClickAt(Centre(1));
    EXPECT_EQ(control.Selection(), TMovementPath{1});
    ClickAt(Centre(1)); // the last selected square is taken back
    EXPECT_TRUE(control.Selection().empty());
    ClickAt(Centre(20)); // empty, not selectable
    EXPECT_TRUE(control.Selection().empty());
    ClickAt(Centre(1));
    ClickAt(Centre(9));
    EXPECT_EQ(control.GetTurn(), plFirst);
    EXPECT_EQ(control.Grid().Cell(9), 2);
    EXPECT_EQ(control.GameHistory().Count(), 1);
    EXPECT_EQ(control.GameHistory()[0].Path, (TMovementPath{1, 9}));
}

TEST_F(BoardInputTest, AutoCompletePlaysAMoveWithoutChoiceAtOnce) {
    // The two options work in sequence: the first extends the selection to 1, 9, the second plays
    // it.
    StartPlaying(SelectionOptionBit(soAutoComplete) | SelectionOptionBit(soAutoPlayComplete));
    ClickAt(Centre(1)); // 1 can only go to 9
    EXPECT_EQ(control.GetTurn(), plFirst);
    EXPECT_EQ(control.Grid().Cell(9), 2);
}

TEST_F(BoardInputTest, NoSelectionOrDragWhileTheComputerIsToMoveOrPaused) {
    StartPlaying(0);
    ClickAt(Centre(1));
    ASSERT_EQ(control.Selection(), TMovementPath{1});
    // The selection is made before the pause, so the checks below show that pausing keeps it but
    // stops it from growing, being dragged or being played.
    control.SetPaused(true);
    ClickAt(Centre(2));
    EXPECT_EQ(control.Selection(), TMovementPath{1});
    EXPECT_FALSE(control.StartPieceDrag(Centre(2).x(), Centre(2).y(), true));
    // A selection left standing is not played while paused.
    ClickAt(Centre(9));
    // The turn check matters as much as the return value: a refused play must not hand the move to
    // the other side.
    EXPECT_FALSE(control.PlaySelection());
    EXPECT_EQ(control.GetTurn(), plSecond);
    ClickAt(Centre(1)); // but the last selected square can still be clicked away
    EXPECT_TRUE(control.Selection().empty());
}

TEST_F(BoardInputTest, PlayDragShowsTheRefusingCursorAndPlaysTheDrop) {
    // No automatic options are set, so it is the drop itself that plays the move.
    StartPlaying(0);
    Press(Centre(1));
    Move(Centre(1) + QPoint(3, 0));
    ASSERT_EQ(control.DragSquare(), 1);
    // Piece 1 can go to 9 only, so over 18 the cursor refuses, and over 9 it changes back while
    // the same drag goes on.
    Move(Centre(18));
    EXPECT_EQ(control.cursor().shape(), Qt::ForbiddenCursor);
    Move(Centre(9));
    EXPECT_EQ(control.cursor().shape(), Qt::PointingHandCursor);
    Release(Centre(9));
    EXPECT_EQ(control.GetTurn(), plFirst);
    EXPECT_EQ(control.Grid().Cell(9), 2);
    EXPECT_EQ(control.GameHistory().Count(), 1);
}

TEST_F(BoardInputTest, HandCursorOverSquaresThatReact) {
    StartPlaying(0);
    // No button is held, so this is hovering, not dragging.
    Move(Centre(1), Qt::NoButton);
    EXPECT_EQ(control.Cursor(), crHandPoint);
    Move(Centre(20), Qt::NoButton);
    EXPECT_EQ(control.Cursor(), crDefault);
    // Square 1 can be clicked as well as dragged, so the hand must stay when dragging is turned
    // off.
    control.SetAutoDragDrop(false);
    Move(Centre(1), Qt::NoButton);
    EXPECT_EQ(control.Cursor(), crHandPoint);
    Move(Centre(57), Qt::NoButton); // player 1's piece: not selectable now
    EXPECT_EQ(control.Cursor(), crDefault);
}

TEST_F(BoardInputTest, TheRoadOfAHumanMove) {
    StartPlaying(SelectionOptionBit(soAutoPlayComplete));
    ClickAt(Centre(1));
    // Clears the notifications of the first click, so the log starts with the one that completes
    // the move.
    DeliverPostedMessages();
    TEventLog log(control);
    ClickAt(Centre(9));
    // The move's begin and end are reported during the click itself. Changes to selection,
    // history, turn and board are posted, so they appear after the messages are delivered.
    EXPECT_EQ(log.names,
              (std::vector<std::string>{"MoveBegin", "MoveEnd"})); // the rest comes later
    DeliverPostedMessages();
    // The whole list is compared, which fixes both the order and the repeat: SelectionChange comes
    // before and after HistoryChange. Code that reacts to these events can depend on that order.
    EXPECT_EQ(log.names,
              (std::vector<std::string>{"MoveBegin", "MoveEnd", "SelectionChange", "HistoryChange",
                                        "SelectionChange", "TurnChange", "BoardChange"}));
    EXPECT_TRUE(control.Selection().empty());
    EXPECT_TRUE(control.Modified());
}

TEST_F(BoardInputTest, PlaySelectionPlaysOnlyInAGameBeingPlayed) {
    // Setup mode: nothing is played, whatever the selection says.
    control.Grid().Reset();
    control.SetSelection(TMovementPath{1, 9});
    EXPECT_FALSE(control.PlaySelection());
    EXPECT_EQ(control.Grid().Cell(1), plSecond);

    // Without automatic play the finished path 1, 9 stays selected until PlaySelection is called,
    // which also clears it.
    StartPlaying(0);
    ClickAt(Centre(1));
    ClickAt(Centre(9));
    EXPECT_EQ(control.Selection(), (TMovementPath{1, 9}));
    // Clicking away works for the last selected square alone, and that is now 9, not 1.
    ClickAt(Centre(1)); // an earlier square is judged like any other: refused
    EXPECT_EQ(control.Selection(), (TMovementPath{1, 9}));
    EXPECT_TRUE(control.PlaySelection());
    EXPECT_EQ(control.Grid().Cell(9), plSecond);
    EXPECT_TRUE(control.Selection().empty());

    // The empty selection is the game's to judge: here the pass of a side without a step.
    control.SetBoardMode(gbmSetup);
    // Leaves a single piece on square 27, after 27 empty ones, and the turn then goes to the
    // second player, who has no step to make.
    control.SetBoardAsText(std::string(27, '.') + "x");
    control.SetTurn(plSecond);
    control.SetBoardMode(gbmPlay);
    DeliverPostedMessages();
    ASSERT_TRUE(control.Selection().empty());
    EXPECT_TRUE(control.PlaySelection());
    EXPECT_EQ(control.GetTurn(), plFirst);
    // A pass is recorded as the path -1. It is entry 0, although a move was played earlier in this
    // test, so returning from setup to play began a new history.
    EXPECT_EQ(control.GameHistory()[0].Path, TMovementPath{-1});
}
