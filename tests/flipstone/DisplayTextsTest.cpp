#include <gtest/gtest.h>

#include <vector>

#include "apps/othello/GameRecord.h"
#include "apps/othello/Profile.h"
#include "apps/shell/DisplayTexts.h"
#include "apps/shell/FormatTime.h"

namespace {
const TProgramTexts& Texts() { return FlipstoneProfile().Texts; }
} // namespace

TEST(FormatTime, RoundsHalfASecondUpAndPadsToTwoDigits) {
    struct Case {
        uint32_t ms;
        bool withHours;
        const char* text;
    } cases[] = {
        {0, false, "00:00"},         {499, false, "00:00"},      {500, false, "00:01"},
        {59500, false, "01:00"},     {450000, false, "07:30"},   {3600000, false, "60:00"},
        {4502000, false, "75:02"},   {0, true, "0:00:00"},       {3600000, true, "1:00:00"},
        {3909000, true, "1:05:09"},  {36000000, true, "10:00:00"},
        // The sum wraps in 32 bits like the tick counter it comes from.
        {0xFFFFFFFFu, false, "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTime(c.ms, c.withHours), c.text) << c.ms << " " << c.withHours;
}

TEST(CaptionText, NamesBlackFirstAndTheLevelByDepth) {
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
    EXPECT_EQ(HistoryCellText(Texts(), "D3", 4000, true), "D3  (00:04)");
    EXPECT_EQ(HistoryCellText(Texts(), "D3", 4000, false), "D3");
    EXPECT_EQ(HistoryCellText(Texts(), "", 4000, true), "");
}

TEST(ThinkFrameIndex, RunsForwardThenBackward) {
    std::vector<int> frames;
    for (int tick = 0; tick < 8; ++tick)
        frames.push_back(ThinkFrameIndex(tick, 3));
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 2, 1, 0, 0, 1}));
    EXPECT_EQ(ThinkFrameIndex(5, 2), 1); // 0, 1, 1, 0, 0, 1
    EXPECT_EQ(ThinkFrameIndex(7, 0), 0); // no frames loaded: nothing to divide by
}
