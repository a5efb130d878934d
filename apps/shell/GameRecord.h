#pragma once
// The one-line game record: the program's result header, then every move of the history in
// order. Built anew whenever it is needed (log, clipboard), never stored.
#include <cstdint>
#include <string>

#include "framework/Primitives.h"

// What the record reads of the game on the board; the main window answers it from the
// board control.
class IGameRecordSource {
public:
    virtual ~IGameRecordSource() = default;
    virtual bool IsGameOver() = 0;
    virtual TPlayer GetWinner() = 0;
    // 0 where the program counts no pieces.
    virtual uint32_t GetPieceCount(TPlayer player) = 0;
    // The side to move in the history's starting position.
    virtual TPlayer GetInitialTurn() = 0;
    // (number of history records + 1) div 2.
    virtual int GetHistoryMoveCount() = 0;
    // Empty when that player has no move of that number.
    virtual std::string GetMoveText(TPlayer player, int moveNo) = 0;
};

// The header and, for each move number, the first mover's move and the other player's,
// each after a blank, up to the first empty move text. A game that White begins (a set-up
// position) is listed White first, as the history list shows it, so no move is dropped.
std::string GameRecordText(const std::string& header, IGameRecordSource& game);
