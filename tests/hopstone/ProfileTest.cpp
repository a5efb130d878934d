// What Hopstone's window computes without Qt: its texts, the record, the label sizes and
// the list of possible moves.
#include <gtest/gtest.h>

#include "apps/hopstone/BoardTexts.h"
#include "apps/hopstone/Profile.h"
#include "apps/shell/DisplayTexts.h"
#include "games/checkers/CheckersBoard.h"
#include "tests/checkers/support/CheckersTestSupport.h"
#include "tests/shell/support/FakeRecordGame.h"

using namespace checkers;
using namespace checkers::test;

namespace {

const TProgramTexts& Texts() {
    return HopstoneProfile().Texts;
}

// The record as the window writes it: Hopstone's header, then the shared move list.
std::string RecordText(IGameRecordSource& game) {
    return GameRecordText(HopstoneProfile().RecordHeader(game), game);
}

TCheckersMove Path(std::initializer_list<TPosition> positions) {
    TCheckersMove move;
    for (TPosition pos : positions)
        move.Path[move.Count++] = pos;
    return move;
}

} // namespace

TEST(HopstoneTexts, CaptionNamesRedFirst) {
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
    EXPECT_EQ(CaptionText(Texts(), ApplicationTitle, true, 2, 12), "Hopstone - Board Setup");
}

TEST(HopstoneTexts, StateLineHasTurnsAndWinnersButNoDraw) {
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
        EXPECT_EQ(RecordText(game), c.text);
    }
    TFakeRecordGame empty;
    EXPECT_EQ(RecordText(empty), "NOT FINISHED:");
}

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
    const TCheckersMove nine = Path({P01, P10, P17, P26, P19, P10, P03, P12, P19});
    TCheckersMove ten = nine;
    ten.Path[ten.Count++] = P28;
    struct Case {
        const char* name;
        TCheckersBoard& board;
        TCheckersMove selection;
        TPosition pos;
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
    EXPECT_EQ(PossibleMovesTip(start.GetMoves(), {}, P09, false, false), "9-13\r\n9-14");
}
