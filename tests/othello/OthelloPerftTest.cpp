#include <gtest/gtest.h>

#include "bench/perft/PerftCount.h"
#include "games/othello/OthelloBoard.h"

using namespace othello;

// Through the framework's interface only, as the search walks the tree. A pass is a ply and a
// finished game ends its paths.
TEST(OthelloPerft, StartPositionToDepth8) {
    const uint64_t expected[] = {1, 4, 12, 56, 244, 1396, 8200, 55092, 390216};
    std::unique_ptr<TGameBoard> root = GameBoardClassOf<TOthelloBoard>().Create();
    root->Reset();
    root->BeginSearch();
    TPerft perft(*root, 8);
    for (int depth = 0; depth <= 8; ++depth) {
        EXPECT_EQ(perft.Count(depth, false), expected[depth]) << depth;
        EXPECT_EQ(perft.Count(depth, true), expected[depth]) << depth;
    }
}

TEST(OthelloPerft, PassesCountAsPlies) {
    // White must pass, then Black has C1, after which the game is over.
    TOthelloBoard root;
    root.SetAsText("BW");
    root.SetTurn(plFirst);
    root.BeginSearch();
    TPerft perft(root, 4);
    EXPECT_EQ(perft.Count(1, false), 1u);
    EXPECT_EQ(perft.Count(2, false), 1u);
    EXPECT_EQ(perft.Count(3, true), 0u);
}
