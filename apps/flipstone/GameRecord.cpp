/*
 * Builds the text of an Othello game record. The header comes from the game's state, winner and
 * piece counts, and GetGameRecordText hands it with the game to the shared GameRecordText.
 */
#include "apps/flipstone/GameRecord.h"

#include <cstdio>

std::string GameRecordHeader(IGameRecordSource& game) {
    if (!game.IsGameOver())
        return "NOT FINISHED:";
    const int white = static_cast<int>(game.GetPieceCount(plFirst));
    const int black = static_cast<int>(game.GetPieceCount(plSecond));
    char text[64];
    // The winner's count comes first; a draw lists Black's first.
    switch (game.GetWinner()) {
    case plFirst:
        // The format %2.2d prints at least two digits, so counts of 40 and 9 appear as 40-09 and
        // the header keeps its width.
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
    return GameRecordText(GameRecordHeader(game), game);
}

std::string PiecesCountText(uint32_t blackCount, uint32_t whiteCount) {
    char text[96];
    std::snprintf(text, sizeof text, "Black Pieces:  %u     White Pieces:  %u", blackCount,
                  whiteCount);
    return text;
}
