#pragma once
// Flipstone's game record: the result with the final disc counts, then the moves.
#include <string>

#include "apps/shell/GameRecord.h"

// "WHITE (33-31):", "BLACK (40-09):", "DRAW  (32-32):" or "NOT FINISHED:".
std::string GameRecordHeader(IGameRecordSource& game);

// The header, then the moves in playing order.
std::string GetGameRecordText(IGameRecordSource& game);

// "Black Pieces:  2     White Pieces:  2".
std::string PiecesCountText(uint32_t blackCount, uint32_t whiteCount);
