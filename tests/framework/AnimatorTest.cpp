// test-kind: threaded
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "framework/Animator.h"
#include "framework/BoardMessages.h"
#include "platform/core/TickSource.h"
#include "tests/framework/support/RecordingSink.h"

namespace {

// Has to differ from 0, which means nobody is notified, as WithoutWindowNothingIsPosted shows.
constexpr TWindowHandle Window = 3;
constexpr int SquareSize = 40;

// A board of 40-pixel squares, row by row; records what the animator asks it to show.
class TFakeHost : public TAnimationHost {
public:
    // Moves carry -1 for square and piece, drops a default position; tests must not read meaning
    // into those fields.
    struct TCall {
        char Kind; // 'L' lifted, 'M' moved, 'D' dropped
        int Square;
        int Piece;
        TPoint Position;
    };

    // A square without an entry is empty and reported as -1, which is why a glide on an empty
    // board ends in drops like "D2:-1".
    std::map<int, int> Pieces;
    // Negative never throws. With 5, five moves pass and the sixth throws, after it has been
    // recorded and announced.
    std::atomic<int> ThrowAfterMoves{-1};
    std::atomic<int> PumpingWaits{0};

    int GetSquarePiece(int square) override {
        auto it = Pieces.find(square);
        return it == Pieces.end() ? -1 : it->second;
    }
    TRect GetSquareRect(int square) override {
        // Square 10 is column 2 of row 1, so its rectangle runs from (80, 40) to (120, 80).
        int left = square % 8 * SquareSize, top = square / 8 * SquareSize;
        return TRect{left, top, left + SquareSize, top + SquareSize};
    }
    int GetSquareSize() override { return SquareSize; }
    // Larger than a square on purpose of the hot spot check: (44 - 40) / 2 = 2 across and (48 -
    // 40) / 2 = 4 down.
    TPoint GetPieceImageSize() override { return TPoint{44, 48}; }

    void PieceLifted(int square, int piece, TPoint hotSpot, TPoint position) override {
        std::lock_guard lock(mutex_);
        HotSpot = hotSpot;
        calls_.push_back({'L', square, piece, position});
    }
    // Runs on whichever thread glides the piece. OnMove is called with mutex_ held, so it must not
    // call Calls, Reset or another method that locks, or it would deadlock. Waiters are notified
    // before the possible throw, and the guard releases the lock when the exception leaves.
    void ImageMovedTo(TPoint position) override {
        std::lock_guard lock(mutex_);
        calls_.push_back({'M', -1, -1, position});
        if (OnMove)
            OnMove();
        moved_.notify_all();
        if (ThrowAfterMoves >= 0 && Moves() > ThrowAfterMoves)
            throw std::runtime_error("paint failed");
    }
    void PieceDropped(int square, int piece) override {
        std::lock_guard lock(mutex_);
        calls_.push_back({'D', square, piece, {}});
    }
    // Pumps nothing; it blocks until the event is set and counts the call, so a test can tell that
    // the animator waited through its host.
    uint32_t WaitPumping(TEvent& event, bool) override {
        ++PumpingWaits;
        return event.WaitFor(INFINITE);
    }

    std::function<void()> OnMove;

    // Counts the moves since the last Reset and gives up with false after 20 seconds, so a stuck
    // animation fails the test instead of hanging it.
    bool WaitForMoves(int count) {
        std::unique_lock lock(mutex_);
        return moved_.wait_for(lock, std::chrono::seconds(20), [&] { return Moves() >= count; });
    }

    // Forgets the recorded calls alone; Pieces, HotSpot and ThrowAfterMoves keep their values for
    // the next run.
    void Reset() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }
    // Returns a copy made under the lock, so MovesOnly and LiftsAndDrops can walk it while the
    // animation thread goes on recording.
    std::vector<TCall> Calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    std::vector<TPoint> MovesOnly() {
        std::vector<TPoint> moves;
        for (const auto& call : Calls())
            if (call.Kind == 'M')
                moves.push_back(call.Position);
        return moves;
    }
    // Lifts and drops as "L<square>:<piece>" / "D<square>:<piece>".
    std::vector<std::string> LiftsAndDrops() {
        std::vector<std::string> result;
        for (const auto& call : Calls())
            if (call.Kind != 'M')
                result.push_back(std::string(1, call.Kind) + std::to_string(call.Square) + ":" +
                                 std::to_string(call.Piece));
        return result;
    }

    TPoint HotSpot;

private:
    // The caller must hold mutex_. Locking here would deadlock, since ImageMovedTo and the
    // predicate of WaitForMoves call it with the lock taken.
    int Moves() const {
        int count = 0;
        for (const auto& call : calls_)
            count += call.Kind == 'M';
        return count;
    }
    std::mutex mutex_;
    std::condition_variable moved_;
    std::vector<TCall> calls_;
};

struct AnimatorTest : ::testing::Test {
    TFakeHost host;
    TRecordingSink sink;
    std::unique_ptr<TAnimator> animator;

    // Replaces the current animator, so a test can choose another way of waiting than the awNone
    // from SetUp. Settings such as Delay start again from their defaults and have to be set after
    // it.
    void Make(TAnimationWait wait) {
        animator = std::make_unique<TAnimator>(wait, host, &sink);
        animator->SetNotifyWindow(Window);
    }
    void SetUp() override { Make(TAnimationWait::awNone); }
    void TearDown() override {
        // The animator goes first: destroying it ends a running animation, whose thread might
        // otherwise read the clock while it is being exchanged.
        animator.reset();
        SetTickSource(nullptr);
    }

    // Glides five steps of 8 pixels on the test's thread, each at least delay after the last.
    // The delay runs from the clock's reading after a wait; a real clock may tick once between
    // that reading and the next step's, which slack allows for.
    void ExpectStepsApart(uint8_t delay, uint8_t slack = 0) {
        std::vector<uint32_t> stepTimes;
        // This reading goes through the same tick source as the animator's own, so a clock that
        // counts or advances per read sees it too.
        host.OnMove = [&] { stepTimes.push_back(GetTickCount()); };
        animator->Delay = delay;
        animator->Step = 8;
        auto taken = animator->TakePath({0, 1}, 1, false);
        animator->AnimatePath(taken, 1);
        host.OnMove = nullptr;
        // Squares 0 and 1 lie 40 pixels apart, which makes 40 / 8 = 5 moves and four gaps to
        // check. With delay 10 and slack 1 a gap may be as short as 9 ms.
        ASSERT_EQ(stepTimes.size(), 5u);
        for (size_t i = 1; i < stepTimes.size(); ++i)
            EXPECT_GE(stepTimes[i] - stepTimes[i - 1], delay - slack) << i;
    }
    // The motion alone, on the test's thread and without delays.
    void Run(const TMovementPath& path, uint8_t step = 1, bool reverse = false) {
        animator->Delay = 0;
        animator->Step = step;
        // Does in one go what Animate spreads over two threads: the path is taken, then glided
        // along. Both calls want the index of the last square, not the number of squares.
        auto taken = animator->TakePath(path, static_cast<int>(path.size()) - 1, reverse);
        animator->AnimatePath(taken, static_cast<int>(taken.Squares.size()) - 1);
    }
};

} // namespace

TEST_F(AnimatorTest, DiagonalHopMovesBothAxesTogether) {
    host.Pieces[0] = 5;
    Run({0, 18});
    auto moves = host.MovesOnly();
    // Square 18 is column 2 of row 2, 80 pixels away on both axes, so one glide of 80 one-pixel
    // moves covers both.
    ASSERT_EQ(moves.size(), 80u);
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(moves[static_cast<size_t>(i)], (TPoint{i + 1, i + 1}));
    EXPECT_EQ(host.LiftsAndDrops(), (std::vector<std::string>{"L0:5", "D18:5"}));
    EXPECT_EQ(host.Calls().front().Position, (TPoint{0, 0}));
    // Centres the 44 x 48 image on the 40-pixel square.
    EXPECT_EQ(host.HotSpot, (TPoint{2, 4}));
}

TEST_F(AnimatorTest, StartIsCorrectedToWholeSteps) {
    Run({0, 1}, 3);
    auto moves = host.MovesOnly();
    // 40 pixels leave a remainder of 1 when divided by 3. The start shifts by that pixel, and 13
    // moves of 3 then lead from 1 over 4 to exactly 40.
    ASSERT_EQ(moves.size(), 13u);
    EXPECT_EQ(moves.front(), (TPoint{4, 0}));
    EXPECT_EQ(moves.back(), (TPoint{40, 0}));
    // Backwards, the correction and the steps take the sign of the distance.
    host.Reset();
    Run({9, 1}, 3);
    moves = host.MovesOnly();
    ASSERT_EQ(moves.size(), 13u);
    // From y = 40 up to 0 the remainder is -1: the start becomes 39, the first move shows 36 and
    // the thirteenth shows 0.
    EXPECT_EQ(moves.front(), (TPoint{40, 36}));
    EXPECT_EQ(moves.back(), (TPoint{40, 0}));
}

TEST_F(AnimatorTest, StepOfZeroMovesLikeOne) {
    // Taken literally, a step of 0 would never arrive; 40 moves for 40 pixels show that it counts
    // as 1.
    Run({0, 1}, 0);
    EXPECT_EQ(host.MovesOnly().size(), 40u);
}

TEST_F(AnimatorTest, TwoLegsChooseTheFirstByTickParity) {
    struct Case {
        uint32_t tick;
        // Square 10 is 80 pixels right and 40 down, neither straight nor diagonal. An odd tick
        // goes across first and turns at (80, 0), an even one goes down first and turns at (0,
        // 40).
        TPoint corner;
    } cases[] = {{7, {80, 0}}, {8, {0, 40}}};
    for (const auto& c : cases) {
        SetTickSource([tick = c.tick] { return tick; });
        host.Reset();
        Run({0, 10});
        auto moves = host.MovesOnly();
        ASSERT_EQ(moves.size(), 120u) << c.tick;
        // The corner is the last move of the first leg: index 79 after 80 pixels across, or index
        // 39 after 40 pixels down. Both orders need 120 moves.
        EXPECT_EQ(moves[c.corner.X ? 79 : 39], c.corner) << c.tick;
        EXPECT_EQ(moves.back(), (TPoint{80, 40}));
    }
}

TEST_F(AnimatorTest, StepsWaitTheDelayApart) {
    // Every read of the clock advances it by one millisecond.
    auto clock = std::make_shared<std::atomic<uint32_t>>(0);
    SetTickSource([clock] { return ++*clock; });
    ExpectStepsApart(7);
}

// Between steps the thread sleeps until the next one is due: it looks at the clock a few
// times per step, not the thousands of times of a loop that spins a core for the delay.
TEST_F(AnimatorTest, StepsSleepUntilTheyAreDue) {
    // Shared ownership, because the tick source stays set after this function has returned, until
    // TearDown removes it.
    auto reads = std::make_shared<std::atomic<int>>(0);
    const auto start = std::chrono::steady_clock::now();
    SetTickSource([reads, start] {
        ++*reads;
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - start)
                                         .count());
    });
    ExpectStepsApart(10, 1);
    // Fewer than 40 reads for five steps, including the one per move that ExpectStepsApart makes
    // itself.
    EXPECT_LT(*reads, 5 * 8);
}

TEST_F(AnimatorTest, AbortEndsTheWaitBetweenSteps) {
    SetTickSource([] { return 100u; }); // the clock stands still: only the abort ends a wait
    ASSERT_TRUE(animator->Animate({0, 1, 2}, 2, false));
    ASSERT_TRUE(sink.WaitFor(GBM_ANIMATEBEGIN));
    ASSERT_TRUE(host.WaitForMoves(1));
    animator->Abort();
    ASSERT_TRUE(animator->WaitForIdle(false));
    // The second step cannot fall due on a frozen clock, so a second move would mean that the
    // abort let the glide continue.
    EXPECT_EQ(host.MovesOnly().size(), 1u);
    // The piece goes down on square 2, the end of the path, although the glide had hardly left
    // square 0.
    EXPECT_EQ(host.LiftsAndDrops().back(), "D2:-1");
}

TEST_F(AnimatorTest, NegativeEntryDropsAndLiftsAgain) {
    host.Pieces = {{0, 1}, {18, 2}};
    Run({0, -19, 27}); // -19 names square 18
    // A negative entry is -1 - square. The first piece goes down where it stood, on square 0, and
    // the one on 18 is picked up without a glide between them; the 40 moves are those from 18 to
    // 27.
    EXPECT_EQ(host.LiftsAndDrops(), (std::vector<std::string>{"L0:1", "D0:1", "L18:2", "D27:2"}));
    auto moves = host.MovesOnly();
    ASSERT_EQ(moves.size(), 40u);
    EXPECT_EQ(moves.back(), (TPoint{120, 120}));
}

TEST_F(AnimatorTest, ReverseRunsThePathBackwards) {
    host.Pieces[30] = 4;
    Run({12, 21, 30}, 1, true);
    EXPECT_EQ(host.LiftsAndDrops(), (std::vector<std::string>{"L30:4", "D12:4"}));
    // The glide starts on square 30 at (240, 120) and ends on square 12, column 4 of row 1, at
    // (160, 40).
    EXPECT_EQ(host.MovesOnly().back(), (TPoint{160, 40}));
    EXPECT_EQ(host.Calls().front().Position, (TPoint{240, 120}));
}

TEST_F(AnimatorTest, SingleSquarePathIsNotAnimated) {
    EXPECT_FALSE(animator->Animate({-1}, 0, false));
    // The second argument is the index of the last square to visit, so index 0 leaves nothing to
    // glide along, even in a longer path.
    EXPECT_FALSE(animator->Animate({12, 21}, 0, false));
    EXPECT_FALSE(animator->Busy());
    EXPECT_TRUE(host.Calls().empty());
}

TEST_F(AnimatorTest, AbortPutsThePieceOnTheLastSquare) {
    host.Pieces[0] = 3;
    ASSERT_TRUE(animator->Animate({0, 18, 36}, 2, false)); // 160 steps of 10 ms
    // Read while the animation runs, to compare with the number that its end message carries.
    const uint32_t job = animator->Job();
    EXPECT_TRUE(animator->Busy());
    // Hopstone refuses a second animation while one runs.
    EXPECT_FALSE(animator->Animate({1, 2}, 1, false));
    ASSERT_TRUE(sink.WaitFor(GBM_ANIMATEBEGIN));
    animator->Abort();
    ASSERT_TRUE(animator->WaitForIdle(false));
    EXPECT_LT(host.MovesOnly().size(), 160u);
    EXPECT_EQ(host.LiftsAndDrops(), (std::vector<std::string>{"L0:3", "D36:3"}));
    auto posts = sink.Posts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].Message.Msg, GBM_ANIMATEBEGIN);
    EXPECT_EQ(posts[1].Message.Msg, GBM_ANIMATEEND);
    // 1 marks an aborted animation; one that reaches its end reports 0, as
    // ThreadRunsAnAnimationToItsEnd checks.
    EXPECT_EQ(posts[1].Message.LParam, 1);
    EXPECT_EQ(posts[1].Message.Job, job);
    EXPECT_EQ(posts[1].Window, Window);
}

TEST_F(AnimatorTest, ThreadRunsAnAnimationToItsEnd) {
    animator->Delay = 0;
    host.Pieces[30] = 4;
    ASSERT_TRUE(animator->Animate({12, 21, 30}, 2, true));
    ASSERT_TRUE(sink.WaitFor(GBM_ANIMATEEND));
    ASSERT_TRUE(animator->WaitForIdle(false));
    EXPECT_EQ(host.LiftsAndDrops(), (std::vector<std::string>{"L30:4", "D12:4"}));
    EXPECT_EQ(sink.Posts().back().Message.LParam, 0);
}

TEST_F(AnimatorTest, PositionChangedAfterHandOverDoesNotReachTheAnimation) {
    animator->Delay = 0;
    host.Pieces[0] = 6;
    ASSERT_TRUE(animator->Animate({0, 1}, 1, false));
    host.Pieces[0] = 9; // taken at hand-over, so not seen by the thread
    ASSERT_TRUE(animator->WaitForIdle(false));
    EXPECT_EQ(host.LiftsAndDrops(), (std::vector<std::string>{"L0:6", "D1:6"}));
}

TEST_F(AnimatorTest, FailingStepStillPutsThePieceDownAndReportsTheEnd) {
    animator->Delay = 0;
    // The sixth of 80 moves throws on the animation's thread. The exception must not get out of
    // it, and the piece must still land on square 18, the target.
    host.ThrowAfterMoves = 5;
    host.Pieces[0] = 2;
    ASSERT_TRUE(animator->Animate({0, 18}, 1, false));
    ASSERT_TRUE(sink.WaitFor(GBM_ANIMATEEND));
    ASSERT_TRUE(animator->WaitForIdle(false));
    EXPECT_EQ(host.LiftsAndDrops(), (std::vector<std::string>{"L0:2", "D18:2"}));
    // A failure is not reported as an abort: LParam stays 0.
    EXPECT_EQ(sink.Posts().back().Message.LParam, 0);
}

TEST_F(AnimatorTest, WithoutWindowNothingIsPosted) {
    animator->SetNotifyWindow(0);
    animator->Delay = 0;
    ASSERT_TRUE(animator->Animate({0, 1}, 1, false));
    // No message will come to wait for, so the test waits on the animator itself; the host still
    // sees one lift and one drop.
    ASSERT_TRUE(animator->WaitForIdle(false));
    EXPECT_TRUE(sink.Posts().empty());
    EXPECT_EQ(host.LiftsAndDrops().size(), 2u);
}

TEST_F(AnimatorTest, FlipstoneReturnsOnlyWhenThePieceHasArrived) {
    Make(TAnimationWait::awPumping);
    animator->Delay = 0;
    host.Pieces[0] = 1;
    ASSERT_TRUE(animator->Animate({0, 9}, 1, false));
    EXPECT_FALSE(animator->Busy());
    EXPECT_EQ(host.LiftsAndDrops(), (std::vector<std::string>{"L0:1", "D9:1"}));
    // Animate waited through the host once before it returned. WaitForIdle(true) goes the same way
    // even when nothing runs, which brings the count to 2.
    EXPECT_EQ(host.PumpingWaits, 1);
    EXPECT_TRUE(animator->WaitForIdle(true));
    EXPECT_EQ(host.PumpingWaits, 2);
}

TEST_F(AnimatorTest, DestroyingMidAnimationEndsItSilently) {
    host.Pieces[0] = 3;
    ASSERT_TRUE(animator->Animate({0, 63}, 1, false)); // 280 steps of 10 ms
    ASSERT_TRUE(sink.WaitFor(GBM_ANIMATEBEGIN));
    animator.reset();
    // The begin message stays the only one: destruction posts no end, yet the piece is still put
    // down on the last square.
    EXPECT_EQ(sink.Posts().size(), 1u);
    EXPECT_EQ(host.LiftsAndDrops().back(), "D63:3");
}
