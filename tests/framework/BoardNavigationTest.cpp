// test-kind: gui threaded
// History navigation in both programs' forms and the game commands.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "platform/core/TickSource.h"
#include "tests/framework/support/gui/ControlTesting.h"
#include "tests/framework/support/gui/GridControl.h"

namespace {

class BoardNavigationTest : public ::testing::TestWithParam<TBoardBehaviour> {
protected:
    void SetUp() override {
        SetTickSource([this] { return ticks; });
        control.SetSquareSize(40);
        control.show();
        control.NewGame();
        DeliverPostedMessages();
    }
    void TearDown() override { SetTickSource(nullptr); }

    // Plays from -> to for the side to move, taking ms milliseconds.
    void Play(int from, int to, uint32_t ms = 0) {
        ticks += ms;
        ASSERT_TRUE(control.PlayPath(TMovementPath{from, to}, 1));
        DeliverPostedMessages();
    }

    uint32_t ticks = 1000;
    TGridControl control{GetParam()};
};

} // namespace

TEST_P(BoardNavigationTest, UndoRedoAndJumps) {
    const std::string start = control.BoardAsText();
    Play(1, 9, 100);
    const std::string afterFirst = control.BoardAsText();
    Play(57, 49, 250);
    const std::string afterSecond = control.BoardAsText();
    ASSERT_EQ(control.GameHistory().Count(), 2);
    EXPECT_EQ(control.GetMoveTime(plSecond, 1), 100u);
    EXPECT_EQ(control.GetMoveTime(plFirst, 1), 250u);
    EXPECT_EQ(control.GetMoveTime(plFirst, 2), 0u);
    EXPECT_TRUE(control.CanGotoMove(plFirst, 1));
    EXPECT_FALSE(control.CanGotoMove(plSecond, 2));

    TEventLog log(control);
    ticks += 400;
    EXPECT_EQ(control.GetElapsedTime(), 400u);
    EXPECT_TRUE(control.Undo());
    DeliverPostedMessages();
    EXPECT_EQ(control.GetElapsedTime(), 0u); // the shown move's clock starts afresh
    EXPECT_EQ(control.GameHistory().Current(), 1);
    EXPECT_EQ(control.BoardAsText(), afterFirst);
    EXPECT_EQ(control.GetTurn(), plFirst);
    EXPECT_FALSE(control.Paused()); // the navigation's own pause is over: a human is to move
    EXPECT_TRUE(control.Playing());
    EXPECT_EQ(log.Count("HistoryChange"), 1);
    EXPECT_EQ(log.Count("BoardChange"), 1);

    EXPECT_TRUE(control.UndoAll());
    DeliverPostedMessages();
    EXPECT_EQ(control.BoardAsText(), start);
    EXPECT_FALSE(control.CanUndo());
    EXPECT_TRUE(control.RedoAll());
    DeliverPostedMessages();
    EXPECT_EQ(control.BoardAsText(), afterSecond);
    EXPECT_FALSE(control.CanRedo());
    EXPECT_TRUE(control.GotoMove(plFirst, 1)); // the position before player 1's first move
    DeliverPostedMessages();
    EXPECT_EQ(control.BoardAsText(), afterFirst);
    EXPECT_TRUE(control.Redo());
    DeliverPostedMessages();
    EXPECT_EQ(control.BoardAsText(), afterSecond);

    // Nothing to do: refused, neither paused nor changed.
    EXPECT_FALSE(control.GotoMove(plSecond, 5));
    log.Clear();
    EXPECT_FALSE(control.Redo() && GetParam() == CheckersBoardBehaviour);
    DeliverPostedMessages();
    EXPECT_TRUE(log.names.empty());

    // A move at a past position continues the game from there.
    control.Undo();
    DeliverPostedMessages();
    Play(58, 50);
    EXPECT_EQ(control.GameHistory().Count(), 2);
    EXPECT_EQ(control.GameHistory()[1].Path, (TMovementPath{58, 50}));
}

TEST_P(BoardNavigationTest, APastPositionOnTheComputersTurnStaysPaused) {
    Play(1, 9);
    Play(57, 49);
    control.SetComputerPlayer(1);
    control.Undo(); // player 1, the computer, is to move at a past position
    DeliverPostedMessages();
    EXPECT_EQ(control.GetTurn(), plFirst);
    EXPECT_TRUE(control.Paused());
    EXPECT_FALSE(control.Playing());
    control.Redo(); // the last record: play resumes with the player to move
    DeliverPostedMessages();
    EXPECT_FALSE(control.Paused());
    EXPECT_TRUE(control.Playing());
    EXPECT_EQ(control.GetTurn(), plSecond);
}

TEST_P(BoardNavigationTest, NewGameLetsTheComputerStart) {
    control.SetSearchDepth(1);
    Play(1, 9);
    control.SetComputerPlayer(2);
    TEventLog log(control);
    control.NewGame(); // a game is being played already
    EXPECT_FALSE(control.Modified());
    EXPECT_EQ(control.GameHistory().Count(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Count("MoveEnd") == 1; }, 10000));
    EXPECT_EQ(control.GetTurn(), plFirst);
    EXPECT_EQ(control.GameHistory().Count(), 1);
}

TEST_P(BoardNavigationTest, SuggestionsScoresAndClearBoard) {
    EXPECT_EQ(control.SuggestMove(0), -1);
    const int suggested = control.SuggestMove(255);
    EXPECT_GE(suggested, 0);
    EXPECT_LT(suggested, control.GetMoveCount());
    EXPECT_EQ(control.GetMoveScore(-1), 0);
    EXPECT_EQ(control.GetMoveScore(control.GetMoveCount()), 0);
    control.SetSelection(TMovementPath{1, 9});
    EXPECT_EQ(control.Selection(), (TMovementPath{1, 9}));
    control.SetComputerPlayer(2);
    control.CancelThinking();
    EXPECT_EQ(control.SuggestMove(255), -1); // the computer's turn

    control.ClearBoard();
    EXPECT_EQ(control.BoardMode(), gbmSetup);
    EXPECT_EQ(control.BoardAsText(), std::string(64, '.'));
    EXPECT_FALSE(control.Modified());
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, BoardNavigationTest,
                         ::testing::Values(CheckersBoardBehaviour, OthelloBoardBehaviour),
                         [](const auto& info) {
                             return info.param == CheckersBoardBehaviour ? std::string("Hopstone")
                                                                         : std::string("Flipstone");
                         });

TEST(BoardNavigationHopstone, TwoUndosPostedBeforeTheFirstRunGoBackOneRecord) {
    TGridControl control(CheckersBoardBehaviour);
    control.show();
    control.NewGame();
    control.PlayPath(TMovementPath{1, 9}, 1);
    control.PlayPath(TMovementPath{57, 49}, 1);
    DeliverPostedMessages();
    EXPECT_TRUE(control.Undo());
    EXPECT_TRUE(control.Undo());
    EXPECT_EQ(control.GameHistory().Current(), 2); // nothing happens before delivery
    DeliverPostedMessages();
    EXPECT_EQ(control.GameHistory().Current(), 1);
}

TEST(BoardNavigationHopstone, AnUndoDuringAnAnimationWaitsForIt) {
    TGridControl control(CheckersBoardBehaviour);
    control.SetSquareSize(40);
    control.show();
    control.NewGame();
    control.PlayPath(TMovementPath{1, 9}, 1);
    DeliverPostedMessages();
    control.SetAnimateMoves(true);
    control.SetAnimateDelay(1);
    std::vector<std::string> order;
    control.OnAnimateBegin = [&](TGameBoardControl*) { order.push_back("AnimateBegin"); };
    control.OnAnimateEnd = [&](TGameBoardControl*) { order.push_back("AnimateEnd"); };
    control.OnHistoryChange = [&](TGameBoardControl*) { order.push_back("HistoryChange"); };
    control.PlayPath(TMovementPath{57, 49}, 1); // animated: the move waits for its animation
    EXPECT_TRUE(order.empty());
    control.Undo();
    control.Undo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return control.GameHistory().Current() == 1; }, 10000));
    ASSERT_GE(order.size(), 3u);
    // The move's own animation arrives after the move, in posting order: it began before the
    // commit posted its history change. The undo waited for the animation's end.
    EXPECT_EQ((std::vector<std::string>(order.begin(), order.begin() + 3)),
              (std::vector<std::string>{"AnimateBegin", "AnimateEnd", "HistoryChange"}));
    control.SetAnimateMoves(false);
    DeliverPostedMessages();
}
