#pragma once
// The base of every game position. The framework reaches a game only through these virtual
// operations; a position's stream image is its Turn byte followed by the game's payload.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/Primitives.h"
#include "platform/core/Persistent.h"

class TGameBoard;
class TPositionTable;
class TStream;

using TBoardNotifyEvent = std::function<void(TGameBoard* sender)>;
using TAbortFlag = std::atomic<uint8_t>;

// Stands in for the class reference and virtual constructor: makes new positions of one game.
struct TGameBoardClass {
    std::unique_ptr<TGameBoard> (*Create)() = nullptr;
    explicit operator bool() const { return Create != nullptr; }
};

template <typename Board> TGameBoardClass GameBoardClassOf() {
    return TGameBoardClass{
        []() -> std::unique_ptr<TGameBoard> { return std::make_unique<Board>(); }};
}

class TGameBoard : public TPersistent {
public:
    TGameBoard() = default;
    TGameBoard(const TGameBoard&) = delete;
    TGameBoard& operator=(const TGameBoard&) = delete;
    ~TGameBoard() override = default;

    // From another position of the same game: through its stream image. Anything else is
    // asked to assign itself; failing that, EConvertError and Self unchanged.
    void Assign(const TPersistent& source) override;

    virtual void Changed();
    virtual void TurnChanged();
    virtual void NextTurn();

    virtual int GetPieceKinds() = 0;
    virtual TPlayer GetWinner();
    virtual TPlayer GetLoser();
    virtual TGameState GetGameState();
    virtual int GetMoveCount() = 0;
    virtual std::string GetAsText() = 0;
    virtual void SetAsText(const std::string& value) = 0;
    virtual int GetBranchingFactor() = 0;
    virtual int64_t GetHashKey() = 0;
    virtual int Evaluate() = 0;
    virtual TPositionTable& GetPositionTable() = 0;
    // Self := Source with Source's legal move Index played; no events, no callbacks.
    virtual void CopyAndPlay(TGameBoard& source, int index) = 0;
    // Starts loading the table slot of the position CopyAndPlay(Self, Index) makes, so that
    // its memory arrives while the search still works on an earlier child. Changes nothing
    // else; a game that cannot tell a child's key cheaply leaves it out.
    virtual void PrefetchChild(const TPositionTable& table, int index) {
        (void)table;
        (void)index;
    }
    // The same for the child that a search of child Index would play first: its table move
    // when the table holds Index's key, else its move 0.
    virtual void PrefetchFirstGrandchild(const TPositionTable& table, int index) {
        (void)table;
        (void)index;
    }
    virtual void BeginSearch() {}
    virtual void EndSearch() {}
    virtual int Search(int depth, uint32_t maxMemory, TAbortFlag* abortFlag);
    // The virtual constructor: a new position of Self's game.
    virtual std::unique_ptr<TGameBoard> Create() const = 0;
    virtual void SaveToStream(TStream& stream);
    // Reads the Turn byte straight into Turn (no turn change) and calls Changed. A byte
    // above 2 raises EReadError and leaves Self unchanged.
    virtual void LoadFromStream(TStream& stream);
    virtual void Describe(std::string& boardText, std::string& movesText) = 0;
    virtual void Reset() = 0;
    virtual bool MakeMove(int index) = 0;

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    void Clear();

    // -1 when there is nothing to choose (or Depth is 0); otherwise a legal move index.
    int FindBestMove(int depth, uint32_t maxMemory, TAbortFlag* abortFlag);
    // The positions the last search made, one per CopyAndPlay: what benchmarks rate and
    // what shows that a faster search is still the same search.
    uint64_t SearchNodes() const { return searchNodes_; }

    TPlayer Turn() const { return turn_; }
    void SetTurn(TPlayer value);
    int UpdateCount() const { return updateCount_; }
    bool ChangePending() const { return changePending_; }

    TBoardNotifyEvent OnChange;
    TBoardNotifyEvent OnTurnChange;

protected:
    TPlayer turn_ = plNobody;
    uint64_t searchNodes_ = 0;

private:
    int updateCount_ = 0;
    bool changePending_ = false;
};
