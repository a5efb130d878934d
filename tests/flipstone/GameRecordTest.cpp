#include <gtest/gtest.h>

#include "apps/flipstone/Profile.h"
#include "tests/shell/support/FakeRecordGame.h"

using FakeGame = TFakeRecordGame;

namespace {
// The record as the window writes it: Flipstone's header, then the shared move list.
std::string RecordText(IGameRecordSource& game) {
    return GameRecordText(FlipstoneProfile().RecordHeader(game), game);
}
} // namespace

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
        EXPECT_EQ(RecordText(game), c.header);
    }
}

TEST(GameRecord, ListsMovesInPlayingOrderUntilTheFirstEmptyText) {
    FakeGame game;
    EXPECT_EQ(RecordText(game), "NOT FINISHED:");
    game.Play({"F5", "D6"});
    EXPECT_EQ(RecordText(game), "NOT FINISHED: F5 D6");
    // A last move of Black that White has not answered ends the record.
    game.Play({"F5", "D6", "C3"});
    EXPECT_EQ(RecordText(game), "NOT FINISHED: F5 D6 C3");
    // A pass is a move like any other.
    game.over = true;
    game.winner = plSecond;
    game.black = 40;
    game.white = 24;
    game.Play({"F5", "D6", "C3", "PASS", "B2"});
    EXPECT_EQ(RecordText(game), "BLACK (40-24): F5 D6 C3 PASS B2");
}

TEST(GameRecord, GameThatWhiteBeginsFollowsTheFirstMover) {
    FakeGame game;
    game.initialTurn = plFirst;
    game.Play({"C4", "E3", "F6"});
    // White's third-ply move is not dropped and stays after Black's answer.
    EXPECT_EQ(RecordText(game), "NOT FINISHED: C4 E3 F6");
}
