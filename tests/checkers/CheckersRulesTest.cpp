/*
 * Checks the checkers rules from square numbering up to node counts, hash keys and two shortcuts
 * around full move generation. Several tests place a few pieces, generate a list and compare its
 * text, so the expected strings pin the order of the moves as well as the moves themselves. The
 * last two tests use seeded random positions and take TMoveList::Generate as the reference, first
 * for SimpleMoveCount and then for generation with the capture answer passed in.
 */
#include <gtest/gtest.h>

#include <random>

#include "bench/perft/PerftCount.h"
#include "games/checkers/CheckersBoard.h"
#include "support/CheckersTestSupport.h"

using namespace checkers;
using namespace checkers::test;

// Playable squares have an odd sum of row and column, four to a row, numbered from row 0 down: P05
// is row 1, column 0, the first square of the second row.
TEST(CheckersSquaresTest, RowsColumnsAndNumbers) {
    struct {
        TPosition pos;
        int row, col;
    } cases[] = {{P01, 0, 1}, {P04, 0, 7}, {P05, 1, 0}, {P12, 2, 7}, {P29, 7, 0}, {P32, 7, 6}};
    for (auto c : cases) {
        int row = -1, col = -1;
        PositionToRowCol(c.pos, row, col);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(col, c.col);
        TPosition back = P16;
        ASSERT_TRUE(RowColToPosition(c.row, c.col, back));
        EXPECT_EQ(back, c.pos);
    }
    // (0, 0) is not a playable square, while (-1, 2) and (8, 1) fail on the row alone. A refused
    // conversion must leave the output as it was.
    TPosition untouched = P16;
    EXPECT_FALSE(RowColToPosition(0, 0, untouched));
    EXPECT_FALSE(RowColToPosition(-1, 2, untouched));
    EXPECT_FALSE(RowColToPosition(2, 8, untouched));
    EXPECT_FALSE(RowColToPosition(8, 1, untouched));
    EXPECT_EQ(untouched, P16);

    EXPECT_EQ(PositionToStr(P05, false), "5");
    EXPECT_EQ(PositionToStr(P05, true), "05");
    EXPECT_EQ(PositionToStr(P32, true), "32");
    EXPECT_EQ(MoveToStr(TCheckersMove{}, true), "");
    EXPECT_EQ(MoveToStr(MakePath({P09}), true), "09");
    EXPECT_EQ(MoveToStr(MakePath({P09, P18, P27}), false), "9-18-27");

    // The jumped square is the midpoint: P09 is (2, 1) and P18 is (4, 3), which gives P14 at (3,
    // 2). Adjacent squares such as P09 and P14 have nothing between them.
    TPosition jmp = P01;
    EXPECT_TRUE(GetJumpedPosition(P09, P18, jmp));
    EXPECT_EQ(jmp, P14);
    EXPECT_TRUE(GetJumpedPosition(P27, P18, jmp));
    EXPECT_EQ(jmp, P23);
    EXPECT_FALSE(GetJumpedPosition(P09, P14, jmp));
    EXPECT_FALSE(GetJumpedPosition(P04, P05, jmp)); // three columns apart across the edge
}

// The generator's lists for positions with Red (b, B) or White (w, W) to move.
TEST(CheckersGeneratorTest, MoveOrder) {
    // Red moves towards higher numbers and White towards lower, so the first case has no capture:
    // P14 lies behind the red man on P18. In the third, both three-square jumps precede 10-17. In
    // the blocked case the man on P29 has one forward neighbour, P25, and the landing square
    // beyond it, P22, is taken too.
    struct {
        const char* name;
        std::initializer_list<std::pair<TPosition, char>> pieces;
        TPlayer player;
        const char* moves;
    } cases[] = {
        {"red men forward", {{P18, 'b'}, {P14, 'w'}}, plRed, "18-22, 18-23"},
        {"forced double capture", {{P09, 'b'}, {P14, 'w'}, {P23, 'w'}}, plRed, "09-18-27"},
        {"longest first, king before man",
         {{P09, 'b'}, {P10, 'B'}, {P14, 'w'}, {P15, 'w'}, {P23, 'w'}},
         plRed,
         "10-19-26, 09-18-27, 10-17"},
        {"crowning ends the move", {{P10, 'w'}, {P06, 'b'}, {P07, 'b'}}, plWhite, "10-01, 10-03"},
        {"king captures in four directions",
         {{P18, 'B'}, {P14, 'w'}, {P15, 'w'}, {P22, 'w'}, {P23, 'w'}},
         plRed,
         "18-25, 18-27, 18-09, 18-11"},
        {"nobody to move", {{P18, 'b'}, {P23, 'w'}}, plNobody, ""},
        {"a side without pieces", {{P18, 'b'}}, plWhite, ""},
        {"a blocked side", {{P29, 'w'}, {P25, 'b'}, {P22, 'b'}}, plWhite, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCheckersBoard board;
        Place(board, c.pieces, c.player);
        EXPECT_EQ(MovesText(board.GetMoves()), c.moves);
    }
}

TEST(CheckersGeneratorTest, StartListsAndCaptures) {
    TCheckersBoard board;
    board.Reset();
    // Simple moves are grouped by direction, and within a direction they run from the highest
    // source square to the lowest. P12 stands at the board's edge and so appears only in the first
    // group.
    EXPECT_EQ(MovesText(board.GetMoves()), "12-16, 11-15, 10-14, 09-13, 11-16, 10-15, 09-14");
    board.SetTurn(plWhite);
    EXPECT_EQ(MovesText(board.GetMoves()), "24-20, 23-19, 22-18, 21-17, 24-19, 23-18, 22-17");

    Place(board, {{P09, 'b'}, {P14, 'w'}, {P23, 'w'}}, plRed);
    EXPECT_EQ(uint32_t{board.GetMoves()[0].Captured}, Bits({P14, P23}));
    board.SetAsText(KingBeforeNineMenText());
    board.SetTurn(plWhite);
    // The white king takes all nine men in six ways; duplicate paths are all listed.
    const TMoveList& moves = board.GetMoves();
    // Squares 10 and 19 are joined by three routes: directly, by 17-26 and by 03-12. Using all
    // three takes nine men and can be ordered in 3 * 2 * 1 = 6 ways; leaving for 28 after the
    // first route gives the three shorter moves. Squares may be revisited, but no man is jumped
    // twice.
    EXPECT_EQ(MovesText(moves), "01-10-17-26-19-10-03-12-19-28, 01-10-17-26-19-12-03-10-19-28, "
                                "01-10-19-26-17-10-03-12-19-28, 01-10-19-12-03-10-17-26-19-28, "
                                "01-10-03-12-19-26-17-10-19-28, 01-10-03-12-19-10-17-26-19-28, "
                                "01-10-17-26-19-28, 01-10-03-12-19-28, 01-10-19-28");
    ASSERT_EQ(moves.Count(), 9);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(moves[i].Count, 10);
        EXPECT_EQ(uint32_t{moves[i].Captured}, board.RedPieces());
    }
}

TEST(CheckersMoveListTest, AddJumpKeepsLongestFirstInArrivalOrder) {
    TMoveList list;
    list.AddJump(MakePath({P01, P10, P19, P28}));
    list.AddJump(MakePath({P02, P11, P20}));
    list.AddJump(MakePath({P03, P12}));
    // Equal lengths keep their arrival order: this three-square path goes behind the one from 02
    // and ahead of the two-square one from 03.
    list.AddJump(MakePath({P05, P14, P23}));
    EXPECT_EQ(MovesText(list), "01-10-19-28, 02-11-20, 05-14-23, 03-12");
    list.AddJump(MakePath({P06, P15, P24, P31, P22}));
    EXPECT_EQ(MovesText(list), "06-15-24-31-22, 01-10-19-28, 02-11-20, 05-14-23, 03-12");
    EXPECT_EQ(list.Capacity(), TMoveList::GrowBy);
}

TEST(CheckersMoveListTest, PrefixOperations) {
    TCheckersBoard board;
    Place(board, {{P09, 'b'}, {P10, 'B'}, {P14, 'w'}, {P15, 'w'}, {P23, 'w'}}, plRed);
    // The restricting calls drop records, so each group of checks starts from a newly generated
    // list: 10-19-26, 09-18-27, 10-17.
    auto fresh = [&](TMoveList& list) { list.Generate(board.Pieces(), plRed); };
    TMoveList list;

    fresh(list);
    // Keeps the records that begin with 10-19 and cuts off their first square, so what remains
    // starts where the piece now stands and can be restricted again by the next step.
    list.RestrictToStep(P10, P19);
    ASSERT_EQ(MovesText(list), "19-26");
    EXPECT_EQ(list[0].Count, 2);
    EXPECT_EQ(uint32_t{list[0].Captured},
              Bits({P15, P23})); // the list itself keeps the whole sequence's captures
    list.RestrictToStep(P19, P26);
    EXPECT_EQ(list.Count(), 0);

    fresh(list);
    list.RestrictToSource(P09);
    EXPECT_EQ(MovesText(list), "09-18-27");
    EXPECT_EQ(uint32_t{list[0].Captured}, Bits({P14, P23}));

    fresh(list);
    // AutoComplete extends the prefix as far as the matching records agree. The two king moves
    // part right after 10, so nothing is added; 09 has one match and is filled out to its end,
    // which gives true; 11 has no match.
    TCheckersMove prefix = MakePath({P10});
    EXPECT_FALSE(list.AutoComplete(prefix));
    EXPECT_EQ(MoveToStr(prefix, true), "10");
    prefix = MakePath({P09});
    EXPECT_TRUE(list.AutoComplete(prefix));
    EXPECT_EQ(MoveToStr(prefix, true), "09-18-27");
    prefix = MakePath({P11});
    EXPECT_FALSE(list.AutoComplete(prefix));
    EXPECT_EQ(prefix.Count, 1);

    EXPECT_EQ(list.IndexOf(MakePath({P09, P18, P27}, 0xFFFF)), 1); // Captured plays no part
    EXPECT_EQ(list.IndexOf(MakePath({P09, P18})), -1);
    EXPECT_TRUE(list.Contains(MakePath({P10, P17})));
    EXPECT_TRUE(list.HasStep(P10, P19));
    EXPECT_FALSE(list.HasStep(P09, P14));

    // Enumerating with FindNext visits every record that begins with the prefix.
    TCheckersMove all;
    // The second argument is the index to search after, so -1 starts at the head. An empty prefix
    // matches each record.
    EXPECT_EQ(list.FindNext(all, -1), 0);
    EXPECT_EQ(list.FindNext(all, 1), 2);
    EXPECT_EQ(list.FindNext(all, 2), -1);
    prefix = MakePath({P10});
    EXPECT_EQ(list.FindNext(prefix, -1), 0);
    EXPECT_EQ(list.FindNext(prefix, 0), 2);
    EXPECT_EQ(list.FindNext(prefix, 2), -1);

    TCheckersMove out = MakePath({P01, P05});
    list.GetMove(-1, out);
    EXPECT_EQ(out.Count, 0);
    // Set again because the first call left Count at 0, and the next check would otherwise prove
    // nothing.
    out.Count = 2;
    list.GetMove(list.Count(), out);
    EXPECT_EQ(out.Count, 0);

    list.SetCapacity(1);
    EXPECT_EQ(MovesText(list), "10-19-26");
    list.SetCapacity(0);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
    EXPECT_FALSE(list.HasStep(P10, P19));
}

TEST(CheckersMoveListTest, StartPositionPrefixes) {
    TCheckersBoard board;
    board.Reset();
    TMoveList list;
    list.Generate(board.Pieces(), plRed);
    EXPECT_TRUE(list.HasStep(P11, P15));
    EXPECT_FALSE(list.HasStep(P11, P14));
    TCheckersMove prefix = MakePath({P12});
    EXPECT_TRUE(list.AutoComplete(prefix));
    EXPECT_EQ(MoveToStr(prefix, true), "12-16");
    prefix = MakePath({P11});
    EXPECT_FALSE(list.AutoComplete(prefix));
    EXPECT_EQ(prefix.Count, 1);
    TCheckersMove none;
    EXPECT_FALSE(list.AutoComplete(none)); // several starting squares
    list.RestrictToStep(P11, P15);
    EXPECT_EQ(list.Count(), 0); // a record equal to the prefix is not kept

    // An empty prefix gains the common first square when every move starts from it.
    Place(board, {{P18, 'b'}, {P14, 'w'}}, plRed);
    list.Generate(board.Pieces(), plRed);
    // The result is false although the prefix grows: 18-22 and 18-23 share their first square
    // only. False therefore does not mean unchanged.
    EXPECT_FALSE(list.AutoComplete(none));
    EXPECT_EQ(MoveToStr(none, true), "18");
}

TEST(CheckersPerftTest, StartPositionToDepthEight) {
    const uint64_t expected[] = {7, 49, 302, 1469, 7361, 36768, 179740, 845931};
    TCheckersBoard board;
    board.Reset();
    board.BeginSearch();
    TPerft perft(board, 8);
    for (int depth = 1; depth <= 8; ++depth)
        EXPECT_EQ(perft.Count(depth, true), expected[depth - 1]) << "depth " << depth;
    EXPECT_EQ(perft.Count(5, false), expected[4]);
}

TEST(CheckersKeysTest, UnitKeysComeFromTheFixedSeed) {
    uint64_t expected[HashKeyCount];
    InitHashKeys(expected, HashKeyCount);
    const uint64_t* keys = CheckersHashKeys();
    for (int i = 0; i < HashKeyCount; ++i)
        ASSERT_EQ(keys[i], expected[i]) << "key " << i;

    // The start position's key: its 24 men, and the side key for Red to move.
    TCheckersBoard board;
    board.Reset();
    // SideKey goes in when Red is to move and stays out for White, so changing the turn alters the
    // key by one XOR.
    uint64_t key = SideKey;
    // Each square owns four consecutive keys, and the kind of piece picks one of them. Empty
    // squares add nothing, so those between P12 and P21 are skipped.
    for (int pos = 0; pos < PositionCount; ++pos)
        if (pos <= P12 || pos >= P21)
            key ^= keys[4 * pos + (pos <= P12 ? hkRedMan : hkWhiteMan)];
    EXPECT_EQ(board.CalcHashKey(), static_cast<int64_t>(key));
    board.SetTurn(plWhite);
    EXPECT_EQ(board.CalcHashKey(), static_cast<int64_t>(key ^ SideKey));
}

// The count without a list against the list, on random positions of every density, kings
// anywhere, for both sides and for nobody.
TEST(CheckersRulesTest, SimpleMoveCountAgreesWithTheList) {
    std::mt19937 random(9127);
    TMoveList list;
    int simple = 0, captures = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        // Each bit is set with probability 1/2 * 3/4 = 3/8, so about 12 of 32 squares are
        // occupied. They are split evenly between the colours, and about a quarter become kings.
        const uint32_t occupied =
            static_cast<uint32_t>(random()) & static_cast<uint32_t>(random() | random());
        const uint32_t red = occupied & static_cast<uint32_t>(random());
        const TPieces pieces{red, occupied & ~red,
                             occupied & static_cast<uint32_t>(random() & random())};
        for (TPlayer player : {plRed, plWhite, plNobody}) {
            list.Generate(pieces, player);
            // Captures are compulsory, so a list holds captures alone or simple moves alone, and
            // its first record tells which. Count is tested first because an empty list has no
            // record 0.
            const bool capture = list.Count() > 0 && list[0].Captured != 0;
            (capture ? captures : simple) += 1;
            ASSERT_EQ(TMoveList::SimpleMoveCount(pieces, player), capture ? -1 : list.Count())
                << pieces.RedPieces << " " << pieces.WhitePieces << " " << pieces.Kings << " "
                << int{player};
        }
    }
    EXPECT_GT(captures, 1000);
    EXPECT_GT(simple, 1000);
}

// The list built with the capture test's answer given is the list built without it.
TEST(CheckersRulesTest, ListWithKnownCaptureIsTheSame) {
    std::mt19937 random(4411);
    TMoveList full, known;
    for (int trial = 0; trial < 20000; ++trial) {
        const uint32_t occupied =
            static_cast<uint32_t>(random()) & static_cast<uint32_t>(random() | random());
        const uint32_t red = occupied & static_cast<uint32_t>(random());
        const TPieces pieces{red, occupied & ~red,
                             occupied & static_cast<uint32_t>(random() & random())};
        for (TPlayer player : {plRed, plWhite}) {
            full.Generate(pieces, player);
            known.Generate(pieces, player, TMoveList::SimpleMoveCount(pieces, player) < 0);
            ASSERT_EQ(known.Count(), full.Count()) << trial;
            for (int i = 0; i < full.Count(); ++i) {
                ASSERT_TRUE(known[i].SamePath(full[i])) << trial << " " << i;
                ASSERT_EQ(uint32_t{known[i].Captured}, uint32_t{full[i].Captured})
                    << trial << " " << i;
            }
        }
    }
}
