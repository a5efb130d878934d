// Flipstone's profile: its texts in the caption, the state line and the history, and the
// header of its game record.
#include <gtest/gtest.h>

#include "apps/flipstone/Profile.h"
#include "apps/shell/DisplayTexts.h"
#include "tests/shell/support/GameRecordTesting.h"

using FakeGame = TFakeRecordGame;

namespace {
const TProgramTexts& Texts() {
    return FlipstoneProfile().Texts;
}
} // namespace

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

TEST(HistoryCellText, TimeOnlyWhileShownAndNeverOnAnEmptyCell) {
    EXPECT_EQ(HistoryCellText(Texts(), "D3", 4000, true), "D3  (00:04)");
    EXPECT_EQ(HistoryCellText(Texts(), "D3", 4000, false), "D3");
    EXPECT_EQ(HistoryCellText(Texts(), "", 4000, true), "");
}

TEST(GameRecord, HeaderPutsTheWinnersCountFirstInTwoDigits) {
    struct Case {
        TPlayer winner;
        uint32_t black, white;
        const char* header;
    } cases[] = {
        {plSecond, 40, 24, "BLACK (40-24):"}, {plSecond, 40, 9, "BLACK (40-09):"},
        {plFirst, 31, 33, "WHITE (33-31):"},  {plFirst, 0, 64, "WHITE (64-00):"},
        {plNobody, 32, 32, "DRAW  (32-32):"},
    };
    for (const Case& c : cases) {
        FakeGame game;
        game.over = true;
        game.winner = c.winner;
        game.black = c.black;
        game.white = c.white;
        EXPECT_EQ(RecordText(FlipstoneProfile(), game), c.header);
    }
}

TEST(GameRecord, ListsMovesInPlayingOrderUntilTheFirstEmptyText) {
    FakeGame game;
    EXPECT_EQ(RecordText(FlipstoneProfile(), game), "NOT FINISHED:");
    game.Play({"F5", "D6"});
    EXPECT_EQ(RecordText(FlipstoneProfile(), game), "NOT FINISHED: F5 D6");
    // A last move of Black that White has not answered ends the record.
    game.Play({"F5", "D6", "C3"});
    EXPECT_EQ(RecordText(FlipstoneProfile(), game), "NOT FINISHED: F5 D6 C3");
    // A pass is a move like any other.
    game.over = true;
    game.winner = plSecond;
    game.black = 40;
    game.white = 24;
    game.Play({"F5", "D6", "C3", "PASS", "B2"});
    EXPECT_EQ(RecordText(FlipstoneProfile(), game), "BLACK (40-24): F5 D6 C3 PASS B2");
}

TEST(GameRecord, GameThatWhiteBeginsFollowsTheFirstMover) {
    FakeGame game;
    game.initialTurn = plFirst;
    game.Play({"C4", "E3", "F6"});
    // White's third-ply move is not dropped and stays after Black's answer.
    EXPECT_EQ(RecordText(FlipstoneProfile(), game), "NOT FINISHED: C4 E3 F6");
}
