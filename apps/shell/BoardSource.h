#pragma once
// The history list, the clocks and the game record read the game on the board through this.
#include <functional>

#include "apps/shell/HistorySource.h"
#include "framework/control/GameBoardControl.h"

class TBoardSource final : public IHistorySource {
public:
    // pieceCount answers the record's piece counts; without one they are 0.
    explicit TBoardSource(TGameBoardControl& game,
                          std::function<uint32_t(TPlayer)> pieceCount = nullptr)
        : game_(game), pieceCount_(std::move(pieceCount)) {}

    bool IsGameOver() override { return game_.IsGameOver(); }
    TPlayer GetWinner() override { return game_.GetWinner(); }
    uint32_t GetPieceCount(TPlayer player) override {
        return pieceCount_ ? pieceCount_(player) : 0;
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
    TGameBoardControl& game_;
    std::function<uint32_t(TPlayer)> pieceCount_;
};
