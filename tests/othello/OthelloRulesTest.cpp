/*
 * Checks the Othello rules on bitboards, where each position from 0 to 63 is one bit and a board
 * is a pair of masks. Bits builds such masks from position names, and FlipOrder records what
 * ForEachFlip visits, so that the order of flips can be compared and not only their set. Most
 * tests use small boards whose answers can be worked out by hand. The last one compares the fast
 * functions with the step-by-step walk on random boards, so it relies on the walk that the earlier
 * tests pin down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/othello/OthelloRules.h"

using namespace othello;

namespace {

uint64_t Bits(std::initializer_list<int> positions) {
    uint64_t bits = 0;
    for (int p : positions)
        bits |= PositionBit(p);
    return bits;
}

// The mover's mask comes before the opponent's; swapping them asks about the other side's move.
std::vector<int> FlipOrder(int pos, uint64_t mover, uint64_t opponent) {
    std::vector<int> order;
    ForEachFlip(pos, mover, opponent, [&](int q) { order.push_back(q); });
    return order;
}

} // namespace

TEST(OthelloRules, PositionNamesAndCoordinates) {
    EXPECT_EQ(PositionToStr(A1), "A1");
    EXPECT_EQ(PositionToStr(H8), "H8");
    EXPECT_EQ(PositionToStr(19), "D3");
    EXPECT_EQ(MoveToStr(TOthelloMove::Pass()), "--");
    EXPECT_EQ(MoveToStr(TOthelloMove::Placement(E6)), "E6");

    int row = 0, col = 0;
    // H2 is position 15: 15 / 8 gives row 1 and the remainder gives column 7, both counted from 0.
    PositionToRowCol(H2, row, col);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 7);

    // 99 is no position, so it shows that the failed conversions leave the output alone.
    int pos = 99;
    EXPECT_FALSE(RowColToPosition(-1, 0, pos));
    EXPECT_FALSE(RowColToPosition(0, 8, pos));
    EXPECT_FALSE(RowColToPosition(8, 0, pos));
    EXPECT_EQ(pos, 99);
    EXPECT_TRUE(RowColToPosition(7, 7, pos));
    EXPECT_EQ(pos, 63);
}

TEST(OthelloRules, StartPositionTargets) {
    uint64_t white = Bits({D4, E5}), black = Bits({E4, D5});
    // Each target closes one white disc against a black one: D3 closes D4 against D5, C4 closes D4
    // against E4, F5 closes E5 against D5, and E6 closes E5 against E4.
    EXPECT_EQ(LegalMoveTargets(black, white), Bits({D3, C4, F5, E6}));
    EXPECT_EQ(LegalMoveTargets(white, black), Bits({E3, F4, C5, D6}));
    EXPECT_TRUE(PlayerCanMove(TPieces{black, white}, plSecond));
    EXPECT_TRUE(PlayerCanMove(TPieces{black, white}, plFirst));
    EXPECT_FALSE(PlayerCanMove(TPieces{black, white}, plNobody));
    EXPECT_FALSE(PlayerCanMove(TPieces{black, white}, 3));

    TMoveList list;
    list.Generate(TPieces{black, white}, plSecond);
    ASSERT_EQ(list.Count(), 4);
    // The list runs in ascending position order: 19, 26, 37, 44.
    const char* expected[] = {"D3", "C4", "F5", "E6"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(MoveToStr(list[i]), expected[i]);
}

// Runs that reach the edge, wrap around it or are broken by an empty position give nothing.
TEST(OthelloRules, RunsWithoutBracketNeitherTargetNorFlip) {
    // Without a guard at the edge, plain index steps would run on: after H1 (7) comes 8, which is
    // A2, and the diagonal from G2 (14) over H3 (23) would reach 32, which is A5.
    struct Case {
        const char* name;
        uint64_t own, opponent;
    } cases[] = {
        {"run to the edge", Bits({C1}), Bits({D1, E1, F1, G1, H1})},
        {"no wrap to the next row", Bits({G1}), Bits({H1})},
        {"no wrap on a diagonal", Bits({G2}), Bits({H3})},
        {"run down to the last row", Bits({A6}), Bits({A7, A8})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LegalMoveTargets(c.own, c.opponent), 0u) << c.name;
        EXPECT_FALSE(HasLegalMove(c.own, c.opponent)) << c.name;
    }

    // A1 own, B1 opponent, C1 empty, D1 opponent: C1 is a target, E1 is none and flips nothing.
    uint64_t own = Bits({A1}), opp = Bits({B1, D1});
    EXPECT_EQ(LegalMoveTargets(own, opp), Bits({C1}));
    EXPECT_EQ(FlippedBy(E1, own, opp), 0u);
    // From E1 the run over D1 meets the empty C1 before any own disc, so D1 stays.
    EXPECT_TRUE(FlipOrder(E1, own, opp).empty());
}

TEST(OthelloRules, FlipsComeFromTheFarEndInward) {
    uint64_t black = Bits({A1}), white = Bits({B1, C1, D1});
    // The first flip is B1, next to the bracketing A1, and the last is D1, next to the new disc.
    EXPECT_EQ(FlipOrder(E1, black, white), (std::vector<int>{B1, C1, D1}));
    EXPECT_EQ(FlippedBy(E1, black, white), white);
}

// Every bracketed run flips, direction by direction in table order.
TEST(OthelloRules, FlipsInSeveralDirectionsFollowTheTableOrder) {
    uint64_t black = Bits({F4, B4, D7, F6, A1});
    uint64_t white = Bits({E4, C4, D5, D6, E5, C3});
    // Toward H: E4; toward A: C4; toward row 8: D6 then D5; toward H8: E5; toward A1: C3
    // (bracketed by nothing on B2, so it stays).
    EXPECT_EQ(FlipOrder(D4, black, white), (std::vector<int>{E4, C4, D6, D5, E5}));
    EXPECT_EQ(FlippedBy(D4, black, white), Bits({E4, C4, D6, D5, E5}));
}

TEST(OthelloRules, MoveEquality) {
    // A non-zero first field makes a pass; neither its exact value nor the position counts in the
    // comparison.
    TOthelloMove pass{1, 7}, otherPass{5, 40};
    EXPECT_EQ(pass, otherPass);
    EXPECT_EQ(TOthelloMove::Placement(C4), TOthelloMove::Placement(C4));
    EXPECT_NE(TOthelloMove::Placement(C4), TOthelloMove::Placement(D3));
    // Both hold A1, but one is a placement and the other a pass.
    EXPECT_NE(TOthelloMove::Placement(A1), (TOthelloMove{1, A1}));
}

TEST(OthelloRules, MoveListGrowsBy32AndLooksUpMoves) {
    TMoveList list;
    // The low 32 bits are rows 1 to 4, A1 to H4, which fill the first block exactly; the next
    // entry forces the growth to 64.
    list.AddPositions(0xFFFFFFFFull);
    EXPECT_EQ(list.Count(), 32);
    EXPECT_EQ(list.Capacity(), 32);
    list.AddNullMove();
    EXPECT_EQ(list.Count(), 33);
    EXPECT_EQ(list.Capacity(), 64);

    // The pass stands at index 32 and is found although the position 63 was never stored, because
    // passes compare equal.
    EXPECT_EQ(list.IndexOf(TOthelloMove{1, 63}), 32);
    EXPECT_EQ(list.IndexOf(TOthelloMove::Placement(H4)), 31);
    EXPECT_EQ(list.IndexOf(TOthelloMove::Placement(A5)), -1);
    EXPECT_TRUE(list.ContainsPosition(A1));
    EXPECT_FALSE(list.ContainsPosition(H8));
    // Indices outside 0 to Count() - 1 give the null move, so a null result alone does not prove
    // that a pass is in the list.
    EXPECT_TRUE(list.GetMove(-1).IsNull());
    EXPECT_TRUE(list.GetMove(33).IsNull());
    EXPECT_EQ(list.GetMove(3), TOthelloMove::Placement(D1));

    list.SetCapacity(10);
    EXPECT_EQ(list.Capacity(), 10);
    // Shrinking below the count drops the entries at the end; the first ten stay, so index 9 is
    // still B2.
    EXPECT_EQ(list.Count(), 10);
    EXPECT_EQ(list.GetMove(9), TOthelloMove::Placement(B2));

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // Clear resets the count but keeps the capacity, so the list can be refilled without growing
    // again.
    EXPECT_EQ(list.Capacity(), 10);
    list.Generate(TPieces{Bits({E4, D5}), Bits({D4, E5})}, plNobody);
    EXPECT_EQ(list.Count(), 0);
}

// The bit-parallel targets and flips against the walk, on random boards of every density.
TEST(OthelloRules, FastTargetsAndFlipsAgreeWithTheWalk) {
    // The fixed seed makes every run test the same boards. It must not be zero, since shifts and
    // xors would then yield zero forever.
    uint64_t x = 0x243F6A8885A308D3ull;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    for (int i = 0; i < 20000; ++i) {
        uint64_t occupied = next() | next(); // about three quarters full
        // The remainder sets the density: 0 keeps about 3/4, 1 thins it to about 3/8, and 2 fills
        // it to about 7/8.
        if (i % 3 == 1)
            occupied &= next();
        else if (i % 3 == 2)
            occupied |= next();
        // The two masks share no bit and together make up the occupied positions, as on a real
        // board.
        const uint64_t own = occupied & next(), opponent = occupied & ~own;
        uint64_t walked = 0;
        for (int pos = 0; pos < 64; ++pos) {
            if ((occupied & PositionBit(pos)) != 0)
                continue;
            uint64_t flips = 0;
            ForEachFlip(pos, own, opponent, [&](int q) { flips |= PositionBit(q); });
            ASSERT_EQ(FlippedBy(pos, own, opponent), flips) << own << " " << opponent << " " << pos;
            // The scalar version is checked beside the default one, so it is covered even where
            // the default takes another path. The printed masks are enough to rebuild a failing
            // board.
            ASSERT_EQ(FlippedByScalar(pos, own, opponent), flips)
                << own << " " << opponent << " " << pos;
            // An empty position is a legal target exactly when it flips something, so the walk
            // yields the target mask as well.
            if (flips != 0)
                walked |= PositionBit(pos);
        }
        ASSERT_EQ(LegalMoveTargets(own, opponent), walked) << own << " " << opponent;
        ASSERT_EQ(LegalMoveTargetsScalar(own, opponent), walked) << own << " " << opponent;
        ASSERT_EQ(HasLegalMove(own, opponent), walked != 0) << own << " " << opponent;
    }
}
