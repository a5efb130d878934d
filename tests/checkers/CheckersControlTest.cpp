// test-kind: gui threaded
// The Checkers board control: squares and positions, selection and play of multi-hop paths,
// the move notation, the events passed on, piece images by square size and what it paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include "games/checkers/control/Checkers.h"
#include "games/checkers/control/CheckersBehaviour.h"
#include "platform/core/Exceptions.h"
#include "tests/checkers/support/CheckersTestSupport.h"
#include "tests/framework/support/gui/ControlTesting.h"
#include "tests/framework/support/gui/GlideFilm.h"

using namespace checkers;
using namespace checkers::test;

// Takes the built-in pictures away and brings them back, to see what a missing one does.
static void DropCheckersPictures() {
    // Qt requires its resource macros to be expanded outside any namespace, because they declare
    // an external function. That is why these two helpers stand before the anonymous namespace.
    Q_CLEANUP_RESOURCE(checkers_pictures);
}
// Resource registration holds for the whole process, so each drop has to be paired with this call.
// Otherwise later tests that change the square size would find no piece strips.
static void RestoreCheckersPictures() {
    Q_INIT_RESOURCE(checkers_pictures);
}

namespace {

// Re-exports the square handlers so that tests can call them directly, with chosen flags and
// squares, without going through mouse events.
class TTestCheckers : public TCheckers {
public:
    using TCheckers::DoSquareClick;
    using TCheckers::DoSquareDragOver;
    using TCheckers::DoSquareInfoTip;
};

class CheckersControlTest : public ::testing::Test {
protected:
    // Animations are off so that a test can read the board straight after a move. The fixed size
    // of 40 also decides the piece strip: it lies in the band from 36 to 45, which uses 24-pixel
    // pieces, and the missing-strip test starts from that.
    void SetUp() override {
        c.SetAnimateMoves(false);
        c.SetFixedSquareSize(true);
        c.SetSquareSize(40);
        c.resize(400, 400);
        c.show();
        DeliverPostedMessages();
    }
    // A game of two humans from the given position.
    void Play(std::initializer_list<std::pair<TPosition, char>> pieces, TPlayer turn) {
        // The computer is switched off first, so that it has no side to play when the board enters
        // play mode. Pieces are placed in setup mode and the history is reset afterwards, so move
        // numbers count from the given position.
        c.SetComputerPlayer(0);
        c.SetBoardMode(gbmSetup);
        Place(c.GetBoard(), pieces, turn);
        c.ResetHistory();
        c.SetBoardMode(gbmPlay);
        DeliverPostedMessages();
        // A fatal assertion inside a helper leaves only the helper, not the test that called it.
        // The test then runs on and may report further failures.
        ASSERT_TRUE(c.Playing());
    }
    // Follows the same order as the helper above, but takes the control's own starting position
    // and leaves out the check that play has begun.
    void PlayStart() {
        c.SetComputerPlayer(0);
        c.SetBoardMode(gbmSetup);
        c.GetBoard().Reset();
        c.ResetHistory();
        c.SetBoardMode(gbmPlay);
        DeliverPostedMessages();
    }
    // Squares count from 0 along rows of eight and include the light ones, while positions number
    // only the dark squares. Position 10 is square 19, for example, and position 32 is square 62.
    int Sq(TPosition pos) const { return c.PositionToSquare(pos); }
    // Turns positions into the square numbers the control works with: 10, 19, 26 becomes 19, 37,
    // 51.
    TMovementPath Path(std::initializer_list<TPosition> positions) const {
        TMovementPath path;
        for (TPosition pos : positions)
            path.push_back(Sq(pos));
        return path;
    }
    // The second argument of PlayPath is the index of the last square, not the number of squares:
    // 1 for a single hop, 2 for a double capture.
    bool Play(const TMovementPath& path) {
        return c.PlayPath(path, static_cast<int>(path.size()) - 1);
    }

    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    // The global point is worked out from the same local point to keep the two in agreement.
    void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(p), QPointF(c.mapToGlobal(p)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&c, &event);
    }
    QPoint Centre(int square) {
        const TRect r = c.GetSquareRect(square);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // The release passes NoButton as the held buttons because Qt reports the state after the
    // event, when the left button is already up. Queued work runs only after both halves of the
    // click.
    void Click(int square) {
        Send(QEvent::MouseButtonPress, Centre(square), Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, Centre(square), Qt::LeftButton, Qt::NoButton);
        DeliverPostedMessages();
    }
    // Makes a drag out of four events: a press, a small move that stays on the source square, a
    // move to the target and a release there. Moves name no changed button but report the left one
    // as held.
    void Drag(int from, int to) {
        const QPoint start = Centre(from);
        Send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, start + QPoint(3, 0), Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseMove, Centre(to), Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, Centre(to), Qt::LeftButton, Qt::NoButton);
        DeliverPostedMessages();
    }

    TTestCheckers c;
};

// Red man on 10 with a double capture over 15 and 23; White keeps a man on 29.
const std::initializer_list<std::pair<TPosition, char>> DoubleCapture = {
    {P10, 'b'}, {P15, 'w'}, {P23, 'w'}, {P29, 'w'}};

TEST_F(CheckersControlTest, ConstructorValues) {
    // A second control is built here because SetUp has already changed several of these values on
    // the shared one.
    TCheckers fresh;
    EXPECT_TRUE(fresh.TwoDigitsPositions());
    EXPECT_EQ(fresh.ComputerPlayer(), 1);
    EXPECT_EQ(fresh.SquareDarkColor(), 0x008000);
    EXPECT_EQ(fresh.SquareDarkSelectColor(), 0x00FF00);
    EXPECT_EQ(fresh.SquareDarkMarkColor(), 0x00FF00);
    // Colours keep blue in the high byte: 0x00AAFFFF is red 255, green 255, blue 170, the same
    // light colour that the painting test expects.
    EXPECT_EQ(fresh.SquareLightColor(), 0x00AAFFFF);
    EXPECT_EQ(fresh.SquareLightSelectColor(), 0x0000FF);
    EXPECT_EQ(fresh.SquareLightMarkColor(), 0x0000FF);
    EXPECT_EQ(fresh.CoordinatesDisplay(), slNone);
    EXPECT_EQ(fresh.CoordinatesOffset(), 4);
    EXPECT_EQ(fresh.SelectionOptions(),
              SelectionOptionBit(soAutoComplete) | SelectionOptionBit(soAutoPlayComplete));
    EXPECT_TRUE(fresh.AnimateMoves());
    EXPECT_TRUE(fresh.AutoDragDrop());
    // Zero means that no built-in strip size is in use. The control returns to this value when a
    // custom bitmap is set.
    EXPECT_EQ(fresh.PiecesSize(), 0);
    EXPECT_EQ(fresh.Behaviour(), CheckersBoardBehaviour);
}

TEST_F(CheckersControlTest, SquaresMapToPositions) {
    EXPECT_EQ(Sq(P01), 1);
    EXPECT_EQ(Sq(P05), 8);
    EXPECT_EQ(Sq(P32), 62);
    // Starts from a known position, so that the check after the two refused lookups shows the
    // output was left alone. Square 0 is a light corner and 64 is one past the last square.
    TPosition pos = P20;
    EXPECT_FALSE(c.SquareToPosition(0, pos));
    EXPECT_FALSE(c.SquareToPosition(64, pos));
    EXPECT_EQ(pos, P20);
    EXPECT_TRUE(c.SquareToPosition(62, pos));
    EXPECT_EQ(pos, P32);
    EXPECT_FALSE(c.IsValidSquare(0));
    EXPECT_TRUE(c.IsValidSquare(1));
    EXPECT_FALSE(c.IsValidSquare(-1));
}

TEST_F(CheckersControlTest, PathToMove) {
    TCheckersMove move = MakePath({P03, P07});
    // Eleven squares are one more than the ten at which the selection stops growing. The refusal
    // must also leave the move as it was, which is why it begins with 3-7 in it.
    TMovementPath eleven(11, Sq(P01));
    EXPECT_FALSE(c.PathToMove(eleven, 10, move));
    EXPECT_EQ(move.Count, 2);
    EXPECT_EQ(move.Path[0], P03);
    // Square 0 is light and has no position, so a path that contains it cannot become a move.
    EXPECT_FALSE(c.PathToMove({Sq(P01), 0}, 1, move));
    // An empty path with last index -1 counts as a success and gives a move of no squares. Callers
    // therefore cannot take true to mean that there is something to play.
    EXPECT_TRUE(c.PathToMove({}, -1, move));
    EXPECT_EQ(move.Count, 0);
    ASSERT_TRUE(c.PathToMove(Path({P10, P19, P26}), 2, move));
    EXPECT_TRUE(move.SamePath(MakePath({P10, P19, P26})));
    TMovementPath back;
    c.MoveToPath(move, back);
    EXPECT_EQ(back, Path({P10, P19, P26}));
}

TEST_F(CheckersControlTest, SetupClicksCycleThroughThePieces) {
    c.SetBoardMode(gbmSetup);
    DeliverPostedMessages();
    const int square = Sq(P18);
    // Empties the square first, so that the first click has to give a red man whatever stood there
    // before.
    c.SetSquarePiece(square, -1);
    // Each pair holds the piece code read by square, where -1 is empty, and the board value read
    // by position. The sixth entry repeats the first to show that the cycle starts again after the
    // empty square.
    const std::vector<std::pair<int, uint8_t>> cycle = {
        {pcRedMan, pvRedMan},       {pcRedKing, pvRedKing}, {pcWhiteMan, pvWhiteMan},
        {pcWhiteKing, pvWhiteKing}, {-1, pvEmpty},          {pcRedMan, pvRedMan}};
    for (auto [code, value] : cycle) {
        Click(square);
        EXPECT_EQ(c.GetSquarePiece(square), code);
        EXPECT_EQ(c.GetPiece(P18), value);
    }
    // Light squares take no piece, neither by click nor directly.
    const std::string before = c.BoardAsText();
    // The square to the right of a dark one on the same row is light, so this click must leave the
    // whole board text unchanged.
    Click(square + 1);
    c.SetSquarePiece(0, pcRedMan);
    EXPECT_EQ(c.GetSquarePiece(0), -1);
    EXPECT_EQ(c.BoardAsText(), before);
    // 7 is none of the codes in the cycle. The red man left by the last click disappears, so an
    // unknown code empties the square instead of being ignored.
    c.SetSquarePiece(square, 7);
    EXPECT_EQ(c.GetPiece(P18), pvEmpty);
}

TEST_F(CheckersControlTest, ClicksSelectCompleteAndPlay) {
    PlayStart();
    // The man on 11 can go to 15 or 16, so the selection cannot be completed and stays at one
    // square. A second click on the same square clears it.
    Click(Sq(P11));
    EXPECT_EQ(c.Selection(), Path({P11})) << "two moves diverge";
    Click(Sq(P11));
    EXPECT_TRUE(c.Selection().empty());
    // Neither click selects anything: 21 belongs to White while Red is to move, and the square
    // after 11 is light.
    Click(Sq(P21));
    Click(Sq(P11) + 1);
    EXPECT_TRUE(c.Selection().empty());
    // The man on 12 stands at the edge and has 16 as its only target. With the default selection
    // options, one click both completes the path and plays it.
    Click(Sq(P12));
    EXPECT_EQ(c.GetPiece(P16), pvRedMan) << "12-16 completes and plays at once";
    EXPECT_EQ(c.GetTurn(), plWhite);
    EXPECT_EQ(c.GetMoveText(plRed, 1), "12-16");
}

TEST_F(CheckersControlTest, ClicksPlayACaptureToItsChoice) {
    Play({{P10, 'b'}, {P15, 'w'}, {P23, 'w'}, {P24, 'w'}, {P29, 'w'}}, plRed);
    Click(Sq(P10));
    // The first hop over 15 is forced, so one click extends the path to 19. It stops there because
    // the man may go on to 26 or 28, and nothing is played yet.
    EXPECT_EQ(c.Selection(), Path({P10, P19}));
    EXPECT_EQ(c.GetPiece(P10), pvRedMan);
    // Clicking 28 settles the choice and plays both hops together. The man on 24 is taken, while
    // the one on 23, which belonged to the other branch, stays.
    Click(Sq(P28));
    EXPECT_EQ(c.GetPiece(P28), pvRedMan);
    EXPECT_EQ(c.GetPiece(P24), pvEmpty);
    EXPECT_EQ(c.GetPiece(P23), pvWhiteMan);
    EXPECT_EQ(c.GetTurn(), plWhite);
    EXPECT_EQ(c.GetMoveText(plRed, 1), "10-19-28");
}

TEST_F(CheckersControlTest, DragAndDrop) {
    PlayStart();
    std::vector<std::string> events;
    c.OnPositionDragStart = [&](TCheckers*) { events.push_back("start"); };
    c.OnPositionDragEnd = [&](TCheckers*) { events.push_back("end"); };
    c.OnPositionDragDrop = [&](TCheckers*, TPosition src, TPosition dst) {
        events.push_back("drop " + PositionToStr(src, true) + "-" + PositionToStr(dst, true));
    };
    // 12 to 15 is no legal hop. The drag still raises its start and end events, but no drop event,
    // as the list at the end of the test shows.
    Drag(Sq(P12), Sq(P15));
    EXPECT_EQ(c.GetPiece(P12), pvRedMan) << "an illegal hop puts the piece back";
    EXPECT_EQ(c.DragSquare(), -1);
    // Ends on a light square, which has no position to report in a drop event. The man goes back
    // here too.
    Drag(Sq(P12), Sq(P12) + 1);
    EXPECT_EQ(c.GetPiece(P12), pvRedMan);
    Drag(Sq(P12), Sq(P16));
    EXPECT_EQ(c.GetPiece(P16), pvRedMan);
    EXPECT_EQ(c.GetPiece(P12), pvEmpty);
    EXPECT_EQ(c.GetTurn(), plWhite);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "start", "end", "start",
                                                "drop 12-16", "end"}));
}

TEST_F(CheckersControlTest, DraggedHopsOfACapture) {
    c.SetRecordFullMovesOnly(true);
    Play(DoubleCapture, plRed);
    Drag(Sq(P10), Sq(P19));
    EXPECT_EQ(c.GetPiece(P19), pvRedMan);
    EXPECT_EQ(c.GetTurn(), plRed);
    // The trailing arrow marks a turn that is still open: the man has landed on 19 and must go on
    // over 23, so Red stays on turn.
    EXPECT_EQ(c.GetMoveText(plRed, 1), "10-19->");
    Drag(Sq(P19), Sq(P26));
    EXPECT_EQ(c.GetTurn(), plWhite);
    EXPECT_EQ(c.GetMoveText(plRed, 1), "10-19-26");
    // With full moves recorded, the second drag extends the record of the first one, so two drags
    // leave a single history entry.
    ASSERT_EQ(c.GameHistory().Count(), 1);
}

TEST_F(CheckersControlTest, SelectableSquaresInTheStartPosition) {
    PlayStart();
    EXPECT_TRUE(c.CanSelectSquare(Sq(P11)));
    EXPECT_TRUE(c.CanSelectSquare(Sq(P12)));
    // 21 is a white man while Red is to move. The man on 5 has the right colour but is blocked by
    // its own men, so neither can begin a move.
    EXPECT_FALSE(c.CanSelectSquare(Sq(P21)));
    EXPECT_FALSE(c.CanSelectSquare(Sq(P05)));
    EXPECT_FALSE(c.CanSelectSquare(Sq(P11) + 1));

    // 11 goes to 15 or 16: no completion. 12 only to 16.
    TMovementPath path = Path({P11});
    EXPECT_FALSE(c.CompletePath(path));
    EXPECT_EQ(path, Path({P11}));
    path = Path({P12});
    EXPECT_TRUE(c.CompletePath(path));
    EXPECT_EQ(path, Path({P12, P16}));
    // A path on a light square cannot be completed and must come back unchanged.
    TMovementPath light{0};
    EXPECT_FALSE(c.CompletePath(light));
    EXPECT_EQ(light, TMovementPath{0});

    // Plays the path that CompletePath has just filled in. The turn passes, so the answers for 11
    // and 21 are now the reverse of those at the top.
    EXPECT_TRUE(Play(path));
    EXPECT_EQ(c.GetTurn(), plWhite);
    EXPECT_EQ(c.GetPiece(P16), pvRedMan);
    EXPECT_FALSE(c.CanSelectSquare(Sq(P11)));
    EXPECT_TRUE(c.CanSelectSquare(Sq(P21)));
}

TEST_F(CheckersControlTest, ComputerTurnSelectsNothing) {
    PlayStart();
    // Red is on turn in the starting position, so giving Red to the computer leaves the user
    // nothing to select. Red is handed back before the test ends.
    c.SetComputerPlayer(plRed);
    EXPECT_FALSE(c.CanSelectSquare(Sq(P11)));
    c.SetComputerPlayer(0);
}

TEST_F(CheckersControlTest, TenSquaresAcceptNoMore) {
    PlayStart();
    // Fills the selection with ten squares, one short of the length PathToMove refuses. Even 16,
    // which the man on 12 could reach, is then not accepted.
    c.SetSelection(TMovementPath(10, Sq(P12)));
    EXPECT_FALSE(c.CanSelectSquare(Sq(P16)));
    c.SetSelection({});
}

TEST_F(CheckersControlTest, CaptureCompletesWhereOnlyOneContinuationExists) {
    Play(DoubleCapture, plRed);
    TMovementPath path = Path({P10});
    // Completion follows forced hops until the move ends: 10 takes 15 and lands on 19, then takes
    // 23 and lands on 26, with no other way at either point.
    EXPECT_TRUE(c.CompletePath(path));
    EXPECT_EQ(path, Path({P10, P19, P26}));
    // A simple move is not legal while a capture is.
    EXPECT_FALSE(c.IsValidStep(Path({P10, P14}), 1));
    EXPECT_FALSE(c.CanSelectSquare(Sq(P29)));
}

TEST_F(CheckersControlTest, CaptureStopsWhereThereIsAChoice) {
    // From 19 the man can go on over 23 to 26 or over 24 to 28.
    Play({{P10, 'b'}, {P15, 'w'}, {P23, 'w'}, {P24, 'w'}, {P29, 'w'}}, plRed);
    TMovementPath path = Path({P10});
    // False means only that the path is not a whole move. The forced hop to 19 has still been
    // added, so callers have to look at the path as well as the result.
    EXPECT_FALSE(c.CompletePath(path));
    EXPECT_EQ(path, Path({P10, P19}));
    // A step can be legal without ending the move: the hop to 19 is valid, but a capture that can
    // go on is not complete.
    EXPECT_TRUE(c.IsValidStep(path, 1));
    EXPECT_FALSE(c.IsCompleteMove(path, 1));
}

// The parameter says whether only full moves are recorded.
class MultiHopTest : public CheckersControlTest, public ::testing::WithParamInterface<bool> {};

// Plays the double capture in two calls. Turn, notation and selection must be the same for both
// settings, and only the number of history records may differ.
TEST_P(MultiHopTest, HopByHopIsOneTurnWithItsNotation) {
    c.SetRecordFullMovesOnly(GetParam());
    Play(DoubleCapture, plRed);
    EXPECT_TRUE(c.IsValidStep(Path({P10, P19}), 1));
    EXPECT_FALSE(c.IsCompleteMove(Path({P10, P19}), 1));
    EXPECT_TRUE(c.IsCompleteMove(Path({P10, P19, P26}), 2));
    // A single square is no step, since nothing has been moved yet.
    EXPECT_FALSE(c.IsValidStep(Path({P10}), 0));

    ASSERT_TRUE(Play(Path({P10, P19})));
    DeliverPostedMessages();
    EXPECT_EQ(c.GetTurn(), plRed);
    EXPECT_EQ(c.GetPiece(P15), pvEmpty);
    EXPECT_EQ(c.GetMoveText(plRed, 1), "10-19->");
    // The landing square stays selected and the continuations begin there.
    EXPECT_EQ(c.Selection(), Path({P19}));
    EXPECT_TRUE(c.CanSelectSquare(Sq(P26)));
    // Landing on 28 would need a man on 24 to jump over, and that square is empty in this
    // position.
    EXPECT_FALSE(c.CanSelectSquare(Sq(P28)));

    ASSERT_TRUE(Play(Path({P19, P26})));
    DeliverPostedMessages();
    EXPECT_EQ(c.GetTurn(), plWhite);
    EXPECT_EQ(c.GetMoveText(plRed, 1), "10-19-26");
    // Full-move recording merges both hops into one record; otherwise each hop has its own. The
    // notation is 10-19-26 either way, so the text is put together across the records of a turn.
    EXPECT_EQ(c.GameHistory().Count(), GetParam() ? 1 : 2);
    EXPECT_TRUE(c.CurrentRec().IsEmpty());
    if (GetParam()) {
        EXPECT_EQ(c.GameHistory().GetItem(0).Path, Path({P10, P19, P26}));
    }
}

INSTANTIATE_TEST_SUITE_P(RecordFullMovesOnly, MultiHopTest, ::testing::Bool());

TEST_F(CheckersControlTest, WholeCaptureInOnePath) {
    Play(DoubleCapture, plRed);
    std::vector<std::string> events;
    // The handler looks for the red man on the source square of each hop and adds a word to the
    // event if he has already left it, so the comparison below also checks the timing.
    c.OnAttackMove = [&](TCheckers*, TPosition src, TPosition dst, TPosition jmp) {
        // Raised before the position changes.
        events.push_back("attack " + PositionToStr(src, true) + "-" + PositionToStr(dst, true) +
                         " x" + PositionToStr(jmp, true) +
                         (c.GetPiece(src) == pvRedMan ? "" : " moved"));
    };
    c.OnSimpleMove = [&](TCheckers*, TPosition, TPosition) { events.push_back("simple"); };
    c.OnMoveBegin = [&](TGameBoardControl*) { events.push_back("begin"); };
    c.OnMoveEnd = [&](TGameBoardControl*) { events.push_back("end"); };
    // Both hops fall within a single begin and end pair, although each raises its own attack
    // event.
    ASSERT_TRUE(Play(Path({P10, P19, P26})));
    EXPECT_EQ(events,
              (std::vector<std::string>{"begin", "attack 10-19 x15", "attack 19-26 x23", "end"}));
    DeliverPostedMessages();
    EXPECT_EQ(c.GetMoveText(plRed, 1), "10-19-26");
    EXPECT_EQ(c.GameHistory().GetItem(0).Path, Path({P10, P19, P26}));
}

TEST_F(CheckersControlTest, RefusedPathsOpenNoBracket) {
    Play(DoubleCapture, plRed);
    int begins = 0;
    c.OnMoveBegin = [&](TGameBoardControl*) { ++begins; };
    // The three attempts fail for different reasons: a simple move while a capture is open, a
    // light square in the path, and a white move on Red's turn.
    EXPECT_FALSE(Play(Path({P10, P14})));
    EXPECT_FALSE(Play({Sq(P10), 0}));
    EXPECT_FALSE(c.PlayMove(MakePath({P29, P25})));
    EXPECT_EQ(begins, 0);
    EXPECT_EQ(c.GetPiece(P10), pvRedMan);
}

TEST_F(CheckersControlTest, ManOnTheFarRowIsCrownedAndTheTurnPasses) {
    // The white man on 5 can still move to 1, so the turn has someone to pass to after the
    // promotion.
    Play({{P27, 'b'}, {P05, 'w'}}, plRed);
    std::vector<TPosition> promoted;
    c.OnPromote = [&](TCheckers*, TPosition pos) { promoted.push_back(pos); };
    // Both start at 1, which is not part of the move, so an event that is never raised shows up in
    // the checks.
    TPosition simpleFrom = P01, simpleTo = P01;
    c.OnSimpleMove = [&](TCheckers*, TPosition src, TPosition dst) {
        simpleFrom = src;
        simpleTo = dst;
    };
    ASSERT_TRUE(Play(Path({P27, P32})));
    EXPECT_EQ(simpleFrom, P27);
    EXPECT_EQ(simpleTo, P32);
    EXPECT_EQ(promoted, std::vector<TPosition>{P32});
    EXPECT_EQ(c.GetSquarePiece(Sq(P32)), pcRedKing);
    EXPECT_EQ(c.GetTurn(), plWhite);
}

TEST_F(CheckersControlTest, MoveTextDigits) {
    Play({{P09, 'b'}, {P30, 'w'}}, plRed);
    ASSERT_TRUE(Play(Path({P09, P13})));
    DeliverPostedMessages();
    EXPECT_EQ(c.GetMoveText(plRed, 1), "09-13");
    // The setting changes the text of a move that has already been played, so the notation is
    // built when it is read and not stored with the record.
    c.SetTwoDigitsPositions(false);
    EXPECT_EQ(c.GetMoveText(plRed, 1), "9-13");
    EXPECT_EQ(c.GetMoveText(plRed, 2), "");
    EXPECT_EQ(c.GetMoveText(plWhite, 1), "");
    std::string label;
    // Square labels do not follow the two-digit setting: 9 stays 9 under both values.
    for (bool two : {false, true}) {
        c.SetTwoDigitsPositions(two);
        c.GetSquareLabel(Sq(P09), label);
        EXPECT_EQ(label, "9");
    }
    c.GetSquareLabel(0, label);
    EXPECT_EQ(label, "");
}

// Only a damaged file holds such records: their text is empty and nothing beyond them is read.
TEST_F(CheckersControlTest, RecordsThatAreNoMoveReadAsNothing) {
    Play(DoubleCapture, plRed);
    // The three paths are too long, partly on a light square, and empty.
    const std::vector<TMovementPath> paths = {TMovementPath(11, Sq(P10)), {Sq(P10), 0}, {}};
    for (const TMovementPath& path : paths) {
        // Clearing the history makes each record the first one, so move 1 always refers to the
        // path under test.
        c.ResetHistory();
        auto record = std::make_unique<TGameHistoryRec>();
        record->SetPath(path);
        record->TurnEnded = true;
        // The history takes over the record here, so the pointer must not be used afterwards.
        c.GameHistory().AddMove(std::move(record));
        EXPECT_EQ(c.GetMoveText(plRed, 1), "") << path.size();
    }
}

TEST_F(CheckersControlTest, SelectMove) {
    PlayStart();
    EXPECT_FALSE(c.SelectMoveIndex(-1));
    // Valid indices end at the count minus one, so the count itself is the first one refused.
    EXPECT_FALSE(c.SelectMoveIndex(c.GetMoves().Count()));
    EXPECT_TRUE(c.Selection().empty());
    // 21-17 would be a white move, and Red is to move.
    EXPECT_FALSE(c.SelectMove(MakePath({P21, P17})));
    ASSERT_TRUE(c.SelectMoveIndex(0));
    TCheckersMove move;
    c.GetSelectionMove(move);
    EXPECT_TRUE(move.SamePath(c.GetMoves()[0]));
    EXPECT_TRUE(c.IsPositionSelected(move.First()));
    // A selection may hold a light square, but it does not read back as a move: the count becomes
    // 0 and the previous move is not kept.
    c.SetSelection({0});
    c.GetSelectionMove(move);
    EXPECT_EQ(move.Count, 0);
    c.SetSelection({});
}

TEST_F(CheckersControlTest, ClickAndDragEventsByPosition) {
    PlayStart();
    std::vector<std::string> events;
    c.OnPositionClick = [&](TCheckers*, TPosition pos, bool&) {
        events.push_back("click " + PositionToStr(pos, true));
    };
    c.OnSquareClick = [&](TGameBoardControl*, int, bool& handled) {
        events.push_back(handled ? "square handled" : "square");
    };
    c.OnPositionDragOver = [&](TCheckers*, TPosition src, TPosition dst, bool& accept) {
        events.push_back("over " + PositionToStr(src, true) + "-" + PositionToStr(dst, true) +
                         (accept ? " yes" : " no"));
        accept = true;
    };
    bool handled = false;
    c.DoSquareClick(Sq(P11), handled);
    // Passes on the same flag, and the general square event now sees it as handled. Square 0 has
    // no position, so the position event is not raised for it.
    c.DoSquareClick(0, handled);
    EXPECT_TRUE(handled);
    bool accept = false;
    // The handler is shown the control's own answer, which is no for this call, and may overrule
    // it.
    c.DoSquareDragOver(Sq(P11), Sq(P15), accept);
    EXPECT_TRUE(accept);
    c.DoSquareDragOver(Sq(P11), 0, accept);
    EXPECT_FALSE(accept);
    // Set to true so that the next call has to clear it itself. A light square as source or target
    // refuses the drop without asking the position handler.
    accept = true;
    c.DoSquareDragOver(0, Sq(P15), accept);
    EXPECT_FALSE(accept);
    EXPECT_EQ(events,
              (std::vector<std::string>{"click 11", "square", "square handled", "over 11-15 no"}));

    // The handler adds to the text it is given, so the wording already in the tip is kept.
    c.OnPositionInfoTip = [&](TCheckers*, TPosition pos, std::string& tip) {
        tip += PositionToStr(pos, true);
    };
    std::string tip = "at ";
    c.DoSquareInfoTip(Sq(P07), tip);
    EXPECT_EQ(tip, "at 07");
    tip.clear();
    c.DoSquareInfoTip(0, tip);
    EXPECT_EQ(tip, "");
}

struct TImageBand {
    int squareSize;
    int pieces;
};

TEST_F(CheckersControlTest, PieceImagesBySquareSize) {
    // The sizes sit on both sides of each band edge: 35 and 36, 45 and 46, 55 and 56, 65 and 66.
    // The last entry drops from 66 to 20, which shows that the images also shrink again.
    const std::vector<TImageBand> bands = {{35, 16}, {36, 24}, {45, 24}, {46, 32}, {55, 32},
                                           {56, 40}, {65, 40}, {66, 48}, {20, 16}};
    for (const TImageBand& band : bands) {
        c.SetSquareSize(band.squareSize);
        DeliverPostedMessages();
        EXPECT_EQ(c.PiecesSize(), band.pieces) << band.squareSize;
        EXPECT_EQ(c.PieceImages().Width(), band.pieces);
        EXPECT_EQ(c.PieceImages().Count(), 4);
    }
    c.SetSquareSize(56);
    DeliverPostedMessages();
    EXPECT_FALSE(c.UpdatePiecesImages()) << "a size within the band reloads nothing";

    // A custom bitmap replaces them and the band is forgotten.
    TPicture custom;
    // A strip holds its four images side by side, so a picture 120 pixels wide and 30 high gives
    // pieces 30 pixels wide.
    QImage strip(4 * 30, 30, QImage::Format_ARGB32);
    strip.fill(Qt::blue);
    custom.SetGraphic(strip);
    c.SetPiecesBitmap(custom);
    EXPECT_EQ(c.PiecesSize(), 0);
    EXPECT_EQ(c.PieceImages().Width(), 30);
    // With the custom bitmap cleared, the next change of square size goes back to the built-in
    // strips: 60 lies in the band from 56 to 65 and loads 40-pixel pieces.
    c.PiecesBitmap().Clear();
    c.SetSquareSize(60);
    DeliverPostedMessages();
    EXPECT_EQ(c.PiecesSize(), 40);
}

// A strip that cannot be loaded raises the resource error and keeps the images it had.
TEST_F(CheckersControlTest, MissingPieceStripRaisesTheResourceError) {
    // The test needs a strip to be loaded beforehand and the new size to lie in another band. A
    // size within the same band would reload nothing and raise no error.
    ASSERT_EQ(c.PiecesSize(), 24);
    DropCheckersPictures();
    try {
        c.SetSquareSize(60);
        ADD_FAILURE() << "no error raised";
    } catch (const EResNotFound& error) {
        EXPECT_STREQ(error.what(), "Resource CHECKERS_PIECES40 not found");
    } catch (const std::exception& error) {
        // Catching other exceptions here keeps them from leaving the test before the pictures have
        // been restored below.
        ADD_FAILURE() << "another error: " << error.what();
    }
    RestoreCheckersPictures();
    // The old size and the old images have to survive together, so that the control can still
    // paint after the failure.
    EXPECT_EQ(c.PiecesSize(), 24);
    EXPECT_EQ(c.PieceImages().Width(), 24);
}

TEST_F(CheckersControlTest, SquarePatternsAreReadFromJpeg) {
    LoadSquarePatterns(c);
    for (TPicture* picture :
         {&c.SquareDarkPattern(), &c.SquareDarkSelectPattern(), &c.SquareDarkMarkPattern(),
          &c.SquareLightPattern(), &c.SquareLightSelectPattern(), &c.SquareLightMarkPattern()}) {
        ASSERT_TRUE(picture->HasGraphic());
        EXPECT_EQ(picture->Graphic().size(), QSize(64, 64));
    }
}

// The board as Hopstone shows it, saved for a look at every size band, angle and inversion.
TEST_F(CheckersControlTest, PaintedBoards) {
    const TPictureFolder pictures;
    const QString dir = pictures.Path();
    PlayStart();
    c.SetSquareBorderColor(clNone);
    c.SetCoordinatesDisplay(slLeftTop);
    c.SetCoordinatesOffset(2);
    // Plain boards come first, because the patterns stay in place once they have been loaded.
    for (bool patterns : {false, true}) {
        if (patterns)
            LoadSquarePatterns(c);
        for (int size : {30, 40, 50, 60, 70}) {
            c.resize(8 * size + 10, 8 * size + 10);
            c.SetSquareSize(size);
            for (int angle : {0, 90, 180, 270}) {
                for (bool invert : {false, true}) {
                    c.SetBoardAngle(angle);
                    c.SetInvertSquares(invert);
                    DeliverPostedMessages();
                    const QImage& image = c.BoardBitmap();
                    ASSERT_FALSE(image.isNull());
                    // A red man's square differs from an empty dark square in the middle.
                    TRect full = c.GetSquareRect(Sq(P01));
                    TRect empty = c.GetSquareRect(Sq(P13));
                    // Square rectangles are given in control coordinates, while the bitmap begins
                    // at the top left of the board image. The origin therefore has to be
                    // subtracted before a pixel is read.
                    const TPoint origin = c.BoardImageRect().TopLeft();
                    const auto mid = [&](const TRect& r) {
                        return image.pixelColor((r.Left + r.Right) / 2 - origin.X,
                                                (r.Top + r.Bottom) / 2 - origin.Y);
                    };
                    EXPECT_NE(mid(full), mid(empty));
                    // Light squares are drawn too, though they hold no position.
                    if (!patterns) {
                        EXPECT_EQ(mid(c.GetSquareRect(0)),
                                  invert ? QColor(0, 128, 0) : QColor(255, 255, 170));
                        EXPECT_EQ(mid(empty), invert ? QColor(255, 255, 170) : QColor(0, 128, 0));
                    }
                    image.save(QString("%1/board-%2-%3-%4%5.png")
                                   .arg(dir)
                                   .arg(patterns ? "jpeg" : "plain")
                                   .arg(size)
                                   .arg(angle)
                                   .arg(invert ? "-inverted" : ""));
                }
            }
        }
    }
    // Angle and inversion still have the values of the last pass, 270 and inverted, and are put
    // back before the piece pictures are taken.
    c.SetBoardAngle(0);
    c.SetInvertSquares(false);
    // Every piece in each size band: men and crowned kings of both sides.
    for (int size : {30, 40, 50, 60, 70}) {
        c.resize(8 * size + 10, 8 * size + 10);
        c.SetSquareSize(size);
        Play({{P01, 'b'}, {P02, 'B'}, {P03, 'w'}, {P04, 'W'}, {P14, 'B'}, {P19, 'W'}}, plRed);
        c.BoardBitmap().save(QString("%1/pieces-%2.png").arg(dir).arg(size));
    }
}

// Keeps the frames the window shows while recording is on: at each paint, what the screen
// shows from the paint before (grabbing the widget itself would paint it again).
class TFilmedCheckers : public TCheckers {
public:
    bool recording = false;
    std::vector<QImage> frames;

protected:
    // The grab has to come before the base class paints, so each frame holds the result of the
    // paint before it. What the last paint draws is therefore not in the list.
    void paintEvent(QPaintEvent* event) override {
        if (recording)
            frames.push_back(screen()->grabWindow(winId()).toImage());
        TCheckers::paintEvent(event);
    }
};

// Two humans at the double capture on 40-pixel squares, whole turns recorded, animations
// of step pixels every 10 ms.
void ShowCaptureBoard(TCheckers& board, uint8_t step) {
    board.SetSquareBorderColor(clNone);
    board.SetFixedSquareSize(true);
    board.SetSquareSize(40);
    board.SetAnimateStep(step);
    board.SetAnimateDelay(10);
    board.SetRecordFullMovesOnly(true);
    // Eight squares of 40 pixels fill the window exactly, so square rectangles can be used
    // directly as pixel positions in a grabbed frame.
    board.resize(320, 320);
    board.show();
    board.SetComputerPlayer(0);
    Place(board.GetBoard(), DoubleCapture, plRed);
    board.ResetHistory();
    board.SetBoardMode(gbmPlay);
    DeliverPostedMessages();
}

class CheckersAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A hop covers two squares, or 80 pixels each way. Steps of 4 pixels make about 20 of
        // them, well above the four in-flight frames the tests ask for.
        ShowCaptureBoard(a, 4);
        a.OnAnimateEnd = [this](TGameBoardControl*) { ++animations; };
    }
    int Sq(TPosition pos) const { return a.PositionToSquare(pos); }
    QColor Centre(const QImage& frame, TPosition pos) {
        const TRect r = a.GetSquareRect(Sq(pos));
        return frame.pixelColor((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // Frames in which the man stands on none of the given squares: it is under way.
    int InFlight(std::initializer_list<TPosition> squares) {
        int count = 0;
        for (const QImage& frame : a.frames) {
            bool away = true;
            for (TPosition pos : squares)
                away = away && Centre(frame, pos) == QColor(0, 128, 0);
            count += away ? 1 : 0;
        }
        return count;
    }
    void Save(const QString& name) const {
        const TPictureFolder pictures;
        const QString dir = pictures.Path();
        const int n = static_cast<int>(a.frames.size());
        // Takes about eight frames spread over the glide: 50 frames give a stride of 6 and save
        // nine pictures, from 0 to 48. The minimum of 1 keeps the loop moving when there are fewer
        // than eight.
        for (int i = 0; i < n; i += std::max(1, n / 8))
            a.frames[static_cast<size_t>(i)].save(
                QString("%1/%2-%3.png").arg(dir, name).arg(i, 3, 10, QChar('0')));
    }

    TFilmedCheckers a;
    int animations = 0;
};

TEST_F(CheckersAnimationTest, ACaptureGlidesHopByHopAndTheWindowShowsTheFrames) {
    a.recording = true;
    ASSERT_TRUE(a.PlayPath({Sq(P10), Sq(P19), Sq(P26)}, 2));
    // Recording covers only the PlayPath call, so the frames counted below were painted before it
    // returned.
    a.recording = false;
    // Each hop of a played capture is an animation of its own, which makes two for this path.
    EXPECT_TRUE(QTest::qWaitFor([&] { return animations == 2; }, 10000));
    Save("capture");
    EXPECT_GE(InFlight({P10, P19, P26}), 4) << a.frames.size() << " frames";
    EXPECT_EQ(a.GetPiece(P26), pvRedMan);
    EXPECT_EQ(a.GetMoveText(plRed, 1), "10-19-26");
}

TEST_F(CheckersAnimationTest, UndoGlidesBackwards) {
    ASSERT_TRUE(a.PlayPath({Sq(P10), Sq(P19), Sq(P26)}, 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return animations == 2; }, 10000));
    DeliverPostedMessages();
    a.recording = true;
    ASSERT_TRUE(a.Undo());
    // The counter already stands at 2 from the capture. Undo takes the man back through both hops
    // in one animation, so 3 is the value to wait for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return animations == 3; }, 10000));
    a.recording = false;
    Save("undo");
    EXPECT_EQ(a.GetPiece(P10), pvRedMan);
    EXPECT_EQ(a.GetPiece(P15), pvWhiteMan);
    EXPECT_EQ(a.GetPiece(P26), pvEmpty);
    EXPECT_GE(InFlight({P19, P26}), 4) << a.frames.size() << " frames";
}

// One glide of a step: the positions it passes through and the board as it stood before.
struct TGlide {
    std::vector<TPosition> path;
    std::string before;
};

using TFilmedBoard = TGlideFilm<TCheckers>;

struct TGlideCase {
    const char* name;
    // Brings the game to where the step starts, without animations.
    std::function<void(TFilmedBoard&)> prepare;
    std::function<void(TFilmedBoard&)> step;
    // One entry for each separate animation. A played capture has two, because the first captured
    // man is gone before the second hop; undo and redo have one glide through three positions.
    std::vector<TGlide> glides;
    std::string after;
    // A square that shows the selectable mark once the step is over; -1: none looked at.
    int marked;
};

// GoogleTest finds this function by its name and argument type, and uses it to show the case name
// in failure messages.
void PrintTo(const TGlideCase& glideCase, std::ostream* os) {
    *os << glideCase.name;
}

void PlayCaptureUnanimated(TFilmedBoard& b) {
    // Animations stay off when this returns. The test switches them on again after preparing, so
    // that only the step under study glides.
    b.SetAnimateMoves(false);
    const TMovementPath path{b.PositionToSquare(P10), b.PositionToSquare(P19),
                             b.PositionToSquare(P26)};
    ASSERT_TRUE(b.PlayPath(path, 2));
    DeliverPostedMessages();
}

// These texts and the position list must stay above the case table. Objects at namespace scope in
// one source file are initialised in order of definition, and the table copies the strings.
const std::string BeforeCapture = BoardText(DoubleCapture);
const std::string AfterFirstHop = BoardText({{P19, 'b'}, {P23, 'w'}, {P29, 'w'}});
const std::string AfterCapture = BoardText({{P26, 'b'}, {P29, 'w'}});

// The computer case can expect a fixed path because the double capture is Red's only legal move,
// so a search depth of 1 is enough. Undo starts from the finished capture.
const TGlideCase GlideCases[] = {
    {"HumanCapture",
     [](TFilmedBoard&) {},
     [](TFilmedBoard& b) {
         const TMovementPath path{b.PositionToSquare(P10), b.PositionToSquare(P19),
                                  b.PositionToSquare(P26)};
         ASSERT_TRUE(b.PlayPath(path, 2));
     },
     {{{P10, P19}, BeforeCapture}, {{P19, P26}, AfterFirstHop}},
     AfterCapture,
     -1},
    {"ComputerCapture",
     [](TFilmedBoard& b) { b.SetSearchDepth(1); },
     [](TFilmedBoard& b) { b.SetComputerPlayer(plRed); },
     {{{P10, P19}, BeforeCapture}, {{P19, P26}, AfterFirstHop}},
     AfterCapture,
     -1},
    {"Undo",
     PlayCaptureUnanimated,
     [](TFilmedBoard& b) { ASSERT_TRUE(b.Undo()); },
     {{{P26, P19, P10}, AfterCapture}},
     BeforeCapture,
     P10},
    {"Redo",
     [](TFilmedBoard& b) {
         // There is something to redo only after a move has been played and taken back, so both
         // happen here without animation.
         PlayCaptureUnanimated(b);
         ASSERT_TRUE(b.Undo());
         DeliverPostedMessages();
     },
     [](TFilmedBoard& b) { ASSERT_TRUE(b.Redo()); },
     {{{P10, P19, P26}, BeforeCapture}},
     AfterCapture,
     -1},
};

// Each step of the glide is held while the frame the window shows is taken.
class CheckersGlideFrameTest : public ::testing::TestWithParam<TGlideCase> {
protected:
    void SetUp() override {
        ShowCaptureBoard(b, StepPixels);
        // Piece colours are sampled from the board at rest, because what the piece images show at
        // their centre is not fixed in the test. Both must differ from an empty square, or the
        // comparisons would prove nothing.
        const QImage start = b.grab().toImage();
        redMan = start.pixelColor(Centre(P10));
        whiteMan = start.pixelColor(Centre(P15));
        ASSERT_NE(redMan, EmptyDark);
        ASSERT_NE(whiteMan, EmptyDark);
    }
    QPoint Centre(int pos) const {
        TRect r;
        b.GetSquareRect(b.PositionToSquare(static_cast<TPosition>(pos)), r);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // Where the moving piece's centre rests after each step of the glides.
    std::vector<QPoint> Stops(const std::vector<TGlide>& glides,
                              std::vector<size_t>& glideOfStop) const {
        // Lists the stops after each step, leaving out the starting point but including the
        // landing. The hop from 10 to 19 covers 80 pixels, so it gives stops at 20, 40, 60 and 80
        // pixels.
        std::vector<QPoint> stops;
        for (size_t i = 0; i < glides.size(); ++i)
            for (size_t k = 1; k < glides[i].path.size(); ++k) {
                const QPoint from = Centre(glides[i].path[k - 1]);
                const QPoint to = Centre(glides[i].path[k]);
                // Hops are diagonal and cover the same distance both ways, so the horizontal
                // distance alone gives the number of steps.
                const int steps = std::abs(to.x() - from.x()) / StepPixels;
                for (int j = 1; j <= steps; ++j) {
                    stops.push_back(from + (to - from) * j / steps);
                    // Keeps the glide index next to each stop. A played capture has eight stops,
                    // four for each glide, while undo has eight that all belong to glide 0.
                    glideOfStop.push_back(i);
                }
            }
        return stops;
    }
    // Every dark square's centre shows board, except the lifted source (empty) and the
    // square under the moving piece's centre (the piece).
    void ExpectBoard(const QImage& frame, const std::string& board, int source,
                     QPoint piece) const {
        for (int pos = 0; pos < PositionCount; ++pos) {
            const char cell = board[static_cast<size_t>(pos)];
            // The moving piece is tested first because it can cover another man: 40 pixels into
            // the hop from 10 to 19 its centre lies exactly on 15, which must then show red and
            // not white.
            const QColor expected = Centre(pos) == piece ? redMan
                                    : pos == source      ? EmptyDark
                                    : cell == 'b'        ? redMan
                                    : cell == 'w'        ? whiteMan
                                                         : EmptyDark;
            // Compares colour names as text so that a failure prints readable values.
            EXPECT_EQ(frame.pixelColor(Centre(pos)).name().toStdString(),
                      expected.name().toStdString())
                << PositionToStr(static_cast<TPosition>(pos), true);
        }
    }
    // Has to divide the 80 pixels of a hop without remainder. Otherwise the computed stops would
    // not match the places where the piece rests.
    static constexpr int StepPixels = 20;
    static inline const QColor EmptyDark{0, 128, 0};
    // The selectable mark and the selection share it on dark squares.
    static inline const QColor Mark{0, 255, 0};
    QColor redMan, whiteMan;
    // Declared before the board, so it is destroyed after it and is still there while the board
    // shuts down.
    THeldClock clock;
    TFilmedBoard b;
};

TEST_P(CheckersGlideFrameTest, FramesShowTheBoardBeforeTheStepAndThePieceOnItsWay) {
    const TGlideCase& glideCase = GetParam();
    glideCase.prepare(b);
    b.SetAnimateMoves(true);
    // Work left over from the preparation is handled before filming is set up, so it cannot get
    // into the frames.
    DeliverPostedMessages();
    std::vector<size_t> glideOfStop;
    const std::vector<QPoint> stops = Stops(glideCase.glides, glideOfStop);
    // Filming is set up before the step, because some steps may do their gliding inside the call
    // itself.
    b.Film(clock, stops, redMan);
    glideCase.step(b);
    // Waits for all three: the stops are filmed, the animator is idle and the move is closed. The
    // computer's move goes on after the call that started it, so its return alone says nothing.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return b.Filmed() && !b.Animator().Busy() && !b.InMove(); }, 10000))
        << b.frames.size() << " of " << stops.size() << " stops";
    DeliverPostedMessages();
    EXPECT_FALSE(b.Animating());
    for (size_t s = 0; s < stops.size(); ++s) {
        SCOPED_TRACE("stop " + std::to_string(s));
        const TGlide& glide = glideCase.glides[glideOfStop[s]];
        // The board shown during a glide is the one from before that glide. For the second hop of
        // a capture the man on 15 is already missing, while the one on 23 is still there.
        ExpectBoard(b.frames[s], glide.before, glide.path.front(), stops[s]);
        EXPECT_FALSE(ImageHasColour(b.frames[s], Mark));
    }
    // Once the piece is down the board shows the new position, marks and all.
    const QImage settled = b.grab().toImage();
    // Passing -1 and a point outside the board turns off both exceptions, so each dark square is
    // compared with the final position.
    ExpectBoard(settled, glideCase.after, -1, QPoint(-1, -1));
    if (glideCase.marked >= 0) {
        const TRect r =
            b.GetSquareRect(b.PositionToSquare(static_cast<TPosition>(glideCase.marked)));
        // Reads a pixel 2 pixels in from the left edge, because the man covers the middle of the
        // square and would hide the mark.
        EXPECT_EQ(settled.pixelColor(r.Left + 2, (r.Top + r.Bottom) / 2).name().toStdString(),
                  Mark.name().toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(MovesAndNavigation, CheckersGlideFrameTest,
                         ::testing::ValuesIn(GlideCases),
                         [](const ::testing::TestParamInfo<TGlideCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so a new case needs a name of that kind and a unique one.
                             return std::string(info.param.name);
                         });

TEST_F(CheckersControlTest, ComputerPlaysAWholeGameAgainstItself) {
    PlayStart();
    int errors = 0;
    bool ended = false;
    c.OnComputerError = [&](TGameBoardControl*) { ++errors; };
    c.OnGameEnded = [&](TGameBoardControl*) { ended = true; };
    c.SetSearchDepth(2);
    // Makes one history record stand for one turn, so the limit of 200 below counts turns and not
    // single hops.
    c.SetRecordFullMovesOnly(true);
    // The value 3 gives both sides to the computer, which then plays on with no further calls from
    // the test.
    c.SetComputerPlayer(3);
    // Kings can chase each other for ever; a long game is stopped after 200 turns. The wait is
    // generous because sanitizer builds on a loaded machine play far slower.
    const bool finished =
        QTest::qWaitFor([&] { return ended || c.GameHistory().Count() >= 200; }, 400000);
    // The computer is stopped before the assertion, which may leave the test early. The handlers
    // refer to local variables, and the control outlives those as a member of the fixture.
    c.SetComputerPlayer(0);
    c.SetPaused(true);
    DeliverPostedMessages();
    ASSERT_TRUE(finished);
    EXPECT_EQ(errors, 0);
    ASSERT_GT(c.GameHistory().Count(), 10);
    TGameHistory& history = c.GameHistory();
    for (int i = 0; i < history.Count(); ++i) {
        TCheckersMove move;
        // Each recorded path must convert back to a move, so it has at most ten squares and all of
        // them are dark.
        EXPECT_TRUE(
            c.PathToMove(history[i].Path, static_cast<int>(history[i].Path.size()) - 1, move));
        EXPECT_TRUE(history[i].TurnEnded);
    }
    // A game stopped at the turn limit is not over, so the final state is checked only if the end
    // was announced.
    if (ended) {
        EXPECT_TRUE(c.IsGameOver());
    }
}

} // namespace
