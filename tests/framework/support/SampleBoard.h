#pragma once
// A tiny game for the framework's tests: three moves in every position, a game that never
// ends (so a deep search runs until it is aborted), and a flag that makes the evaluation
// fail. Image: Turn byte, Value (signed 32-bit), Flags byte (0 or 1): 6 bytes.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/GameBoard.h"

class TSampleBoard final : public TGameBoard {
public:
    static constexpr int ImageSize = 6;

    std::string ClassName() const override { return "TSampleBoard"; }
    int GetPieceKinds() override { return 1; }
    int GetMoveCount() override { return turn_ == plNobody ? 0 : 3; }
    std::string GetAsText() override { return std::to_string(Value); }
    void SetAsText(const std::string& value) override;
    int GetBranchingFactor() override { return 3; }
    int64_t GetHashKey() override;
    int Evaluate() override;
    TPositionTable& GetPositionTable() override;
    void CopyAndPlay(TGameBoard& source, int index) override;
    std::unique_ptr<TGameBoard> Create() const override { return std::make_unique<TSampleBoard>(); }
    void SaveToStream(TStream& stream) override;
    void LoadFromStream(TStream& stream) override;
    void Describe(std::string& boardText, std::string& movesText) override;
    void Reset() override;
    bool MakeMove(int index) override;

    int32_t Value = 0;
    bool FailEvaluate = false;
};
