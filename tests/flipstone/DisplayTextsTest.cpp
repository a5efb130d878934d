/*
 * Checks the texts Flipstone shows in its caption, state line, pieces count and history cells,
 * without opening a window. The functions get the program's own wording from its profile and the
 * game's state as plain arguments, so each expectation stands alone.
 */
#include <gtest/gtest.h>

#include "apps/flipstone/BoardTexts.h"
#include "apps/flipstone/Profile.h"
#include "apps/shell/DisplayTexts.h"

namespace {
const TProgramTexts& Texts() {
    return FlipstoneProfile().Texts;
}
} // namespace

TEST(CaptionText, NamesBlackFirstAndTheLevelByDepth) {
    // Player 0 means two humans, 1 and 2 put the computer second or first, and 3 is the computer
    // on both sides. Depths 4, 8 and 12 have level names; others such as 9 appear in brackets.
    struct Case {
        int computerPlayer;
        int depth;
        const char* caption;
    } cases[] = {
        {1, 8, "Flipstone - Human vs. Computer (Medium)"},
        {2, 9, "Flipstone - Computer [9] vs. Human"},
        {0, 9, "Flipstone - Human vs. Human"},
        {3, 4, "Flipstone - Computer (Easy) vs. Computer (Easy)"},
        {1, 12, "Flipstone - Human vs. Computer (Difficult)"},
        {1, 10, "Flipstone - Human vs. Computer [10]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionText(Texts(), "Flipstone", false, c.computerPlayer, c.depth), c.caption);
    // Board setup overrides both player and depth.
    EXPECT_EQ(CaptionText(Texts(), "Flipstone", true, 1, 8), "Flipstone - Board Setup");
}

TEST(StateText, ResultOnceOverElseTheSideToMove) {
    EXPECT_EQ(StateText(Texts(), false, plNobody, plSecond), "Black player's turn...");
    EXPECT_EQ(StateText(Texts(), false, plNobody, plFirst), "White player's turn...");
    EXPECT_EQ(StateText(Texts(), false, plNobody, plNobody), "");
    EXPECT_EQ(StateText(Texts(), true, plFirst, plSecond), "White player won!");
    EXPECT_EQ(StateText(Texts(), true, plSecond, plFirst), "Black player won!");
    // Equal counts: no winner; the turn text never shows after the end.
    EXPECT_EQ(StateText(Texts(), true, plNobody, plSecond), "Game is draw!");
}

TEST(PiecesCountText, KeepsItsBlanks) {
    EXPECT_EQ(PiecesCountText(2, 2), "Black Pieces:  2     White Pieces:  2");
}

TEST(HistoryCellText, TimeOnlyWhileShownAndNeverOnAnEmptyCell) {
    // Times are in milliseconds: 4000 gives 00:04.
    EXPECT_EQ(HistoryCellText(Texts(), "D3", 4000, true), "D3  (00:04)");
    EXPECT_EQ(HistoryCellText(Texts(), "D3", 4000, false), "D3");
    EXPECT_EQ(HistoryCellText(Texts(), "", 4000, true), "");
}
