#pragma once
// A small grid game for the framework's tests. Each side's men step to an orthogonally
// adjacent empty cell (a two-cell path); a side without a step passes (the path [-1]) while
// the other can still move; the game ends when neither can move, and a blocked game is a
// draw. Player 2 starts from the top row, player 1 from the bottom row; player 2 moves first.
// With a relay cell set, a man that steps onto it moves on in the same turn with one more
// step of its own (a move in two parts), unless it has none. With a goal cell set, the side
// whose man stands on it has won.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/GameBoard.h"

struct TGridMove {
    int From = -1;
    int To = -1;
};

class TGridBoard : public TGameBoard {
public:
    TGridBoard();

    std::string ClassName() const override { return "TGridBoard"; }
    int GetPieceKinds() override { return 1; }
    int GetMoveCount() override { return static_cast<int>(Moves().size()); }
    TGameState GetGameState() override;
    std::string GetAsText() override;
    // 64 characters row by row: 'x' player 1, 'o' player 2, anything else empty.
    void SetAsText(const std::string& value) override;
    int GetBranchingFactor() override { return 4; }
    int64_t GetHashKey() override;
    int Evaluate() override;
    TPositionTable& GetPositionTable() override;
    void CopyAndPlay(TGameBoard& source, int index) override;
    std::unique_ptr<TGameBoard> Create() const override { return std::make_unique<TGridBoard>(); }
    void SaveToStream(TStream& stream) override;
    void LoadFromStream(TStream& stream) override;
    void Describe(std::string& boardText, std::string& movesText) override;
    void Reset() override;
    bool MakeMove(int index) override;

    uint8_t Cell(int square) const { return cells_[static_cast<size_t>(square)]; }
    void SetCell(int square, uint8_t player);
    const std::vector<TGridMove>& Moves();
    // Index of the move from -> to (from -1: the pass), or -1.
    int FindMove(int from, int to);

    // The cell from which a two-part move goes on; -1: none. Copied by CopyAndPlay only.
    int RelayCell = -1;
    // The cell that wins the game; -1: none. Copied by CopyAndPlay only.
    int GoalCell = -1;
    // The man that must move on (its first part made), or -1.
    int Continuing() const { return continuing_; }

    // Makes every search fail (it raises on the search thread).
    static inline std::atomic<bool> FailSearches{false};

    // Fires before a played move changes the cells.
    std::function<void(TGridBoard* sender, const TGridMove& move)> OnStep;

private:
    void Generate(std::vector<TGridMove>& moves, TPlayer side) const;
    void Apply(const TGridMove& move);
    // Applies move; True when the same side moves on.
    bool Step(const TGridMove& move);
    bool GoalReached() const { return GoalCell >= 0 && GoalCell < 64 && Cell(GoalCell) != 0; }

    std::array<uint8_t, 64> cells_{};
    std::vector<TGridMove> moves_;
    bool movesValid_ = false;
    int continuing_ = -1;
};
