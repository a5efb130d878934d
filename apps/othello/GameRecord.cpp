/*
 * Turns a game into one line of text: a result header, then the moves in playing order, the first
 * mover's and the opponent's by turns, up to the first empty move text.
 */
#include "apps/othello/GameRecord.h"

#include "apps/othello/HistorySource.h"

#include <cstdio>

std::string GameRecordHeader(IGameRecordSource& game) {
    if (!game.IsGameOver())
        return "NOT FINISHED:";
    // In this program plFirst is White and plSecond Black, whoever opens the game.
    const int white = static_cast<int>(game.GetPieceCount(plFirst));
    const int black = static_cast<int>(game.GetPieceCount(plSecond));
    char text[64];
    // The winner's count comes first; a draw lists Black's first.
    switch (game.GetWinner()) {
    case plFirst:
        // Both counts get at least two digits: 55 to 9 reads "WHITE (55-09):".
        std::snprintf(text, sizeof text, "WHITE (%2.2d-%2.2d):", white, black);
        break;
    case plSecond:
        std::snprintf(text, sizeof text, "BLACK (%2.2d-%2.2d):", black, white);
        break;
    default:
        std::snprintf(text, sizeof text, "DRAW  (%2.2d-%2.2d):", black, white);
        break;
    }
    return text;
}

std::string GetGameRecordText(IGameRecordSource& game) {
    std::string record = GameRecordHeader(game);
    const TPlayer first = FirstMoverOf(game);
    const TPlayer second = Opponent(first);
    const int count = game.GetHistoryMoveCount();
    // The limit lies one past the move count; an empty move text normally ends the loop earlier.
    for (int i = 1; i <= count + 1; ++i) {
        const std::string a = game.GetMoveText(first, i);
        if (a.empty())
            break;
        record += ' ';
        record += a;
        const std::string b = game.GetMoveText(second, i);
        if (b.empty())
            break;
        record += ' ';
        record += b;
    }
    return record;
}
