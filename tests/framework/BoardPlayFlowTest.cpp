// test-kind: gui threaded
// The board control's play flow: the road of a move to the computer's reply, the end of a
// game, the clock, stale search results, and moves in two parts.
#include <gtest/gtest.h>

#include <QTest>
#include <array>
#include <atomic>
#include <functional>
#include <stdexcept>

#include "framework/PositionTable.h"
#include "platform/core/Stream.h"
#include "platform/core/TickSource.h"
#include "tests/framework/support/gui/ControlTesting.h"
#include "tests/framework/support/gui/GlideFilm.h"
#include "tests/framework/support/gui/GridControl.h"

namespace {

std::string ProgramName(const ::testing::TestParamInfo<TBoardBehaviour>& info) {
    return info.param == CheckersBoardBehaviour ? "Hopstone" : "Flipstone";
}

class BoardPlayFlowTest : public ::testing::TestWithParam<TBoardBehaviour> {
protected:
    void SetUp() override {
        SetTickSource([this] { return ticks.load(); });
        control.SetSquareSize(40);
        control.SetSearchDepth(1);
        control.show();
        control.NewGame();
        DeliverPostedMessages();
        ASSERT_TRUE(control.Playing());
    }
    void TearDown() override {
        // What is still queued goes with the control's window.
        control.SetComputerPlayer(0);
        SetTickSource(nullptr);
    }
    // Plays from -> to for the side to move, taking ms milliseconds.
    void Play(int from, int to, uint32_t ms = 0) {
        ticks += ms;
        ASSERT_TRUE(control.PlayPath(TMovementPath{from, to}, 1));
    }
    // The search events of the log, in order.
    static std::vector<std::string> SearchEvents(const TEventLog& log) {
        std::vector<std::string> names;
        for (const std::string& name : log.names)
            if (name == "ThinkBegin" || name == "ThinkEnd" || name == "ComputerMove")
                names.push_back(name);
        return names;
    }

    // The search reads it too.
    std::atomic<uint32_t> ticks = 1000;
    TGridControl control{GetParam()};
};

} // namespace

TEST_P(BoardPlayFlowTest, TheRoadOfAHumanMoveToTheComputersReply) {
    control.SetSelectionOptions(SelectionOptionBit(soAutoPlayComplete));
    control.SetComputerPlayer(1); // player 2, to move, stays human
    ASSERT_TRUE(control.SelectSquare(1));
    DeliverPostedMessages();
    TEventLog log(control);
    ticks += 70;
    ASSERT_TRUE(control.SelectSquare(9));
    EXPECT_EQ(log.names, (std::vector<std::string>{"MoveBegin", "MoveEnd"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Count("MoveEnd") == 2; }, 10000));
    DeliverPostedMessages();
    EXPECT_EQ(log.names,
              (std::vector<std::string>{// the human's move, then what it posted
                                        "MoveBegin", "MoveEnd", "SelectionChange", "HistoryChange",
                                        "SelectionChange", "TurnChange", "BoardChange",
                                        // the search the move's end started, and its move
                                        "ThinkBegin", "ThinkEnd", "ComputerMove", "MoveBegin",
                                        "MoveEnd", "HistoryChange", "TurnChange", "BoardChange"}));
    ASSERT_EQ(control.GameHistory().Count(), 2);
    EXPECT_EQ(control.GameHistory()[0].Path, (TMovementPath{1, 9}));
    EXPECT_EQ(control.GameHistory()[0].Time, 70u);
    EXPECT_TRUE(control.GameHistory()[0].TurnEnded);
    EXPECT_TRUE(control.GameHistory()[1].TurnEnded);
    EXPECT_EQ(control.GetTurn(), plSecond);
    EXPECT_TRUE(control.Selection().empty());
    EXPECT_TRUE(control.Modified());
    EXPECT_FALSE(control.Thinking());
}

TEST_P(BoardPlayFlowTest, TheMoveBracketClosesAlsoWhenTheMoveRaises) {
    TEventLog log(control);
    EXPECT_FALSE(control.PlayInMoveBracket([&] {
        EXPECT_TRUE(control.InMove());
        return false;
    }));
    EXPECT_THROW(control.PlayInMoveBracket([]() -> bool { throw std::runtime_error("no move"); }),
                 std::runtime_error);
    EXPECT_FALSE(control.InMove());
    EXPECT_EQ(log.names,
              (std::vector<std::string>{"MoveBegin", "MoveEnd", "MoveBegin", "MoveEnd"}));
}

TEST_P(BoardPlayFlowTest, AMoveThatEndsTheGame) {
    control.Grid().GoalCell = 17;
    Play(1, 9);
    Play(57, 49);
    DeliverPostedMessages();
    TEventLog log(control);
    control.SetComputerPlayer(1); // player 1 would move next
    ticks += 500;
    Play(9, 17);
    EXPECT_FALSE(control.Playing());
    EXPECT_EQ(control.GetElapsedTime(), 0u);
    EXPECT_EQ(control.GetTurnTime(), 0u);
    EXPECT_TRUE(control.GameHistory().Finished());
    EXPECT_EQ(control.GetWinner(), plSecond);
    DeliverPostedMessages();
    // The turn change first, then the end of playing, and the game's end last.
    EXPECT_EQ(log.names,
              (std::vector<std::string>{"MoveBegin", "MoveEnd", "SelectionChange", "HistoryChange",
                                        "SelectionChange", "TurnChange", "BoardChange",
                                        "PlayingStateChange", "GameEnded"}));
    EXPECT_EQ(control.GameHistory()[2].Time, 500u);
    EXPECT_FALSE(control.Solver().Busy());
    ticks += 1000;
    EXPECT_EQ(control.GetElapsedTime(), 0u);

    // A new game plays again, its clock from zero.
    control.NewGame();
    EXPECT_TRUE(control.Playing());
    ticks += 5;
    EXPECT_EQ(control.GetElapsedTime(), 5u);
}

TEST_P(BoardPlayFlowTest, TheClockCountsAcrossAWrapOfTheTickCounter) {
    ticks = 0xFFFFFF00u;
    control.NewGame();
    ticks += 0x200; // wrapped
    EXPECT_EQ(control.GetElapsedTime(), 0x200u);
    control.SetPaused(true);
    ticks += 5000;
    EXPECT_EQ(control.GetElapsedTime(), 0x200u);
    control.SetPaused(false);
    ticks += 3;
    EXPECT_EQ(control.GetElapsedTime(), 0x203u);
    Play(1, 9);
    EXPECT_EQ(control.GameHistory()[0].Time, 0x203u);
    EXPECT_EQ(control.GetElapsedTime(), 0u);
}

TEST_P(BoardPlayFlowTest, APauseDuringASearchCancelsItAndFreezesTheClock) {
    control.SetSearchDepth(64);
    // A search played at once leaves its shallow scores in the shared table, which would
    // answer this one at once: start from an empty table.
    control.Grid().GetPositionTable().SetCount(1);
    TEventLog log(control);
    control.SetComputerPlayer(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.Thinking(); }, 10000));
    ticks += 300;
    control.SetPaused(true);
    EXPECT_FALSE(control.Solver().Busy()); // the pause waited for the search to give up
    ticks += 1000;
    DeliverPostedMessages();
    EXPECT_FALSE(control.Thinking());
    EXPECT_EQ(log.Count("ComputerMove"), 0);
    EXPECT_EQ(control.GameHistory().Count(), 0);
    EXPECT_EQ(control.GetElapsedTime(), 300u);

    // Resuming searches afresh; the clock goes on from where it stood.
    control.SetPaused(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Count("ThinkBegin") == 2; }, 10000));
    ticks += 20;
    EXPECT_TRUE(control.PlayNow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Count("MoveEnd") == 1; }, 10000));
    ASSERT_EQ(control.GameHistory().Count(), 1);
    EXPECT_EQ(control.GameHistory()[0].Time, 320u);
}

// Each cause makes the position searched, or the search itself, out of date while its
// result is already on its way: the result is never played.
TEST_P(BoardPlayFlowTest, AResultThatNoLongerAnswersTheSearchIsDropped) {
    struct Cause {
        const char* name;
        std::function<void(TGridControl&)> apply;
    };
    TMemoryStream saved;
    control.SaveToStream(saved);
    const Cause causes[] = {
        {"setup edit", [](TGridControl& c) { c.SetSquarePiece(36, 0); }},
        {"new game", [](TGridControl& c) { c.NewGame(); }},
        {"load",
         [&](TGridControl& c) {
             saved.SetPosition(0);
             c.LoadFromStream(saved);
         }},
        {"pause and resume",
         [](TGridControl& c) {
             c.SetPaused(true);
             c.SetPaused(false);
         }},
        {"the side handed over and back",
         [](TGridControl& c) {
             c.SetComputerPlayer(0);
             c.SetComputerPlayer(3);
         }},
    };
    TEventLog log(control);
    for (const Cause& cause : causes) {
        SCOPED_TRACE(cause.name);
        control.SetComputerPlayer(0);
        control.NewGame();
        DeliverPostedMessages();
        log.Clear();
        // Player 2 to move and the computer's: the search starts at once.
        control.SetComputerPlayer(3);
        ASSERT_NE(control.Solver().Job(), 0u);
        control.Solver().WaitForIdle();
        cause.apply(control);
        // Only a search started since may play: stop the game at its first move.
        control.OnComputerMove = [&](TGameBoardControl*, int&) {
            log.names.emplace_back("ComputerMove");
            control.SetComputerPlayer(0);
        };
        DeliverPostedMessages();
        (void)QTest::qWaitFor([&] { return !control.Solver().Busy(); }, 10000);
        DeliverPostedMessages();
        const std::vector<std::string> search = SearchEvents(log);
        ASSERT_GE(search.size(), 2u);
        EXPECT_EQ(search[0], "ThinkBegin");
        EXPECT_EQ(search[1], "ThinkEnd");
        if (search.size() > 2) {
            EXPECT_EQ(search[2], "ThinkBegin") << "the stale result was played";
        }
    }
}

TEST_P(BoardPlayFlowTest, APartThatDoesNotEndTheTurnBecomesARecordOfItsOwn) {
    control.Grid().RelayCell = 9;
    ticks += 30;
    Play(1, 9);
    EXPECT_EQ(control.GetTurn(), plSecond); // the same side goes on from 9
    ASSERT_EQ(control.GameHistory().Count(), 1);
    EXPECT_FALSE(control.GameHistory()[0].TurnEnded);
    EXPECT_EQ(control.GameHistory()[0].Time, 30u);
    EXPECT_EQ(control.GetElapsedTime(), 0u); // the next part's clock starts at zero
    EXPECT_TRUE(control.CurrentRec().IsEmpty());
    EXPECT_FALSE(control.PlayPath(TMovementPath{2, 10}, 1)); // only the man on 9 moves on

    ticks += 20;
    Play(9, 17);
    EXPECT_EQ(control.GetTurn(), plFirst);
    ASSERT_EQ(control.GameHistory().Count(), 2);
    EXPECT_TRUE(control.GameHistory()[1].TurnEnded);
    EXPECT_EQ(control.GameHistory()[1].Path, (TMovementPath{9, 17}));
    EXPECT_EQ(control.GetMoveTime(plSecond, 1), 50u);
    EXPECT_EQ(control.GetPlayerMoveNumber(plFirst), 1);

    // Undo takes back one part.
    control.Undo();
    DeliverPostedMessages();
    EXPECT_EQ(control.GameHistory().Current(), 1);
    EXPECT_EQ(control.GetTurn(), plSecond);
    EXPECT_EQ(control.Grid().Cell(9), plSecond);
    EXPECT_EQ(control.Grid().Continuing(), 9);
}

TEST_P(BoardPlayFlowTest, WithFullMovesOnlyAPartStaysPendingUntilTheTurnEnds) {
    control.SetRecordFullMovesOnly(true);
    control.Grid().RelayCell = 9;
    DeliverPostedMessages();
    TEventLog log(control);
    ticks += 30;
    Play(1, 9);
    EXPECT_EQ(control.GameHistory().Count(), 0);
    EXPECT_FALSE(control.CurrentRec().IsEmpty());
    EXPECT_EQ(control.CurrentRec().Path, (TMovementPath{1, 9}));
    EXPECT_EQ(control.CurrentRec().Time, 30u);
    EXPECT_FALSE(control.CurrentRec().TurnEnded);
    // The pending part is the first move's record, and its time.
    EXPECT_EQ(control.FindMoveRec(plSecond, 1), &control.CurrentRec());
    EXPECT_EQ(control.GetMoveTime(plSecond, 1), 30u);
    EXPECT_TRUE(control.CanUndo());
    DeliverPostedMessages();
    EXPECT_EQ(log.Count("HistoryChange"), 1); // the history list shows the pending part

    ticks += 20; // the clock runs on through the turn
    EXPECT_EQ(control.GetElapsedTime(), 50u);
    Play(9, 17);
    ASSERT_EQ(control.GameHistory().Count(), 1);
    const TGameHistoryRec& turn = control.GameHistory()[0];
    EXPECT_EQ(turn.Path, (TMovementPath{1, 9, 17}));
    EXPECT_EQ(turn.Time, 50u);
    EXPECT_TRUE(turn.TurnEnded);
    EXPECT_TRUE(control.CurrentRec().IsEmpty());
    EXPECT_EQ(control.GetMoveTime(plSecond, 1), 50u);
}

TEST_P(BoardPlayFlowTest, UndoingAPendingPartDropsItAndKeepsTheRecords) {
    control.SetRecordFullMovesOnly(true);
    control.Grid().RelayCell = 10;
    Play(1, 9);
    Play(57, 49);
    const std::string before = control.BoardAsText();
    Play(2, 10);
    ASSERT_FALSE(control.CurrentRec().IsEmpty());
    DeliverPostedMessages();
    TEventLog log(control);
    EXPECT_TRUE(control.Undo());
    DeliverPostedMessages();
    EXPECT_EQ(control.GameHistory().Current(), 2);
    EXPECT_EQ(control.GameHistory().Count(), 2);
    EXPECT_TRUE(control.CurrentRec().IsEmpty());
    EXPECT_EQ(control.BoardAsText(), before);
    EXPECT_EQ(control.GetTurn(), plSecond);
    EXPECT_EQ(control.Grid().Continuing(), -1);
    EXPECT_FALSE(control.Paused());
    EXPECT_EQ(log.Count("HistoryChange"), 1);
    EXPECT_EQ(log.Count("TurnChange"), 1); // from the board change; the side stayed
    EXPECT_EQ(control.FindMoveRec(plSecond, 2), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, BoardPlayFlowTest,
                         ::testing::Values(CheckersBoardBehaviour, OthelloBoardBehaviour),
                         ProgramName);

namespace {

// A new game with quick animations. They run on the real tick counter: the animator's
// thread reads it.
void StartAnimated(TGridControl& control) {
    control.SetSquareSize(20);
    control.show();
    control.NewGame();
    control.SetAnimateMoves(true);
    control.SetAnimateDelay(1);
    control.SetAnimateStep(4);
    DeliverPostedMessages();
}

class BoardAnimationFlowTest : public ::testing::TestWithParam<TBoardBehaviour> {
protected:
    void SetUp() override { StartAnimated(control); }
    TGridControl control{GetParam()};
};

} // namespace

TEST_P(BoardAnimationFlowTest, AnUndoRightAfterAHumanMoveGlidesItBackAndThePlayerMovesOn) {
    control.SetComputerPlayer(1);
    TEventLog log(control);
    ASSERT_TRUE(control.PlayPath(TMovementPath{1, 9}, 1));
    // Given before the computer's search could answer.
    ASSERT_TRUE(control.Undo());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return control.GameHistory().Current() == 0 && !control.Animator().Busy() &&
                   !control.Solver().Busy();
        },
        10000));
    DeliverPostedMessages();
    EXPECT_EQ(control.Grid().Cell(1), plSecond);
    EXPECT_EQ(control.Grid().Cell(9), 0);
    EXPECT_EQ(control.GameHistory().Count(), 1); // to be redone
    EXPECT_FALSE(control.Paused());
    EXPECT_TRUE(control.Playing());
    EXPECT_FALSE(control.Animating());
    EXPECT_EQ(log.Count("AnimateBegin"), 2); // the move, then the step back
    EXPECT_EQ(log.Count("AnimateEnd"), 2);
    EXPECT_EQ(log.Count("ComputerMove"), 0);
    EXPECT_FALSE(control.Solver().Busy()); // the human is to move: no search
}

TEST_P(BoardAnimationFlowTest, AnUndoOfAPendingPartGlidesItBack) {
    control.SetRecordFullMovesOnly(true);
    control.Grid().RelayCell = 9;
    ASSERT_TRUE(control.PlayPath(TMovementPath{1, 9}, 1));
    DeliverPostedMessages();
    ASSERT_FALSE(control.CurrentRec().IsEmpty());
    TEventLog log(control);
    ASSERT_TRUE(control.Undo());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return control.CurrentRec().IsEmpty() && !control.Animator().Busy(); }, 10000));
    DeliverPostedMessages();
    EXPECT_EQ(control.Grid().Cell(1), plSecond);
    EXPECT_EQ(control.GameHistory().Current(), 0);
    EXPECT_EQ(log.Count("AnimateBegin"), 1);
    EXPECT_EQ(log.Count("HistoryChange"), 1);
}

TEST(BoardAnimationFlowFlipstone, AMovesAnimationIsHandledInsideTheMove) {
    TGridControl control(OthelloBoardBehaviour);
    StartAnimated(control);
    TEventLog log(control);
    ASSERT_TRUE(control.PlayPath(TMovementPath{1, 9}, 1));
    // The move returned after the piece arrived; its animation's events came meanwhile.
    EXPECT_FALSE(control.Animator().Busy());
    ASSERT_GE(log.names.size(), 3u);
    EXPECT_EQ(log.names.front(), "MoveBegin");
    EXPECT_EQ(log.names.back(), "MoveEnd");
    EXPECT_EQ(log.Count("AnimateBegin"), 1);
    EXPECT_EQ(log.Count("AnimateEnd"), 1);

    // Its navigation returns when the step back has been shown.
    log.Clear();
    ASSERT_TRUE(control.Undo());
    EXPECT_FALSE(control.Animator().Busy());
    EXPECT_EQ(log.Count("AnimateEnd"), 1);
    EXPECT_EQ(control.Grid().Cell(1), plSecond);
}

// The animator never waits for the GUI thread: it may have posted both of its messages and
// gone idle before the move's wait begins. The wait then finds it idle and must still hand
// the move what it posted.
TEST(BoardAnimationFlowFlipstone, AWaitThatFindsTheAnimatorDoneDeliversItsMessages) {
    TGridControl control(OthelloBoardBehaviour);
    StartAnimated(control);
    TEventLog log(control);
    ASSERT_TRUE(control.PostSelf(GBM_ANIMATEBEGIN));
    ASSERT_TRUE(control.PostSelf(GBM_ANIMATEEND));
    ASSERT_FALSE(control.Animator().Busy());
    EXPECT_TRUE(control.Animator().WaitForIdle(true));
    EXPECT_EQ(log.names, (std::vector<std::string>{"AnimateBegin", "AnimateEnd"}));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, BoardAnimationFlowTest,
                         ::testing::Values(CheckersBoardBehaviour, OthelloBoardBehaviour),
                         ProgramName);

namespace {

// Each step of a glide is held while the frame the window shows is taken.
class BoardGlideFrameTest : public ::testing::TestWithParam<TBoardBehaviour> {
protected:
    void SetUp() override {
        control.SetSquareBorderColor(clNone);
        control.SetSquareSize(40);
        control.resize(320, 320);
        control.show();
        control.NewGame();
        control.SetAnimateDelay(10);
        control.SetAnimateStep(20);
        DeliverPostedMessages();
    }
    QPoint Centre(int square) {
        const TRect r = control.GetSquareRect(square);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // What the centre of a square holding cell shows.
    QColor Shown(int square, uint8_t cell) {
        static const QColor player1(250, 250, 250), player2(30, 30, 30), dark(0, 128, 0),
            light(240, 220, 170);
        return cell == 1                           ? player1
               : cell == 2                         ? player2
               : control.IsDarkSquareDrawn(square) ? dark
                                                   : light;
    }
    // Films the glide from source to target that step starts: at both of its stops the
    // squares show the board before the step with source empty, the piece at its glide point
    // and no marks; afterwards the new position with its marks.
    void ExpectGlide(const std::function<void()>& step, int source, int target) {
        std::array<uint8_t, 64> before{};
        for (int square = 0; square < 64; ++square)
            before[static_cast<size_t>(square)] = control.Grid().Cell(square);
        const QColor piece = Shown(source, before[static_cast<size_t>(source)]);
        const QPoint from = Centre(source);
        const QPoint to = Centre(target);
        control.Film(clock, {from + (to - from) / 2, to}, piece);
        step();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return control.Filmed() && !control.Animator().Busy(); }, 10000))
            << control.frames.size() << " frames";
        DeliverPostedMessages();
        for (size_t s = 0; s < control.frames.size(); ++s) {
            const QImage& frame = control.frames[s];
            const QPoint stop = control.Stops()[s];
            for (int square = 0; square < 64; ++square) {
                const QColor expected = Centre(square) == stop ? piece
                                        : square == source
                                            ? Shown(square, 0)
                                            : Shown(square, before[static_cast<size_t>(square)]);
                EXPECT_EQ(frame.pixelColor(Centre(square)).name().toStdString(),
                          expected.name().toStdString())
                    << "stop " << s << ", square " << square;
            }
            EXPECT_FALSE(ImageHasColour(frame, Qt::red)) << "stop " << s;
        }
        const QImage settled = control.grab().toImage();
        for (int square = 0; square < 64; ++square)
            EXPECT_EQ(settled.pixelColor(Centre(square)).name().toStdString(),
                      Shown(square, control.Grid().Cell(square)).name().toStdString())
                << square;
        EXPECT_TRUE(ImageHasColour(settled, Qt::red));
    }

    THeldClock clock;
    TGlideFilm<TGridControl> control{GetParam()};
};

} // namespace

TEST_P(BoardGlideFrameTest, UndoAndRedoGlideOverTheBoardAsItStoodBeforeTheStep) {
    ASSERT_TRUE(control.PlayPath(TMovementPath{1, 9}, 1));
    DeliverPostedMessages();
    control.SetAnimateMoves(true);
    ExpectGlide([&] { ASSERT_TRUE(control.Undo()); }, 9, 1);
    ExpectGlide([&] { ASSERT_TRUE(control.Redo()); }, 1, 9);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, BoardGlideFrameTest,
                         ::testing::Values(CheckersBoardBehaviour, OthelloBoardBehaviour),
                         ProgramName);
