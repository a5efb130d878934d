#pragma once
// What the history list and the clocks read of the game on the board, beyond the record.
#include <cstdint>

#include "apps/shell/GameRecord.h"

class IHistorySource : public IGameRecordSource {
public:
    virtual uint32_t GetMoveTime(TPlayer player, int moveNo) = 0;
    // The current history index div 2 + 1.
    virtual int GetMoveNumber() = 0;
    // The number of that player's next move at the current history position.
    virtual int GetPlayerMoveNumber(TPlayer player) = 0;
    // That player's total up to the current position, the running turn included.
    virtual uint32_t GetPlayerTime(TPlayer player) = 0;
    virtual TPlayer GetTurn() = 0;
    // Milliseconds of the turn in progress.
    virtual uint32_t GetTurnTime() = 0;
};

// The player of the history's first move column: the first mover; a history that starts
// with nobody to move (a cleared board) reads as Black's.
inline TPlayer FirstMoverOf(IGameRecordSource& game) {
    return game.GetInitialTurn() == plFirst ? plFirst : plSecond;
}
