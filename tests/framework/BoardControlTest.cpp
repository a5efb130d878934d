// test-kind: gui threaded
// The board control's properties, private messages, deferred events and window life.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "platform/core/TickSource.h"
#include "platform/gui/Application.h"
#include "platform/gui/PostedMessages.h"
#include "tests/framework/support/gui/ControlTesting.h"
#include "tests/framework/support/gui/GridControl.h"

namespace {

// Runs a control on a clock that moves just when a test adds to ticks, so times can be compared
// exactly. The window does not exist until ShowAndSettle. Squares are fixed at 50 pixels, which
// makes the board 401 pixels wide with its grid lines.
class BoardControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTickSource([this] { return ticks; });
        control.resize(500, 500);
        control.SetSquareSize(50);
    }
    // The tick source captures this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { SetTickSource(nullptr); }

    // Delivers what the window's creation posted as well, so that a log attached afterwards starts
    // empty.
    void ShowAndSettle() {
        control.show();
        DeliverPostedMessages();
    }
    // Player 2 to move on the start position, in play mode, the window shown.
    void StartPlaying() {
        ShowAndSettle();
        control.Grid().Reset();
        control.SetBoardMode(gbmPlay);
        // Clears the queue of the events that the start of play posted; a TEventLog created after
        // this call records just what its test causes.
        DeliverPostedMessages();
        ASSERT_TRUE(control.Playing());
    }
    void Post(uint32_t msg, intptr_t wParam = 0, intptr_t lParam = 0) {
        ASSERT_TRUE(control.PostSelf(msg, wParam, lParam));
    }

    uint32_t ticks = 1000;
    TGridControl control;
    // Refers into control, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    const TBoardMessages& m = control.Messages();
};

} // namespace

TEST_F(BoardControlTest, ConstructorValues) {
    // A control of its own, because SetUp has already resized the fixture's and fixed its square
    // size.
    TGridControl fresh;
    EXPECT_EQ(fresh.width(), 400);
    EXPECT_EQ(fresh.height(), 400);
    EXPECT_EQ(fresh.SearchDepth(), 8);
    EXPECT_EQ(fresh.MaxMemory(), 1048576u);
    EXPECT_EQ(fresh.BoardMode(), gbmSetup);
    EXPECT_EQ(fresh.ComputerPlayer(), 0);
    EXPECT_EQ(fresh.MarkerOffset(), 2);
    EXPECT_EQ(fresh.BoardLabels(), AllBoardLabels);
    EXPECT_EQ(fresh.BoardLabelOffset(), 5);
    EXPECT_EQ(fresh.SquareLabelOffset(), 4);
    EXPECT_EQ(fresh.SquareSize(), 0);
    EXPECT_FALSE(fresh.FixedSquareSize());
    EXPECT_EQ(fresh.ThinkCursor(), crAppStart);
    EXPECT_EQ(fresh.DragCursor(), crHandPoint);
    EXPECT_EQ(fresh.SelectionOptions(),
              SelectionOptionBit(soAutoComplete) | SelectionOptionBit(soAutoPlayComplete));
    EXPECT_TRUE(fresh.AutoDragDrop());
    EXPECT_FALSE(fresh.AnimateMoves()); // the test game's own value
    EXPECT_EQ(fresh.AnimateDelay(), 10);
    EXPECT_EQ(fresh.AnimateStep(), 1);
    EXPECT_EQ(fresh.BoardAsText(), std::string(64, '.'));
    EXPECT_FALSE(fresh.HandleAllocated());
}

TEST_F(BoardControlTest, SetterEdgeCases) {
    struct DepthCase {
        int value, stored;
    } depths[] = {{0, 1}, {1, 1}, {12, 12}, {64, 64}, {65, 64}, {255, 64}};
    for (const DepthCase& c : depths) {
        control.SetSearchDepth(c.value);
        EXPECT_EQ(control.SearchDepth(), c.stored) << c.value;
    }

    struct AngleCase {
        int value, stored;
    } angles[] = {{-90, 270}, {450, 90}, {-360, 0}, {360, 0}, {180, 180}, {-180, 180}};
    // Angles are brought into 0 to 359 by whole turns: -90 + 360 = 270, 450 - 360 = 90, and a full
    // turn either way is 0.
    for (const AngleCase& c : angles) {
        control.SetBoardAngle(c.value);
        EXPECT_EQ(control.BoardAngle(), c.stored) << c.value;
    }

    TGridControl fresh;
    // Zero and negative sizes are ignored altogether. They neither change the size nor mark it as
    // fixed, whether or not a size was set before.
    fresh.SetSquareSize(0);
    fresh.SetSquareSize(-5);
    EXPECT_EQ(fresh.SquareSize(), 0);
    EXPECT_FALSE(fresh.FixedSquareSize());
    fresh.SetSquareSize(40);
    EXPECT_EQ(fresh.SquareSize(), 40);
    EXPECT_TRUE(fresh.FixedSquareSize());
    fresh.SetSquareSize(-5);
    EXPECT_EQ(fresh.SquareSize(), 40);

    // The current size while the size is not fixed leaves it unfixed.
    fresh.SetFixedSquareSize(false);
    fresh.SetSquareSize(40);
    EXPECT_FALSE(fresh.FixedSquareSize());

    const TPlayer turn = control.GetTurn();
    // Players are 1 and 2; other numbers leave the turn as it is.
    control.SetTurn(0);
    control.SetTurn(3);
    EXPECT_EQ(control.GetTurn(), turn);
}

TEST_F(BoardControlTest, ComputerPlayerChangesOnlyWhenTheSideToMoveChangesHands) {
    StartPlaying();
    // The start position has player 2 to move. Here it is player 1's turn, with a square selected
    // and 500 ms on the clock, so any reset of selection or time would show.
    control.Grid().SetTurn(plFirst);
    control.SetSelectedSquare(56);
    DeliverPostedMessages();
    ticks += 500;
    TEventLog log(control);

    // The value is a set of players: 1 and 2 name one player each, 3 both and 0 none. 4 lies
    // outside and is refused.
    control.SetComputerPlayer(4);
    EXPECT_EQ(control.ComputerPlayer(), 0);

    // Player 1 to move stays human: only the set is stored.
    control.SetComputerPlayer(2);
    EXPECT_EQ(control.ComputerPlayer(), 2);
    EXPECT_EQ(control.Selection(), TMovementPath{56});
    EXPECT_EQ(control.GetElapsedTime(), 500u);

    // Now player 1 is the computer's: the selection goes, the clock starts afresh and the
    // search starts.
    control.SetSearchDepth(1);
    control.SetComputerPlayer(3);
    EXPECT_TRUE(control.Selection().empty());
    EXPECT_EQ(control.GetElapsedTime(), 0u);
    // Waiting has to run the event loop, since the end of the search reaches the control as a
    // posted message. At least one ThinkEnd is asked for, not exactly one, because with both sides
    // played by the computer the next search may follow at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Count("ThinkEnd") >= 1; }, 10000));
    ASSERT_GE(log.names.size(), 3u);
    // Compares the first three names alone, as the game may have gone on by now.
    EXPECT_EQ((std::vector<std::string>(log.names.begin(), log.names.begin() + 3)),
              (std::vector<std::string>{"SelectionChange", "ThinkBegin", "ThinkEnd"}));
    // Gives both sides back to people; otherwise the computer would go on playing against itself.
    control.SetComputerPlayer(0);
}

TEST_F(BoardControlTest, PausedTakesOverAnAutomaticPauseAndFreezesTheClock) {
    StartPlaying();
    TEventLog log(control);
    ticks += 300;
    control.SetPaused(false); // unchanged: nothing posted
    DeliverPostedMessages();
    EXPECT_TRUE(log.names.empty());

    control.SetPaused(true);
    EXPECT_FALSE(control.Playing());
    ticks += 1000;
    // The clock stopped at 300 when the pause began, so the 1000 ms spent paused do not count.
    // After resuming, 20 more give 320.
    EXPECT_EQ(control.GetElapsedTime(), 300u);
    control.SetPaused(false);
    ticks += 20;
    EXPECT_EQ(control.GetElapsedTime(), 320u);
    EXPECT_TRUE(log.names.empty()); // all of it arrives later
    DeliverPostedMessages();
    // Pausing and resuming cancel each other out, yet both pairs of events arrive: the messages
    // are not reduced to the final state.
    EXPECT_EQ(log.names, (std::vector<std::string>{"PauseStateChange", "PlayingStateChange",
                                                   "PauseStateChange", "PlayingStateChange"}));
}

TEST_F(BoardControlTest, DeferredEventsFireAfterTheOperationInPostingOrder) {
    ShowAndSettle();
    control.Grid().Reset();
    DeliverPostedMessages();
    TEventLog log(control);
    // Takes the place of the log's own handler, so it has to add the name to the log itself.
    control.OnBoardModeChange = [&](TGameBoardControl* sender) {
        // The handler sees the control as the setter left it.
        EXPECT_EQ(sender, &control);
        // Playing is already true here, although PlayingStateChange is delivered later: handlers
        // see the state after the whole operation, not the state at the time of posting.
        EXPECT_TRUE(control.Playing());
        log.names.emplace_back("BoardModeChange");
    };
    control.SetBoardMode(gbmPlay);
    EXPECT_TRUE(log.names.empty());
    DeliverPostedMessages();
    EXPECT_EQ(log.names, (std::vector<std::string>{"HistoryChange", "BoardModeChange", "TurnChange",
                                                   "PlayingStateChange"}));

    // Two changes give two messages and two events, nothing is merged.
    log.Clear();
    control.SetSquarePiece(27, 0);
    control.SetSquarePiece(28, 1);
    DeliverPostedMessages();
    EXPECT_EQ(log.names,
              (std::vector<std::string>{"BoardChange", "TurnChange", "BoardChange", "TurnChange"}));
    EXPECT_TRUE(control.Modified());
}

TEST_F(BoardControlTest, NoEventBeforeTheWindowExists) {
    TEventLog log(control);
    control.Grid().Reset();
    control.SetBoardMode(gbmPlay);
    // The mode is stored without a window, but play does not start until there is one.
    EXPECT_EQ(control.BoardMode(), gbmPlay);
    EXPECT_FALSE(control.Playing());
    DeliverPostedMessages();
    EXPECT_TRUE(log.names.empty());
    // Without a window there is nothing to post to, so the call reports false.
    EXPECT_FALSE(PostWindowMessage(control.Handle(), TWindowMessage{m.BoardChange}));

    // The window's creation starts the game that was waiting for it.
    ShowAndSettle();
    EXPECT_TRUE(control.Playing());
    // The events of the earlier Reset and SetBoardMode are not made up for; the log holds just
    // what creating the window caused.
    EXPECT_EQ(log.names, (std::vector<std::string>{"SquareResize", "PlayingStateChange"}));
}

TEST_F(BoardControlTest, MessagesOfADestroyedWindowAreDropped) {
    StartPlaying();
    TEventLog log(control);
    const TWindowHandle old = control.Handle();
    // Both messages are queued for the old window and not yet delivered when it is replaced.
    Post(m.ThinkBegin);
    Post(m.BoardChange);
    control.RecreateWnd();
    EXPECT_NE(control.Handle(), old);
    // A handle kept from before the change is no longer valid: posting to it fails and does not
    // reach the new window.
    EXPECT_FALSE(PostWindowMessage(old, TWindowMessage{m.BoardChange}));
    DeliverPostedMessages();
    EXPECT_EQ(log.Count("ThinkBegin"), 0);
    EXPECT_EQ(log.Count("BoardChange"), 0);
    EXPECT_FALSE(control.Thinking());
    // Playing ended with the old window and resumed with the new one.
    EXPECT_EQ(log.names, (std::vector<std::string>{"PlayingStateChange"}));
    EXPECT_TRUE(control.Playing());
}

TEST_F(BoardControlTest, ThinkMessagesWithoutASearch) {
    StartPlaying();
    control.SetComputerPlayer(1); // player 2 to move stays human: no search runs
    TEventLog log(control);

    // Posted by hand in place of a search's own messages, so the control's reaction can be tested
    // without a search or its timing.
    Post(m.ThinkBegin);
    DeliverPostedMessages();
    EXPECT_TRUE(control.Thinking());
    EXPECT_EQ(control.Cursor(), crAppStart);
    EXPECT_EQ(control.cursor().shape(), Qt::BusyCursor);
    // The new cursor shows at once, even while the control is thinking.
    control.SetThinkCursor(crHourGlass);
    EXPECT_EQ(control.Cursor(), crHourGlass);

    // A cancelled search: the flag and the cursor go, OnThinkEnd fires, nothing else.
    const std::string before = control.BoardAsText();
    // LParam carries the reason why the search ended; AbortCancel means that there is no move to
    // play.
    Post(m.ThinkEnd, 0, AbortCancel);
    DeliverPostedMessages();
    EXPECT_FALSE(control.Thinking());
    EXPECT_EQ(control.Cursor(), crDefault);
    EXPECT_EQ(log.names, (std::vector<std::string>{"ThinkBegin", "ThinkEnd"}));

    // A result for a side that is not the computer's is dropped.
    Post(m.ThinkEnd, 0, AbortNone);
    DeliverPostedMessages();
    EXPECT_EQ(log.Count("ComputerMove"), 0);
    // The board and the turn must be as they were, even though AbortNone announces a finished
    // search.
    EXPECT_EQ(control.BoardAsText(), before);
    EXPECT_EQ(control.GetTurn(), plSecond);
}

TEST_F(BoardControlTest, TheComputersMoveIsSearchedAndPlayed) {
    StartPlaying();
    control.SetSearchDepth(2);
    TEventLog log(control);
    int index = -1;
    // The index arrives by reference. The search's own choice is kept for the check below, then
    // replaced by 1, and the control must play what the handler left there.
    control.OnComputerMove = [&](TGameBoardControl*, int& i) {
        log.names.emplace_back("ComputerMove");
        index = i;
        i = 1; // the handler may choose another move
    };
    control.SetComputerPlayer(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Count("MoveEnd") == 1; }, 10000));
    ASSERT_GE(log.names.size(), 5u);
    // The search is over before the handler is asked, and the handler is asked before the move
    // begins. Later events are not compared.
    EXPECT_EQ((std::vector<std::string>(log.names.begin(), log.names.begin() + 5)),
              (std::vector<std::string>{"ThinkBegin", "ThinkEnd", "ComputerMove", "MoveBegin",
                                        "MoveEnd"}));
    // Move indices start at 0, so -1 would mean that the handler never ran.
    EXPECT_GE(index, 0);
    EXPECT_EQ(control.GetTurn(), plFirst);
    EXPECT_EQ(control.Grid().Cell(1), 0); // move 1 of the start position: 1 -> 9
    EXPECT_EQ(control.Grid().Cell(9), 2);
    EXPECT_EQ(control.GameHistory().Count(), 1);
    EXPECT_TRUE(control.GameHistory()[0].TurnEnded);
    EXPECT_FALSE(control.Thinking());

    // The move's time went into its record; the clock starts afresh for player 1.
    EXPECT_EQ(control.GetInitialTurn(), plSecond);
    EXPECT_EQ(control.GetHistoryMoveCount(), 1);
    EXPECT_EQ(control.GetMoveNumber(), 1);
    ticks += 40;
    // Counted from the end of player 2's move, so player 1 has used exactly the 40 ms added above.
    EXPECT_EQ(control.GetTurnTime(), 40u);
    EXPECT_EQ(control.GetPlayerTime(plFirst), 40u);
    EXPECT_EQ(control.GetPlayerTime(plSecond), control.GameHistory()[0].Time);
    // There is no player 3 or 0: such numbers give zero instead of an error.
    EXPECT_EQ(control.GetPlayerTime(3), 0u);
    EXPECT_EQ(control.GetPlayerMoveNumber(0), 0);
}

TEST_F(BoardControlTest, PlayNowPlaysTheBestMoveSoFarAndCancelPlaysNothing) {
    StartPlaying();
    // The greatest depth the control accepts, so that the search is still running when PlayNow or
    // CancelThinking is called.
    control.SetSearchDepth(64);
    TEventLog log(control);
    control.SetComputerPlayer(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.Thinking(); }, 10000));
    EXPECT_TRUE(control.PlayNow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Count("MoveEnd") == 1; }, 10000));
    EXPECT_EQ(control.GetTurn(), plFirst);

    // Player 1 is to move and was human until now, so adding player 1 to the set starts a second
    // search.
    control.SetComputerPlayer(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.Thinking(); }, 10000));
    EXPECT_TRUE(control.CancelThinking());
    DeliverPostedMessages();
    EXPECT_FALSE(control.Thinking());
    // The count is still the 1 from PlayNow, and it is still player 1's turn: cancelling leaves
    // the move unplayed and starts no new search.
    EXPECT_EQ(log.Count("MoveEnd"), 1);
    EXPECT_EQ(control.GetTurn(), plFirst);
    EXPECT_FALSE(control.PlayNow()); // no search runs
    control.SetComputerPlayer(0);
}

TEST_F(BoardControlTest, AResultForAnotherSearchIsDropped) {
    StartPlaying();
    control.SetSearchDepth(1);
    TEventLog log(control);
    control.SetComputerPlayer(1); // player 2 to move: nothing runs yet
    control.SetComputerPlayer(2);
    const uint32_t job = control.Solver().Job();
    // A job number other than 0 shows that a search was started.
    ASSERT_NE(job, 0u);
    // The board changes while the search's answer is under way: the answer is void.
    control.Solver().WaitForIdle();
    control.SetSquarePiece(36, 0);
    DeliverPostedMessages();
    // The end of the search is still announced, which clears the thinking state, but no move is
    // taken from it.
    EXPECT_EQ(log.Count("ThinkEnd"), 1);
    EXPECT_EQ(log.Count("ComputerMove"), 0);
    EXPECT_EQ(control.GetTurn(), plSecond);

    // Neither a replayed nor a foreign job is played.
    ASSERT_TRUE(PostWindowMessage(control.Handle(), TWindowMessage{m.ThinkEnd, 0, AbortNone, job}));
    ASSERT_TRUE(
        PostWindowMessage(control.Handle(), TWindowMessage{m.ThinkEnd, 0, AbortNone, job + 7}));
    DeliverPostedMessages();
    EXPECT_EQ(log.Count("ComputerMove"), 0);
    EXPECT_EQ(control.GetTurn(), plSecond);
}

TEST_F(BoardControlTest, AFailedSearchWithoutAHandlerPlaysARandomLegalMove) {
    StartPlaying();
    control.SetSearchDepth(1);
    // Static, so it applies to all grid boards in the program; it must be set before the search
    // starts and cleared again for the tests that follow.
    TGridBoard::FailSearches = true;
    TEventLog log(control);
    // Removes the handler that the log attached, as the test is about a control without one.
    control.OnComputerMove = nullptr;
    control.SetComputerPlayer(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Count("MoveEnd") == 1; }, 10000));
    TGridBoard::FailSearches = false;
    EXPECT_EQ(control.GetTurn(), plFirst);
    // The replacement is an ordinary move: it is recorded once in the history and passes the turn.
    EXPECT_EQ(control.GameHistory().Count(), 1);
}

TEST_F(BoardControlTest, BothProgramsNumberTheirMessages) {
    TGridControl flip(OthelloBoardBehaviour);
    // Numbers are given out in sequence. This behaviour has no GotoHistory, shown as 0, so
    // BoardChange takes 1030. With GotoHistory in first place the others move up by one, for
    // example GameEnded from 1037 to 1038.
    EXPECT_EQ(flip.Messages().BoardChange, 1030u);
    EXPECT_EQ(flip.Messages().GameEnded, 1037u);
    EXPECT_EQ(flip.Messages().PaintSquare, 1038u);
    EXPECT_EQ(flip.Messages().GotoHistory, 0u);
    EXPECT_EQ(m.GotoHistory, 1030u);
    EXPECT_EQ(m.BoardChange, 1031u);
    EXPECT_EQ(m.GameEnded, 1038u);

    // The same road in Flipstone's numbering.
    flip.resize(500, 500);
    flip.show();
    flip.Grid().Reset();
    DeliverPostedMessages();
    TEventLog log(flip);
    flip.SetBoardMode(gbmPlay);
    flip.SetPaused(true);
    DeliverPostedMessages();
    EXPECT_EQ(log.names, (std::vector<std::string>{"HistoryChange", "BoardModeChange", "TurnChange",
                                                   "PlayingStateChange", "PauseStateChange",
                                                   "PlayingStateChange"}));
}

TEST_F(BoardControlTest, LayoutFollowsTheClientAreaUnlessTheSizeIsFixed) {
    TGridControl fitted;
    fitted.resize(401, 401);
    fitted.show();
    DeliverPostedMessages();
    // Eight squares of 50 and one closing grid line make 401, the full client area.
    EXPECT_EQ(fitted.SquareSize(), 50);
    EXPECT_EQ(fitted.BoardImageRect(), (TRect{0, 0, 401, 401}));
    const int resizes = fitted.squareResizeCount;
    fitted.resize(461, 501);
    // The smaller side decides: (461 - 1) / 8 gives 57. The board is then 8 * 57 + 1 = 457 pixels,
    // which leaves margins of (461 - 457) / 2 = 2 and (501 - 457) / 2 = 22.
    EXPECT_EQ(fitted.SquareSize(), 57);
    EXPECT_EQ(fitted.squareResizeCount, resizes + 1);
    EXPECT_EQ(fitted.BoardImageRect(), (TRect{2, 22, 459, 479}));
    fitted.resize(463, 501); // same square size: only moved
    EXPECT_EQ(fitted.squareResizeCount, resizes + 1);
    EXPECT_EQ(fitted.BoardImageRect(), (TRect{3, 22, 460, 479}));
    fitted.resize(3, 3); // no room: squares of one pixel, never zero
    EXPECT_EQ(fitted.SquareSize(), 1);

    ShowAndSettle();
    EXPECT_EQ(control.SquareSize(), 50);
    control.resize(300, 300); // fixed: the board is cut evenly on both sides
    // The board is 401 pixels in a window of 300, 101 too many. Half of that, rounded towards
    // zero, puts its left and top edge at -50 and the other edges at 351.
    EXPECT_EQ(control.BoardImageRect(), (TRect{-50, -50, 351, 351}));
    control.SetCenter(false);
    EXPECT_EQ(control.BoardImageRect(), (TRect{0, 0, 401, 401}));

    // Grid lines appearing or vanishing resize the board; another colour only redraws.
    const int before = control.squareResizeCount;
    control.SetSquareBorderColor(clRed);
    EXPECT_EQ(control.BoardImageRect(), (TRect{0, 0, 401, 401}));
    EXPECT_EQ(control.squareResizeCount, before);
    control.SetSquareBorderColor(clNone);
    // Without lines the closing pixel goes too, so 401 becomes 400. This counts as a resize
    // although the squares are still 50 pixels.
    EXPECT_EQ(control.BoardImageRect(), (TRect{0, 0, 400, 400}));
    EXPECT_EQ(control.squareResizeCount, before + 1);

    control.SetAutoSize(true);
    control.SetBoardMarginLeft(20);
    // With automatic sizing the window follows the board: 20 of margin plus 400 across, and 400
    // down.
    EXPECT_EQ(control.size(), QSize(420, 400));
}

TEST_F(BoardControlTest, LoadingHoldsLayoutAndPlayUntilLoaded) {
    TGridControl loaded;
    TEventLog log(loaded);
    // Between BeginLoading and Loaded the setters store their values, but neither the board's
    // bitmap nor play comes from them, even with the window shown.
    loaded.BeginLoading();
    loaded.show();
    loaded.SetSquareSize(30);
    loaded.Grid().Reset();
    loaded.SetBoardMode(gbmPlay);
    EXPECT_FALSE(loaded.Playing());
    EXPECT_TRUE(loaded.BoardBitmap().isNull());
    loaded.Loaded();
    EXPECT_TRUE(loaded.Playing());
    // 8 * 30 + 1 = 241: the bitmap is made within Loaded, from the size that was set during
    // loading.
    EXPECT_EQ(loaded.BoardBitmap().size(), QSize(241, 241));
    DeliverPostedMessages();
    // One change for the whole of loading, not one per setter.
    EXPECT_EQ(log.Count("PlayingStateChange"), 1);
}

TEST_F(BoardControlTest, HintShowsTheSquaresInfoTip) {
    ShowAndSettle();
    control.SetShowHint(true);
    std::vector<int> asked;
    control.OnSquareInfoTip = [&](TGameBoardControl*, int square, std::string& tip) {
        asked.push_back(square);
        tip = "square " + std::to_string(square);
    };
    const TRect& b = control.BoardRect();
    // With squares of 50 pixels, 60 across and 10 down lies in column 1 of row 0, which is square
    // 1.
    QHelpEvent onSquare(QEvent::ToolTip, QPoint(b.Left + 60, b.Top + 10),
                        control.mapToGlobal(QPoint(b.Left + 60, b.Top + 10)));
    QApplication::sendEvent(&control, &onSquare);
    EXPECT_EQ(asked, std::vector<int>{1});
    EXPECT_EQ(QToolTip::text(), "square 1");

    QHelpEvent outside(QEvent::ToolTip, QPoint(b.Left - 5, b.Top - 5),
                       control.mapToGlobal(QPoint(b.Left - 5, b.Top - 5)));
    QApplication::sendEvent(&control, &outside);
    // Still one entry: for a point outside the board the handler is not asked at all.
    EXPECT_EQ(asked.size(), 1u);
    // Hidden again, as the tip is shared by the whole application and not part of this control.
    QToolTip::hideText();
}

TEST_F(BoardControlTest, AnExceptionInAnEventHandlerIsShownAndGoesNoFurther) {
    std::vector<std::string> shown;
    Application().SetMessageSink(
        [&](const QString&, const QString& message) { shown.push_back(message.toStdString()); });
    ShowAndSettle();
    // Thrown while a posted message is being delivered, not within the setter that caused it.
    // DeliverPostedMessages must still return normally and deliver the rest.
    control.OnBoardChange = [](TGameBoardControl*) { throw Exception("Handler failed"); };
    control.OnTurnChange = [](TGameBoardControl*) { throw EAbort(); };
    control.SetSquarePiece(0, 0);
    control.SetBoardMode(gbmPlay);
    DeliverPostedMessages();
    // One entry for two throwing handlers: EAbort ends its handler without a message to the user.
    EXPECT_EQ(shown, std::vector<std::string>{"Handler failed"});
    // The sink refers to the local list above, so it has to be removed before the test returns.
    Application().SetMessageSink(nullptr);
}
