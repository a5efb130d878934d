#pragma once
// The game record under test: a game as the record sees it (moves per player and number,
// counts and the result), and the record a program's window writes of it.
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "apps/shell/GameRecord.h"
#include "apps/shell/ProgramProfile.h"

struct TFakeRecordGame : IGameRecordSource {
    bool over = false;
    TPlayer winner = plNobody;
    uint32_t white = 2, black = 2;
    TPlayer initialTurn = plSecond;
    std::map<std::pair<TPlayer, int>, std::string> moves;

    // Moves in playing order, alternating from the first mover.
    void Play(std::initializer_list<const char*> texts) {
        TPlayer player = initialTurn;
        std::map<TPlayer, int> number;
        for (const char* text : texts) {
            moves[{player, ++number[player]}] = text;
            player = Opponent(player);
        }
    }

    bool IsGameOver() override { return over; }
    TPlayer GetWinner() override { return winner; }
    uint32_t GetPieceCount(TPlayer player) override { return player == plFirst ? white : black; }
    TPlayer GetInitialTurn() override { return initialTurn; }
    int GetHistoryMoveCount() override { return (static_cast<int>(moves.size()) + 1) / 2; }
    std::string GetMoveText(TPlayer player, int moveNo) override {
        auto it = moves.find({player, moveNo});
        return it == moves.end() ? std::string() : it->second;
    }
};

// The record as the window writes it: the program's header, then the shared move list.
inline std::string RecordText(const TProgramProfile& profile, IGameRecordSource& game) {
    return GameRecordText(profile.RecordHeader(game), game);
}
