/*
 * Runs FindBestMove on small trees built by hand, or on generated ones, and checks the chosen
 * move, the order of play and the entries left in the position table. Node 0 is the root, and a
 * leaf's value is seen from the side to move there, so a leaf of -10 is worth 10 to the player who
 * moves into it. The tree object owns the table and counts hooks, evaluations and boards, which
 * lets a test look at the search after it has ended or thrown. Ties at the root depend on the tick
 * source, so tests with equal moves install a fixed one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/TickSource.h"
#include "tests/framework/support/TreeBoard.h"

// Entry fields are packed and may be misaligned: they are read by value (unary +), never
// bound to a reference.
namespace {
constexpr uint32_t Memory = 1048576;

class SearchTest : public ::testing::Test {
protected:
    // The tick source is global, and tests install lambdas that may refer to their own locals, so
    // it is put back even when a test stops early.
    void TearDown() override { SetTickSource(nullptr); }

    // The entry the search stored for a node; fails when the slot holds another key.
    static const TPositionEntry& Stored(TGameTree& tree, int node) {
        int64_t key = tree.Node(node).key;
        const TPositionEntry& entry = tree.Table.EntryOf(key);
        // Only the low half of the key is compared, which is enough to tell the few nodes of a
        // test tree apart.
        EXPECT_EQ(+entry.KeyLo, static_cast<uint32_t>(key)) << "node " << node << " not stored";
        return entry;
    }
};
} // namespace

// A depth of zero leaves before anything is set up: no hook runs, no board is created and the
// table keeps its zero entries.
TEST_F(SearchTest, DepthZeroReturnsAtOnceWithoutHooks) {
    TGameTree tree;
    tree.AddLeaf(0, 1);
    tree.AddLeaf(0, 2);
    auto root = tree.NewBoard();
    EXPECT_EQ(root->FindBestMove(0, Memory, nullptr), -1);
    EXPECT_EQ(tree.BeginSearches, 0);
    EXPECT_EQ(tree.EndSearches, 0);
    EXPECT_EQ(tree.Created, 0);
    EXPECT_EQ(tree.Table.Count(), 0u);
}

TEST_F(SearchTest, DepthIsCutTo64) {
    for (int depth : {64, 65, 200}) {
        TGameTree tree;
        tree.AddEnd(0, gsDraw);
        tree.AddEnd(0, gsDraw);
        auto root = tree.NewBoard();
        root->FindBestMove(depth, Memory, nullptr);
        EXPECT_EQ(tree.Created, 64) << depth;
        // The 64 per-ply boards are gone again and only the root's own board remains.
        EXPECT_EQ(tree.Live, 1) << "per-ply positions freed";
        // A draw one ply down was stored at depth 63.
        EXPECT_EQ(+Stored(tree, 1).DepthBound, 63 * 4 + bkExact);
    }
}

TEST_F(SearchTest, OneMoveRootIsAnsweredWithoutSearching) {
    TGameTree tree;
    int only = tree.Add(0);
    tree.AddLeaf(only, 5);
    tree.AddLeaf(only, 6);
    tree.Table.SetCount(7);
    auto root = tree.NewBoard();
    EXPECT_EQ(root->FindBestMove(6, Memory, nullptr), 0);
    EXPECT_EQ(tree.Evaluations, 0);
    EXPECT_EQ(tree.Created, 0);
    EXPECT_TRUE(tree.Played.empty());
    // The table keeps its 7 entries, so the answer came before any resizing, yet the begin and end
    // hooks below still ran as a pair.
    EXPECT_EQ(tree.Table.Count(), 7u);
    EXPECT_EQ(tree.BeginSearches, 1);
    EXPECT_EQ(tree.EndSearches, 1);
}

TEST_F(SearchTest, NoMoveRootReturnsMinusOne) {
    TGameTree tree;
    auto root = tree.NewBoard();
    EXPECT_EQ(root->FindBestMove(3, Memory, nullptr), -1);
    EXPECT_EQ(tree.EndSearches, 1);
}

// The score of a finished game one ply below the root, from the side to move there.
TEST_F(SearchTest, FinishedGamesScoreByWinnerAndPliesLeft) {
    struct Case {
        TGameState state;
        TPlayer turn;
        int depth;
        int stored;
        int chosen; // 0: the finished game, 1: the draw beside it (a tie keeps 0)
    };
    // The score is ScoreWin plus the plies left, negative when the side to move has lost. In the
    // first case depth 3 leaves 2 plies below the root and the second player faces a lost game,
    // hence -(ScoreWin + 2); the root sees the opposite sign and takes move 0.
    for (Case c :
         {Case{gsFirstWon, plSecond, 3, -(ScoreWin + 2), 0},
          Case{gsSecondWon, plSecond, 3, ScoreWin + 2, 1},
          Case{gsFirstWon, plFirst, 1, ScoreWin, 1},
          Case{gsSecondWon, plFirst, 5, -(ScoreWin + 4), 0}, Case{gsDraw, plSecond, 4, 0, 0}}) {
        TGameTree tree;
        int finished = tree.AddEnd(0, c.state);
        tree.Node(finished).turn = c.turn;
        // These static values differ from any correct score, so an evaluation of a finished game
        // would show in the stored entry.
        tree.Node(finished).eval = 500;
        tree.Node(tree.AddEnd(0, gsDraw)).eval = 700;
        SetTickSource([] { return 2u; }); // ties keep the first move
        auto root = tree.NewBoard();
        int move = root->FindBestMove(c.depth, Memory, nullptr);
        const TPositionEntry& entry = Stored(tree, finished);
        EXPECT_EQ(+entry.Value, c.stored) << int(c.state) << "/" << int(c.turn);
        EXPECT_EQ(+entry.DepthBound, (c.depth - 1) * 4 + bkExact);
        EXPECT_EQ(move, c.chosen);
        EXPECT_EQ(tree.Evaluations, 0) << "finished games are never evaluated";
    }
}

TEST_F(SearchTest, QuickerWinsAndSlowerLossesArePreferred) {
    {
        // Move 0 is nearly as good as a win; move 1 wins at once.
        TGameTree tree;
        // Worth ScoreWin - 1 to the root, one point less than the win at depth 1, which has no
        // plies left to add.
        tree.AddLeaf(0, -(ScoreWin - 1));
        int win = tree.AddEnd(0, gsFirstWon);
        auto root = tree.NewBoard();
        EXPECT_EQ(root->FindBestMove(1, Memory, nullptr), 1);
        EXPECT_EQ(+Stored(tree, win).Value, -ScoreWin);
    }
    {
        // Move 0 wins two plies later than move 1.
        TGameTree tree;
        int slow = tree.Add(0);
        tree.AddEnd(tree.Add(slow), gsFirstWon);
        int win = tree.AddEnd(0, gsFirstWon);
        auto root = tree.NewBoard();
        // The quick win has 2 plies left and scores ScoreWin + 2; the slow one uses up all three
        // and scores ScoreWin.
        EXPECT_EQ(root->FindBestMove(3, Memory, nullptr), 1);
        EXPECT_EQ(+Stored(tree, win).Value, -(ScoreWin + 2));
        EXPECT_EQ(+Stored(tree, slow).Value, -ScoreWin);
    }
    {
        // Both moves lose; move 1 loses two plies later.
        TGameTree tree;
        tree.AddEnd(tree.Add(0), gsSecondWon);
        int slow = tree.Add(0);
        tree.AddEnd(tree.Add(tree.Add(slow)), gsSecondWon);
        auto root = tree.NewBoard();
        EXPECT_EQ(root->FindBestMove(4, Memory, nullptr), 1);
        // Node 1 is the first move added. Its win comes with 2 plies left, so it costs the root
        // ScoreWin + 2, against ScoreWin for the slower loss.
        EXPECT_EQ(+Stored(tree, 1).Value, ScoreWin + 2);
        EXPECT_EQ(+Stored(tree, slow).Value, ScoreWin);
    }
}

TEST_F(SearchTest, TableMoveIsSearchedFirstAndMoveZeroInItsPlace) {
    struct Case {
        int tableMove;
        std::vector<int> order;
    };
    // The table move changes places with move 0 and the others stay put, so move 3 gives 3, 1, 2,
    // 0, 4, 5. With six moves, -1 and 6 are out of range and leave the order alone.
    for (const Case& c :
         {Case{3, {3, 1, 2, 0, 4, 5}}, Case{0, {0, 1, 2, 3, 4, 5}}, Case{5, {5, 1, 2, 3, 4, 0}},
          Case{-1, {0, 1, 2, 3, 4, 5}}, Case{6, {0, 1, 2, 3, 4, 5}}}) {
        TGameTree tree;
        int node = tree.Add(0);
        std::vector<int> children;
        for (int i = 0; i < 6; ++i)
            children.push_back(tree.AddLeaf(node, i == 4 ? -9 : i)); // move 4 is best at node
        // A second root move is needed, since a root with a single move is answered without a
        // search.
        int other = tree.AddEnd(0, gsDraw);
        // The entry is too shallow to answer, but it still names the move to try first.
        tree.Table.Allocate(tree.BranchingFactor, 2, Memory);
        // The table was sized with the same branching, depth and limit that the search will use,
        // so its own sizing finds the same count and keeps this entry.
        tree.Table.Store(0, bkExact, tree.Node(node).key, 1234, c.tableMove);
        auto root = tree.NewBoard();
        root->FindBestMove(2, Memory, nullptr);

        std::vector<int64_t> expected{node};
        for (int move : c.order)
            expected.push_back(children[static_cast<size_t>(move)]);
        expected.push_back(other);
        EXPECT_EQ(tree.Played, expected) << "table move " << c.tableMove;
        const TPositionEntry& entry = Stored(tree, node);
        EXPECT_EQ(+entry.BestMove, 4);
        EXPECT_EQ(+entry.Value, 9);
        EXPECT_EQ(+entry.DepthBound, 1 * 4 + bkExact);
    }
}

TEST_F(SearchTest, RootIsNeitherLookedUpNorStored) {
    TGameTree tree;
    tree.AddLeaf(0, 10);
    tree.AddLeaf(0, -10); // the better move
    tree.Table.Allocate(tree.BranchingFactor, 1, Memory);
    // Deep and exact, this entry would answer at once with the worse move 0 if the root were
    // looked up, and the search would overwrite it if the root were stored.
    tree.Table.Store(63, bkExact, tree.Node(0).key, 5, 0);
    auto root = tree.NewBoard();
    EXPECT_EQ(root->FindBestMove(1, Memory, nullptr), 1);
    const TPositionEntry& entry = tree.Table.EntryOf(tree.Node(0).key);
    EXPECT_EQ(+entry.Value, 5);
    EXPECT_EQ(+entry.BestMove, 0);
}

TEST_F(SearchTest, CutOffReturnsTheValueThatReachedBeta) {
    // Depth 3: node x gets the value 10 from y1, so y2 is searched with Beta 10; its first
    // child scores 50 and cuts the rest off.
    TGameTree tree;
    int x = tree.Add(0);
    tree.AddEnd(0, gsDraw);
    int y1 = tree.Add(x);
    tree.AddLeaf(y1, -10);
    int y2 = tree.Add(x);
    tree.AddLeaf(y2, -50);
    int skipped = tree.AddLeaf(y2, -90);
    auto root = tree.NewBoard();
    EXPECT_EQ(root->FindBestMove(3, Memory, nullptr), 0);

    const TPositionEntry& cut = Stored(tree, y2);
    // The stored value is the 50 that was found, not the Beta of 10 it passed. It is a lower
    // bound, because the skipped move might have scored more.
    EXPECT_EQ(+cut.Value, 50);
    EXPECT_EQ(+cut.DepthBound, 1 * 4 + bkLower);
    EXPECT_EQ(+cut.BestMove, 0);
    EXPECT_EQ(std::count(tree.Played.begin(), tree.Played.end(), skipped), 0);
    // x keeps -10 from its first move, as y2 would leave it with only -50.
    EXPECT_EQ(+Stored(tree, x).Value, -10);
}

TEST_F(SearchTest, NodeThatRaisesNothingReturnsItsAlphaAndKeepsTheTableMove) {
    // Depth 4: w is searched with Alpha -10 and both its children score below it.
    TGameTree tree;
    int x = tree.Add(0);
    tree.AddEnd(0, gsDraw);
    tree.AddLeaf(tree.Add(tree.Add(x)), 10); // x's first move is worth -10 to x
    int y2 = tree.Add(x);
    int w = tree.Add(y2);
    int m0 = tree.AddLeaf(w, 30);
    int m1 = tree.AddLeaf(w, 20);
    tree.Table.Allocate(tree.BranchingFactor, 4, Memory);
    // Depth 0 is too shallow to answer for w, which has one ply left, so only the move 1 is used,
    // to order the search.
    tree.Table.Store(0, bkLower, tree.Node(w).key, 0, 1);
    auto root = tree.NewBoard();
    root->FindBestMove(4, Memory, nullptr);

    const TPositionEntry& entry = Stored(tree, w);
    // The children give w -30 and -20, both under its Alpha of -10, so -10 is stored as an upper
    // bound.
    EXPECT_EQ(+entry.Value, -10);
    EXPECT_EQ(+entry.DepthBound, 1 * 4 + bkUpper);
    // Neither child raised Alpha, so the search has no best move of its own and must not wipe out
    // the one already known.
    EXPECT_EQ(+entry.BestMove, 1);
    auto at = std::find(tree.Played.begin(), tree.Played.end(), m1);
    ASSERT_NE(at, tree.Played.end());
    EXPECT_EQ(*(at + 1), m0);
}

TEST_F(SearchTest, TiesGoToTheLaterMoveWhenTheTickIsOdd) {
    struct Case {
        std::vector<uint32_t> ticks; // read once per tie, in turn
        std::vector<int> evals;
        int chosen;
    };
    // An odd tick lets the later of two equal moves take over, an even one keeps the earlier.
    // Ticks 1 and 2 over three equal moves give move 1 at the first tie and keep it at the second.
    // In the last two cases one move is strictly better, and the tick must not override it.
    for (const Case& c :
         {Case{{1}, {0, 0, 0}, 2}, Case{{2}, {0, 0, 0}, 0}, Case{{1, 2}, {0, 0, 0}, 1},
          Case{{2, 3}, {0, 0, 0}, 2}, Case{{1}, {-5, 0, 0}, 0}, Case{{2}, {0, 0, -3}, 2}}) {
        TGameTree tree;
        for (int eval : c.evals)
            tree.AddLeaf(0, eval);
        size_t reads = 0;
        SetTickSource([&] { return c.ticks[reads++ % c.ticks.size()]; });
        auto root = tree.NewBoard();
        EXPECT_EQ(root->FindBestMove(1, Memory, nullptr), c.chosen) << c.ticks[0];
        // The lambda refers to reads, which ends with this pass of the loop, so it is removed here
        // and not left to TearDown.
        SetTickSource(nullptr);
    }
}

TEST_F(SearchTest, FixedTicksGiveAFixedSearch) {
    SetTickSource([] { return 7u; });
    int moves[2], evaluations[2];
    for (int run = 0; run < 2; ++run) {
        // A new tree for each run brings an empty table; entries left by the first run would
        // shorten the second and change its count.
        TGameTree tree(TGeneratedTree{5, 99});
        auto root = tree.NewBoard();
        moves[run] = root->FindBestMove(6, 20000, nullptr);
        evaluations[run] = tree.Evaluations;
    }
    EXPECT_EQ(moves[0], moves[1]);
    EXPECT_EQ(evaluations[0], evaluations[1]);
    EXPECT_GT(evaluations[0], 0);
}

TEST_F(SearchTest, CancelRaisesAndStillEndsTheSearch) {
    TGameTree tree(TGeneratedTree{4, 3});
    TAbortFlag abort{AbortNone};
    int plays = 0;
    tree.OnPlay = [&](int64_t) {
        // The hook runs on the searching thread itself, so the flag is set at an exact point and
        // the play count can be checked for equality.
        if (++plays == 200)
            abort = AbortCancel;
    };
    auto root = tree.NewBoard();
    EXPECT_THROW(root->FindBestMove(12, Memory, &abort), EAbort);
    EXPECT_EQ(plays, 200) << "the next node stops the search";
    EXPECT_EQ(tree.BeginSearches, 1);
    EXPECT_EQ(tree.EndSearches, 1);
    EXPECT_EQ(tree.Live, 1) << "per-ply positions freed";
}

TEST_F(SearchTest, GameErrorsPassThroughAndStillEndTheSearch) {
    TGameTree tree(TGeneratedTree{3, 5});
    // An exception from the game's own code takes the same way out as a cancel: the end hook runs,
    // the per-ply boards are freed, and the caller gets the error unchanged.
    tree.OnEvaluate = [] { throw std::runtime_error("broken evaluation"); };
    auto root = tree.NewBoard();
    EXPECT_THROW(root->FindBestMove(3, Memory, nullptr), std::runtime_error);
    EXPECT_EQ(tree.EndSearches, 1);
    EXPECT_EQ(tree.Live, 1);
}

TEST_F(SearchTest, PlayNowStoresStaticScoresAsExact) {
    TGameTree tree(TGeneratedTree{4, 11});
    TAbortFlag abort{AbortNone};
    int plays = 0;
    int64_t firstAfter = 0;
    tree.OnPlay = [&](int64_t node) {
        ++plays;
        if (plays == 300)
            abort = AbortPlayNow;
        if (plays == 301)
            firstAfter = node;
    };
    auto root = tree.NewBoard();
    int move = root->FindBestMove(20, Memory, &abort);
    EXPECT_GE(move, 0);
    EXPECT_LT(move, 4);
    // At most 20 plies are open when the flag is set, each with no more than 4 moves left to play,
    // so at most 80 plays can follow.
    EXPECT_LT(plays, 300 + 20 * 4) << "every node after the abort is static";

    // The first node reached after the abort took its static score, stored as exact.
    int score = 0, best = -2;
    // With the widest window a mere bound could not answer, so a hit already points to an exact
    // entry. Since best starts at -2, the -1 checked below must come from the table: a static
    // score has no best move.
    ASSERT_TRUE(tree.Table.Lookup(0, -ScoreInfinity, ScoreInfinity, firstAfter, score, best));
    const TPositionEntry& entry = tree.Table.EntryOf(firstAfter);
    EXPECT_EQ(entry.DepthBound & 3, bkExact);
    EXPECT_EQ(best, -1);
}
