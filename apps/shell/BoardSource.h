/*
 * Adapts the board control to the source interface by forwarding each call at the moment it is
 * made. No result is kept here, so two reads in a row can differ if the game changes between them.
 */
#pragma once
// The history list, the clocks and the game record read the game on the board through this.
#include "apps/shell/HistorySource.h"
#include "framework/control/GameBoardControl.h"

class TBoardSource final : public IHistorySource {
public:
    explicit TBoardSource(TGameBoardControl& game) : game_(game) {}

    bool IsGameOver() override { return game_.IsGameOver(); }
    TPlayer GetWinner() override { return game_.GetWinner(); }
    uint32_t GetPieceCount(TPlayer player) override {
        // The interface counts in unsigned 32 bits; a negative count would wrap here, -1 becoming
        // 4294967295.
        return static_cast<uint32_t>(game_.GetPieceCount(player));
    }
    TPlayer GetInitialTurn() override { return game_.GetInitialTurn(); }
    int GetHistoryMoveCount() override { return game_.GetHistoryMoveCount(); }
    std::string GetMoveText(TPlayer player, int moveNo) override {
        return game_.GetMoveText(player, moveNo);
    }
    uint32_t GetMoveTime(TPlayer player, int moveNo) override {
        return game_.GetMoveTime(player, moveNo);
    }
    int GetMoveNumber() override { return game_.GetMoveNumber(); }
    int GetPlayerMoveNumber(TPlayer player) override { return game_.GetPlayerMoveNumber(player); }
    uint32_t GetPlayerTime(TPlayer player) override { return game_.GetPlayerTime(player); }
    TPlayer GetTurn() override { return game_.GetTurn(); }
    uint32_t GetTurnTime() override { return game_.GetTurnTime(); }

private:
    // Borrowed, not owned: the control must outlive this object. The reference is bound once, so
    // another board needs a new source.
    TGameBoardControl& game_;
};
