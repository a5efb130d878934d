#pragma once
// The move history: the starting position plus one record per played move part, with the
// position after it, the squares it passed through and the time it took.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/GameBoard.h"
#include "framework/Primitives.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Persistent.h"
#include "platform/core/Stream.h"

// A history stream that cannot be a stored game: a count, size or length out of range, a
// position image that is not the game's, a square or flag byte outside its values, or a
// stream that ends before the fields it announces.
class EDamagedGame : public EReadError {
public:
    using EReadError::EReadError;
};

class TGameHistoryRec : public TPersistent {
public:
    TGameHistoryRec() = default;
    TGameHistoryRec(const TGameHistoryRec&) = delete;
    TGameHistoryRec& operator=(const TGameHistoryRec&) = delete;

    std::string ClassName() const override { return "TGameHistoryRec"; }
    // From a record: a copy of all of it. From a position: its image, written from the start.
    void Assign(const TPersistent& source) override;
    // To a position: the position reads its image from the start.
    void AssignTo(TPersistent& target) const override;

    virtual std::unique_ptr<TGameHistoryRec> Create() const;
    virtual void Clear();
    virtual void SaveToStream(TStream& stream) const;
    // Raises EDamagedGame on a negative size or length, a square outside -1 .. 63, a flag
    // byte other than 0 or 1, or a stream that ends inside the record.
    virtual void LoadFromStream(TStream& stream);
    // Adds newPath[0 .. high], joined on the shared square when Path ends where it begins.
    virtual void AppendPath(const TMovementPath& newPath, int high);
    virtual bool IsEmpty() const { return Path.empty(); }
    void SetPath(const TMovementPath& newPath) { Path = newPath; }

    // The position's stream image; reading it moves its position, hence mutable.
    mutable TMemoryStream Position;
    TMovementPath Path;
    uint32_t Time = 0;
    bool TurnEnded = false;

private:
    friend class TGameHistory;
    // The record's index while a history holds it, so that IndexOf needs no search.
    int place_ = -1;
};

class TGameHistory;
using THistoryNotifyEvent = std::function<void(TGameHistory* sender)>;

class TGameHistory {
public:
    explicit TGameHistory(TGameBoardClass boardClass);
    TGameHistory(const TGameHistory&) = delete;
    TGameHistory& operator=(const TGameHistory&) = delete;
    // Fires nothing.
    virtual ~TGameHistory();

    int Count() const { return static_cast<int>(records_.size()); }
    TGameHistoryRec& GetItem(int index) const { return *records_.at(static_cast<size_t>(index)); }
    TGameHistoryRec& operator[](int index) const { return GetItem(index); }
    int IndexOf(const TGameHistoryRec* record) const;

    int Current() const { return current_; }
    void SetCurrent(int value);
    bool Finished() const { return finished_; }
    void SetFinished(bool value) { finished_ = value; }
    TGameBoard& InitialBoard() const { return *initialBoard_; }
    int UpdateCount() const { return updateCount_; }

    virtual void Changed();
    void BeginUpdate() { ++updateCount_; }
    // Always signals a change when the outermost bracket closes.
    void EndUpdate();
    // Current := 0, then every record goes; Finished keeps its value.
    virtual void Clear();
    // Forgets the records after Current, appends record, Current := Count, Finished := False.
    virtual void AddMove(std::unique_ptr<TGameHistoryRec> record);
    virtual void SaveToStream(TStream& stream);
    // Raises EDamagedGame or EReadError on a damaged stream and leaves the history as it was.
    virtual void LoadFromStream(TStream& stream);

    // The index of the first record of player's move moveNo, or -1.
    int IndexOfMove(TPlayer player, int moveNo) const;
    // The number of player's move that is current after the first index records.
    int MoveNumberAt(TPlayer player, int index) const;
    int MoveNumber(TPlayer player) const { return MoveNumberAt(player, current_); }
    // Milliseconds player spent on the moves 1 .. maxMove.
    uint32_t PlayerTime(TPlayer player, int maxMove) const;

    THistoryNotifyEvent OnChange;

protected:
    // Every record added or removed.
    virtual void Notify();

private:
    void RemoveFrom(int count);
    // The lookups of the numbering and of IndexOf cost no more with a longer game: per record
    // its place, the turns ended before it and the time of the odd and of the even turns
    // before it. Records do not change once in the history.
    void IndexAppended();
    // Indexes record i after the records before it.
    void IndexRecord(int i);
    void IndexRemovedLast();
    void Reindex();
    // The first record index at which ended turns reach count; Count when they never do.
    int FirstRecordAfterTurns(int count) const;

    TGameBoardClass boardClass_;
    std::vector<std::unique_ptr<TGameHistoryRec>> records_;
    std::unique_ptr<TGameBoard> initialBoard_;
    int current_ = 0;
    bool finished_ = false;
    int updateCount_ = 0;
    std::vector<int> endedBefore_{0};      // Count + 1 entries
    std::vector<uint32_t> oddTurnTime_{0}; // Count + 1 entries, wrapping as the sums did
    std::vector<uint32_t> evenTurnTime_{0};
};
