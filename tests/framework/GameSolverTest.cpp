// test-kind: threaded
#include <gtest/gtest.h>

#include <memory>

#include "framework/BoardMessages.h"
#include "framework/GameSolver.h"
#include "tests/framework/support/RecordingSink.h"
#include "tests/framework/support/SampleBoard.h"

namespace {

constexpr TWindowHandle Window = 7;

// The solver posts its messages to the sink from a search it runs in the background. The sink is
// declared before the solver, so it is destroyed after it and outlives any search still running
// when a test ends.
struct GameSolverTest : ::testing::Test {
    TRecordingSink sink;
    std::unique_ptr<TGameSolver> solver = std::make_unique<TGameSolver>(&sink);
    TSampleBoard board;

    void SetUp() override {
        board.Reset();
        solver->SetNotifyWindow(Window);
    }

    // A search that does not end by itself.
    void StartEndlessSearch() {
        solver->Depth = MaxSearchDepth;
        ASSERT_TRUE(solver->Solve(board));
        EXPECT_TRUE(solver->Busy());
        // Waiting for the begin message fixes what the sink holds: whatever a test does next, by
        // abort or destruction, comes after exactly one post.
        ASSERT_TRUE(sink.WaitFor(GBM_THINKBEGIN));
        EXPECT_TRUE(solver->Busy());
    }

    // Waits for the end message and then for idleness, so callers may check Busy() afterwards. It
    // demands exactly two posts in the sink, so it suits only the first search of a test; a second
    // one would make four.
    TWindowMessage OnlyThinkEnd() {
        EXPECT_TRUE(sink.WaitFor(GBM_THINKEND));
        EXPECT_TRUE(solver->WaitForIdle());
        auto posts = sink.Posts();
        EXPECT_EQ(posts.size(), 2u);
        EXPECT_EQ(posts.front().Message.Msg, GBM_THINKBEGIN);
        EXPECT_EQ(posts.front().Message.WParam, 0);
        EXPECT_EQ(posts.front().Message.LParam, 0);
        EXPECT_EQ(posts.back().Window, Window);
        return posts.back().Message;
    }
};

} // namespace

TEST_F(GameSolverTest, SearchReportsBeginAndEndWithItsJob) {
    solver->Depth = 4;
    ASSERT_TRUE(solver->Solve(board));
    TWindowMessage end = OnlyThinkEnd();
    EXPECT_FALSE(solver->Busy());
    EXPECT_EQ(end.Msg, GBM_THINKEND);
    EXPECT_GE(end.WParam, 0);
    // WParam carries the index of the chosen move, here 0 to 2.
    EXPECT_LT(end.WParam, 3);
    EXPECT_EQ(end.LParam, AbortNone);
    EXPECT_EQ(end.Job, solver->Job());
    EXPECT_EQ(sink.Posts().front().Message.Job, solver->Job());

    const uint32_t first = solver->Job();
    ASSERT_TRUE(solver->Solve(board));
    // The first search's end message is still in the sink, so the wait asks for two; a wait for
    // one would be met at once.
    ASSERT_TRUE(sink.WaitFor(GBM_THINKEND, 2));
    EXPECT_NE(solver->Job(), first);
    EXPECT_EQ(sink.Posts().back().Message.Job, solver->Job());
}

TEST_F(GameSolverTest, SolveWhileBusyIsRefusedAndCancelGivesFailure) {
    StartEndlessSearch();
    // Read before the refused call, to show that a refusal leaves the running search's job number
    // alone.
    const uint32_t job = solver->Job();
    TSampleBoard other;
    other.Reset();
    EXPECT_FALSE(solver->Solve(other));
    EXPECT_EQ(solver->Job(), job);
    // The displayed position may change: the search works on its copy.
    board.MakeMove(1);
    solver->AbortFlag = AbortCancel;
    TWindowMessage end = OnlyThinkEnd();
    EXPECT_EQ(end.WParam, ComputerMoveFailed);
    EXPECT_EQ(end.LParam, AbortCancel);
    EXPECT_EQ(end.Job, job);
}

TEST_F(GameSolverTest, PlayNowGivesALegalMove) {
    StartEndlessSearch();
    solver->AbortFlag = AbortPlayNow;
    TWindowMessage end = OnlyThinkEnd();
    EXPECT_GE(end.WParam, 0);
    EXPECT_LT(end.WParam, 3);
    EXPECT_EQ(end.LParam, AbortPlayNow);
}

TEST_F(GameSolverTest, FailingSearchGivesFailureWithoutAbort) {
    // Set before Solve, since the search works on a copy of the board.
    board.FailEvaluate = true;
    solver->Depth = 3;
    ASSERT_TRUE(solver->Solve(board));
    TWindowMessage end = OnlyThinkEnd();
    EXPECT_EQ(end.WParam, ComputerMoveFailed);
    // A cancelled search also gives ComputerMoveFailed; only LParam, the abort value, tells the
    // two apart.
    EXPECT_EQ(end.LParam, AbortNone);
    // The thread survives the failure.
    board.FailEvaluate = false;
    ASSERT_TRUE(solver->Solve(board));
    ASSERT_TRUE(sink.WaitFor(GBM_THINKEND, 2));
    EXPECT_EQ(sink.Posts().back().Message.LParam, AbortNone);
    EXPECT_GE(sink.Posts().back().Message.WParam, 0);
}

// The player's suggestion: posted to nobody, handed back once idle; an abandon leaves no
// move and no error, a failure of the search its error.
TEST_F(GameSolverTest, SuggestionPostsNothingAndHandsItsResultBack) {
    solver->Depth = MaxSearchDepth; // the suggestion's own depth counts, not this one
    ASSERT_TRUE(solver->Suggest(board, 4));
    EXPECT_TRUE(solver->WaitForIdle());
    const int index = solver->TakeSuggestion();
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 3);
    EXPECT_EQ(solver->TakeSuggestion(), -1); // taken once

    ASSERT_TRUE(solver->Suggest(board, MaxSearchDepth));
    // A suggestion posts no begin message to wait for, so the cancel may come before the search is
    // under way and must still count.
    solver->AbortFlag = AbortCancel;
    EXPECT_TRUE(solver->WaitForIdle());
    EXPECT_EQ(solver->TakeSuggestion(), -1);

    board.FailEvaluate = true;
    ASSERT_TRUE(solver->Suggest(board, 3));
    EXPECT_TRUE(solver->WaitForIdle());
    // The search's exception reaches the caller here, not in WaitForIdle.
    EXPECT_ANY_THROW(solver->TakeSuggestion());
    // Covers all three suggestions, although a notify window is set.
    EXPECT_TRUE(sink.Posts().empty());
}

TEST_F(GameSolverTest, WithoutWindowTheSearchRunsSilently) {
    // Handle 0 means nobody is notified, so idleness is the only sign of the end.
    solver->SetNotifyWindow(0);
    solver->Depth = 4;
    ASSERT_TRUE(solver->Solve(board));
    EXPECT_TRUE(solver->WaitForIdle());
    EXPECT_TRUE(sink.Posts().empty());
}

TEST_F(GameSolverTest, DestroyingMidSearchEndsItAndPostsNoResult) {
    StartEndlessSearch();
    // No abort flag is set here: the destructor itself must stop the endless search, or this call
    // would never return.
    solver.reset(); // returns only once the thread has ended
    auto posts = sink.Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].Message.Msg, GBM_THINKBEGIN);
}

TEST_F(GameSolverTest, DestroyingIdleSolverLeavesNoThread) {
    solver.reset();
    EXPECT_TRUE(sink.Posts().empty());
}
