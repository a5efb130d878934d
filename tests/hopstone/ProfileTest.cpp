// Hopstone's profile: its texts in the caption, the state line and the history, and the
// header of its game record.
#include <gtest/gtest.h>

#include "apps/hopstone/Profile.h"
#include "apps/shell/DisplayTexts.h"
#include "tests/shell/support/GameRecordTesting.h"

namespace {
// Returns a reference into the profile, so HopstoneProfile has to hand out an object that outlives
// the call.
const TProgramTexts& Texts() {
    return HopstoneProfile().Texts;
}
} // namespace

TEST(HopstoneTexts, CaptionNamesRedFirst) {
    // The player number works as two bits: 2 gives Red to the computer, 1 gives it White, 3 both
    // and 0 neither. Depths 12 and 4 have level names, while 7 has none and appears as a number in
    // brackets.
    struct Case {
        int computerPlayer;
        int depth;
        const char* caption;
    } cases[] = {
        {2, 12, "Hopstone - Computer (Difficult) vs. Human"},
        {1, 4, "Hopstone - Human vs. Computer (Easy)"},
        {3, 7, "Hopstone - Computer [7] vs. Computer [7]"},
        {0, 8, "Hopstone - Human vs. Human"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionText(Texts(), ApplicationTitle, false, c.computerPlayer, c.depth),
                  c.caption);
    // The same player and depth as in the first case, but setup mode takes precedence over both.
    EXPECT_EQ(CaptionText(Texts(), ApplicationTitle, true, 2, 12), "Hopstone - Board Setup");
}

TEST(HopstoneTexts, StateLineHasTurnsAndWinnersButNoDraw) {
    // Red is plSecond and White plFirst. While the game runs the turn decides the text; once it is
    // over the winner does, whatever the turn.
    struct Case {
        bool over;
        TPlayer winner, turn;
        const char* text;
    } cases[] = {
        {false, plNobody, plSecond, "Red player's turn..."},
        {false, plNobody, plFirst, "White player's turn..."},
        {true, plSecond, plFirst, "Red player won!"},
        {true, plFirst, plSecond, "White player won!"},
        {true, plNobody, plSecond, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StateText(Texts(), c.over, c.winner, c.turn), c.text) << c.text;
}

TEST(HopstoneTexts, HistoryCellPutsTheTimeFirst) {
    // The time is in milliseconds, so 3000 becomes 00:03.
    EXPECT_EQ(HistoryCellText(Texts(), "11-15", 3000, true), "(00:03) 11-15");
    EXPECT_EQ(HistoryCellText(Texts(), "11-15", 3000, false), "11-15");
    EXPECT_EQ(HistoryCellText(Texts(), "", 3000, true), "");
}

TEST(HopstoneRecord, HeaderWithoutCountsThenEveryMoveAfterABlank) {
    struct Case {
        bool over;
        TPlayer winner;
        const char* text;
    } cases[] = {
        {true, plFirst, "WHITE: 11-15 23-19 09-14"},
        {true, plSecond, "BLACK: 11-15 23-19 09-14"},
        {false, plNobody, "NOT FINISHED: 11-15 23-19 09-14"},
        // A result is read only once the game is over.
        {false, plSecond, "NOT FINISHED: 11-15 23-19 09-14"},
    };
    for (const Case& c : cases) {
        TFakeRecordGame game;
        game.over = c.over;
        game.winner = c.winner;
        game.Play({"11-15", "23-19", "09-14"});
        EXPECT_EQ(RecordText(HopstoneProfile(), game), c.text);
    }
    // With no moves the text ends at the colon, without a trailing blank.
    TFakeRecordGame empty;
    EXPECT_EQ(RecordText(HopstoneProfile(), empty), "NOT FINISHED:");
}
