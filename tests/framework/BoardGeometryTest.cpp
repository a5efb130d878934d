/*
 * Checks the board's layout arithmetic without a window: margins and a square size go in, and
 * rectangles, hit tests, rotations, offsets and labels come out. Layout must run before the
 * rectangles are read, while the angle may change afterwards and takes effect on the next query.
 * Squares count row by row from 0 to 63, and -1 stands for no square. Several tests go from square
 * to pixels and back, so the two directions must stay in step.
 */
#include <gtest/gtest.h>

#include "framework/BoardGeometry.h"

namespace {

// Margins and border are set before Layout, which works out the rectangles from them. The angle
// keeps its default; tests that rotate set it on the result.
TBoardGeometry Laid(int s, int left, int top, int right, int bottom, bool border) {
    TBoardGeometry g;
    g.MarginLeft = left;
    g.MarginTop = top;
    g.MarginRight = right;
    g.MarginBottom = bottom;
    g.Border = border;
    g.Layout(s);
    return g;
}

} // namespace

TEST(BoardGeometry, BoardSizesOfBothProgramsAndWithBorder) {
    // The image is margins plus eight squares: 1 + 480 + 1 = 482 wide in the first case, 20 + 400
    // + 20 = 440 in the second. A border adds one closing line: 400 + 1 = 401.
    struct Case {
        int s, left, top, right, bottom;
        bool border;
        TRect image, board;
    } cases[] = {
        {60, 1, 1, 1, 1, false, {0, 0, 482, 482}, {1, 1, 481, 481}},       // Hopstone's layout
        {50, 20, 25, 20, 30, false, {0, 0, 440, 455}, {20, 25, 420, 425}}, // Flipstone's layout
        {50, 0, 0, 0, 0, true, {0, 0, 401, 401}, {0, 0, 401, 401}},
    };
    for (const Case& c : cases) {
        const TBoardGeometry g = Laid(c.s, c.left, c.top, c.right, c.bottom, c.border);
        EXPECT_EQ(g.BoardImageRect, c.image) << c.s;
        EXPECT_EQ(g.BoardRect, c.board) << c.s;
        EXPECT_EQ(g.CalcSquareSize(c.image.Width(), c.image.Height()), c.s);
        // One pixel less in width costs a whole size step, as (481 - 2) / 8 gives 59. The 7 extra
        // pixels of height do not help, because the tighter direction decides.
        EXPECT_EQ(g.CalcSquareSize(c.image.Width() - 1, c.image.Height() + 7), c.s - 1);
    }
}

TEST(BoardGeometry, CellsOverlapOnSharedBorderLines) {
    const TBoardGeometry g = Laid(50, 0, 0, 0, 0, true);
    // With a border a cell is 51 wide but the step is 50, so pixel column 50 belongs to both
    // square 0 and square 1. The last cell ends at 350 + 51 = 401, the board's edge.
    EXPECT_EQ(g.GetSquareRect(0), (TRect{0, 0, 51, 51}));
    EXPECT_EQ(g.GetSquareRect(1), (TRect{50, 0, 101, 51}));
    EXPECT_EQ(g.GetSquareRect(63), (TRect{350, 350, 401, 401}));
}

TEST(BoardGeometry, RotationsPlaceSquareZeroAndInvert) {
    TBoardGeometry g = Laid(50, 0, 0, 0, 0, true);
    struct Case {
        // At 90 degrees square 0 shows at the top right, so its left edge is 7 * 50 = 350. An
        // angle that is no quarter turn, such as 45, behaves like 0.
        int angle, screenRow, screenCol;
    } cases[] = {{0, 0, 0}, {90, 0, 7}, {180, 7, 7}, {270, 7, 0}, {45, 0, 0}};
    for (const Case& c : cases) {
        g.Angle = c.angle;
        EXPECT_EQ(g.GetSquareRect(0), RectOf(c.screenCol * 50, c.screenRow * 50, 51, 51))
            << c.angle;
        EXPECT_EQ(g.SquareFromPoint(c.screenCol * 50 + 10, c.screenRow * 50 + 10), 0) << c.angle;
        for (int square = 0; square < 64; ++square) {
            int row = square / 8;
            int col = square % 8;
            // Rotating by an angle and then by its negative must return every square to itself.
            // The call overwrites row and col, so the second works on the first one's result.
            g.RotateRowCol(row, col, c.angle);
            g.RotateRowCol(row, col, -c.angle);
            EXPECT_EQ(row * 8 + col, square) << c.angle;
            const TRect r = g.GetSquareRect(square);
            EXPECT_EQ(g.SquareFromPoint(r.Left + 1, r.Top + 1), square) << c.angle;
        }
    }
    // The table's own negative angles.
    int row = 0, col = 0;
    // Turning by -270 equals turning by 90: row 0, column 0 goes to column 7, index 7. Row and col
    // are set to zero again before the next call because they were overwritten.
    g.RotateRowCol(row, col, -270);
    EXPECT_EQ(row * 8 + col, 7);
    row = 0, col = 0;
    g.RotateRowCol(row, col, -180);
    EXPECT_EQ(row * 8 + col, 63);
}

TEST(BoardGeometry, HitTestFloorsAndStopsAtTheLastBorderLine) {
    TBoardGeometry g = Laid(50, 20, 25, 20, 30, false);
    g.Move(3, 4); // as a centred board
    const TRect& b = g.BoardRect;
    // Plain division rounds toward zero, so offsets -1 to -49 would all count as row or column 0.
    // Each of them must give -1 instead.
    for (int d = 1; d < 50; ++d) {
        EXPECT_EQ(g.SquareFromPoint(b.Left - d, b.Top + 10), -1) << d;
        EXPECT_EQ(g.SquareFromPoint(b.Left + 10, b.Top - d), -1) << d;
    }
    EXPECT_EQ(g.SquareFromPoint(b.Left, b.Top), 0);
    EXPECT_EQ(g.SquareFromPoint(b.Left + 50, b.Top), 1); // an inner line belongs to the right
    EXPECT_EQ(g.SquareFromPoint(b.Left + 399, b.Top + 399), 63);
    EXPECT_EQ(g.SquareFromPoint(b.Left + 400, b.Top + 10), -1);
    EXPECT_EQ(g.SquareFromPoint(b.Left + 10, b.Top + 400), -1);
    // A square size of zero has to be answered before any division by it.
    g.SquareSize = 0; // before the first layout
    EXPECT_EQ(g.SquareFromPoint(0, 0), -1);
}

TEST(BoardGeometry, SquareIndexRowColAndColours) {
    TBoardGeometry g;
    EXPECT_EQ(g.GetSquareIndex(0, 8), -1);
    EXPECT_EQ(g.GetSquareIndex(8, 0), -1);
    EXPECT_EQ(g.GetSquareIndex(-1, 0), -1);
    EXPECT_EQ(g.GetSquareIndex(7, 7), 63);
    int row = 0, col = 0;
    // Failure does not leave the outputs untouched: 64 gives false, yet row becomes 64 / 8 = 8.
    // Callers must go by the return value.
    EXPECT_FALSE(g.GetSquareRowCol(64, row, col));
    EXPECT_EQ(row, 8);
    EXPECT_FALSE(g.GetSquareRowCol(-1, row, col));
    EXPECT_TRUE(g.GetSquareRowCol(63, row, col));
    // A square is dark when row plus column is odd: 1 is 0 + 1 and 8 is 1 + 0, while 9 is 1 + 1
    // and light.
    EXPECT_FALSE(g.IsDarkSquare(0));
    EXPECT_TRUE(g.IsDarkSquare(1));
    EXPECT_TRUE(g.IsDarkSquare(8));
    EXPECT_FALSE(g.IsDarkSquare(9));
}

TEST(BoardGeometry, PlacementCentresAndCutsEvenly) {
    const TBoardGeometry g = Laid(50, 0, 0, 0, 0, true); // 401 x 401
    // Half the spare room, rounded down: (500 - 401) / 2 = 49 and (451 - 401) / 2 = 25.
    EXPECT_EQ(g.PlacementOffset(500, 451, true), (TPoint{49, 25}));
    EXPECT_EQ(g.PlacementOffset(300, 400, true), (TPoint{-50, 0})); // (300 - 401) / 2 toward zero
    EXPECT_EQ(g.PlacementOffset(300, 400, false), (TPoint{0, 0}));
}

TEST(BoardGeometry, Labels) {
    EXPECT_EQ(BoardRowLabel(0), "1");
    EXPECT_EQ(BoardRowLabel(7), "8");
    EXPECT_EQ(BoardColLabel(0, 8), "A");
    EXPECT_EQ(BoardColLabel(7, 8), "H");
    // With 30 columns one letter is not enough, so a number follows, even for the first column.
    // Column 27 is 26 + 1: second letter, second round, "B2".
    EXPECT_EQ(BoardColLabel(0, 30), "A1");
    EXPECT_EQ(BoardColLabel(27, 30), "B2");
    EXPECT_EQ(FloorDiv(-1, 50), -1);
    EXPECT_EQ(FloorDiv(-50, 50), -1);
    EXPECT_EQ(FloorDiv(-51, 50), -2);
    EXPECT_EQ(FloorDiv(49, 50), 0);
}
