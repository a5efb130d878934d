/*
 * Writes a game as one line by walking the move numbers and taking both players' moves in playing
 * order.
 */
#include "apps/shell/GameRecord.h"

#include "apps/shell/HistorySource.h"

std::string GameRecordText(const std::string& header, IGameRecordSource& game) {
    std::string record = header;
    const TPlayer first = FirstMoverOf(game);
    const TPlayer second = Opponent(first);
    const int count = game.GetHistoryMoveCount();
    // One past the count takes in a move still in progress: 4 records give a count of 2, and i
    // reaches 3.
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
