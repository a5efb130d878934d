// test-kind: threaded
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "platform/core/Event.h"
#include "tests/framework/support/TreeBoard.h"

namespace {
using namespace std::chrono_literals;

// Starts a search that would never end by itself (64 plies of an endless tree) on its own
// thread, waits until it is well under way, then sets the abort byte from this thread.
struct AbortedSearch {
    TGameTree tree{TGeneratedTree{4, 17}};
    TAbortFlag abort{AbortNone};
    TEvent running{true, false};
    std::unique_ptr<TTreeBoard> root = tree.NewBoard();
    std::future<int> result; // last: its destruction waits for the search thread

    explicit AbortedSearch(uint8_t value) {
        int plays = 0; // touched by the search thread only
        tree.OnPlay = [this, plays](int64_t) mutable {
            if (++plays == 1000)
                running.SetEvent();
        };
        result = std::async(std::launch::async,
                            [this] { return root->FindBestMove(64, 1 << 20, &abort); });
        EXPECT_EQ(running.WaitFor(30000), WAIT_OBJECT_0);
        abort.store(value, std::memory_order_relaxed);
    }

    bool Ended() {
        if (result.wait_for(30s) == std::future_status::ready)
            return true;
        abort.store(AbortCancel, std::memory_order_relaxed); // let the thread end all the same
        return false;
    }
};
} // namespace

TEST(SearchAbortTest, PlayNowReturnsALegalMovePromptly) {
    AbortedSearch search(AbortPlayNow);
    ASSERT_TRUE(search.Ended());
    int move = search.result.get();
    EXPECT_GE(move, 0);
    EXPECT_LT(move, 4);
    EXPECT_EQ(search.tree.EndSearches, 1);
}

TEST(SearchAbortTest, CancelRaisesTheSilentAbort) {
    AbortedSearch search(AbortCancel);
    ASSERT_TRUE(search.Ended());
    EXPECT_THROW(search.result.get(), EAbort);
    EXPECT_EQ(search.tree.EndSearches, 1);
    EXPECT_EQ(search.tree.Live, 1) << "per-ply positions freed";
}
