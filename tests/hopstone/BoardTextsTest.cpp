// What Hopstone's board shows beside the pieces: the label sizes that follow the square size,
// and the list of possible moves as the board's tip.
#include <gtest/gtest.h>

#include "apps/hopstone/BoardTexts.h"
#include "games/checkers/CheckersBoard.h"
#include "tests/checkers/support/CheckersTestSupport.h"

using namespace checkers;
using namespace checkers::test;

namespace {
// Count is both the number of squares so far and the index of the next free slot, so a path built
// here can be extended the same way afterwards.
TCheckersMove Path(std::initializer_list<TPosition> positions) {
    TCheckersMove move;
    for (TPosition pos : positions)
        move.Path[move.Count++] = pos;
    return move;
}
} // namespace

// The sizes come in pairs around each border: 45 and 46, 60 and 61, 75 and 76. The step changes
// only at 61, together with the font's second change.
TEST(HopstoneLabels, FontAndAnimationStepFollowTheBoardSizes) {
    struct Case {
        int size, points, step;
    } cases[] = {{20, 5, 2}, {45, 5, 2}, {46, 6, 2}, {60, 6, 2},
                 {61, 7, 3}, {75, 7, 3}, {76, 8, 3}, {200, 8, 3}};
    for (const Case& c : cases) {
        const TSquareSizeStyle style = SquareSizeStyle(c.size);
        EXPECT_EQ(style.fontPoints, c.points) << c.size;
        EXPECT_EQ(style.animateStep, c.step) << c.size;
    }
}

TEST(PossibleMovesTip, MovesThroughTheHoveredPositionInListOrder) {
    TCheckersBoard start;
    start.Reset();
    TCheckersBoard king;
    // The white king takes all nine men in six ways of ten squares and three shorter ones.
    king.SetAsText(KingBeforeNineMenText());
    king.SetTurn(plWhite);
    // Nine squares of one of the ten-square captures. P10 and P19 each occur twice, so a square
    // alone does not tell how far along the path it is.
    const TCheckersMove nine = Path({P01, P10, P17, P26, P19, P10, P03, P12, P19});
    TCheckersMove ten = nine;
    ten.Path[ten.Count++] = P28;
    struct Case {
        const char* name;
        // A reference, so both boards must outlive the table; the moves are read from them only in
        // the loop.
        TCheckersBoard& board;
        TCheckersMove selection;
        TPosition pos;
        // Tells whether pos already lies on the selection. If so, the moves listed share the path
        // up to pos: hovering P10 in 01-10-19 also lists moves that go on to 17 or 03. If not, pos
        // has to be the next square after the whole selection.
        bool selected;
        const char* tip;
    } cases[] = {
        {"piece with two moves", start, {}, P10, false, "10-14\r\n10-15"},
        {"piece without moves", start, {}, P01, false, ""},
        {"empty square", start, {}, P14, false, ""},
        {"square continuing the selection", start, Path({P10}), P15, false, "10-15"},
        {"selected square", start, Path({P10}), P10, true, "10-14\r\n10-15"},
        {"square no move continues", start, Path({P10}), P16, false, ""},
        {"earlier square of a selection", king, Path({P01, P10, P19}), P10, true,
         "01-10-17-26-19-10-03-12-19-28\r\n01-10-17-26-19-12-03-10-19-28\r\n"
         "01-10-19-26-17-10-03-12-19-28\r\n01-10-19-12-03-10-17-26-19-28\r\n"
         "01-10-03-12-19-26-17-10-19-28\r\n01-10-03-12-19-10-17-26-19-28\r\n"
         "01-10-17-26-19-28\r\n01-10-03-12-19-28\r\n01-10-19-28"},
        {"last square of a nine-square selection", king, nine, P28, false,
         "01-10-17-26-19-10-03-12-19-28"},
        {"full selection's own square", king, ten, P28, true, "01-10-17-26-19-10-03-12-19-28"},
        {"beyond a full selection", king, ten, P32, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PossibleMovesTip(c.board.GetMoves(), c.selection, c.pos, c.selected, true), c.tip)
            << c.name;
    // With the last argument false the numbers carry no leading zero: 9-13, where the king's cases
    // above show 01-10.
    EXPECT_EQ(PossibleMovesTip(start.GetMoves(), {}, P09, false, false), "9-13\r\n9-14");
}
