#include "framework/GameHistory.h"

#include <algorithm>

#include "platform/core/Finally.h"
#include "platform/core/ReadAheadStream.h"

namespace {

constexpr int MinSquare = -1;
constexpr int MaxSquare = 63;

[[noreturn]] void Damaged(const char* what) {
    throw EDamagedGame(std::string("Damaged game: ") + what);
}

// A stream that holds fewer bytes than the game's next fields take was cut short.
void Need(TStream& stream, int64_t bytes) {
    if (stream.Remaining() < bytes)
        Damaged("file ends early");
}

// The bytes of one position image of the game, as a new position of it writes itself.
int64_t ImageSize(TGameBoard& board) {
    TMemoryStream image;
    board.SaveToStream(image);
    return image.Size();
}

bool ReadFlag(TStream& stream, const char* what) {
    uint8_t value = stream.ReadU8();
    if (value > 1)
        Damaged(what);
    return value == 1;
}

// Reads one position image of the game into board and returns the bytes it took; a Turn
// above 2 is damage (the game's reader checks its own payload).
int64_t ReadImage(TGameBoard& board, TStream& stream) {
    // The size is measured by how far the position moves, because the board alone knows the length
    // of its image.
    const int64_t start = stream.Position();
    board.LoadFromStream(stream);
    if (board.Turn() > plSecond)
        Damaged("player to move out of range");
    return stream.Position() - start;
}

} // namespace

void TGameHistoryRec::Assign(const TPersistent& source) {
    if (auto* record = dynamic_cast<const TGameHistoryRec*>(&source)) {
        // Assigning a record to itself must stop here, since the next step clears the image it
        // would copy from.
        if (record == this)
            return;
        Position.Clear();
        if (record->Position.Size() > 0)
            Position.Write(record->Position.Memory(), record->Position.Size());
        Path = record->Path;
        Time = record->Time;
        TurnEnded = record->TurnEnded;
    } else if (auto* board = dynamic_cast<const TGameBoard*>(&source)) {
        Position.SetPosition(0);
        // Saving does not change a position.
        const_cast<TGameBoard*>(board)->SaveToStream(Position);
        // Cuts off the tail that a longer earlier image would leave behind the new one.
        Position.SetSize(Position.Position());
    } else {
        TPersistent::Assign(source);
    }
}

void TGameHistoryRec::AssignTo(TPersistent& target) const {
    if (auto* board = dynamic_cast<TGameBoard*>(&target)) {
        Position.SetPosition(0);
        board->LoadFromStream(Position);
    } else {
        TPersistent::AssignTo(target);
    }
}

std::unique_ptr<TGameHistoryRec> TGameHistoryRec::Create() const {
    return std::make_unique<TGameHistoryRec>();
}

void TGameHistoryRec::Clear() {
    Position.Clear();
    Path.clear();
    Time = 0;
    TurnEnded = false;
}

// The order is image size, image, path length, squares, time, flag, and LoadFromStream reads the
// same. A record takes 13 bytes plus its image and 4 bytes per square.
void TGameHistoryRec::SaveToStream(TStream& stream) const {
    stream.WriteI32(static_cast<int32_t>(Position.Size()));
    if (Position.Size() > 0)
        stream.WriteBuffer(Position.Memory(), Position.Size());
    stream.WriteI32(static_cast<int32_t>(Path.size()));
    for (int32_t square : Path)
        stream.WriteI32(square);
    stream.WriteU32(Time);
    stream.WriteU8(TurnEnded ? 1 : 0);
}

void TGameHistoryRec::LoadFromStream(TStream& stream) {
    // Everything is read into locals first, so a damaged record leaves this one as it was.
    Need(stream, 4);
    const int32_t size = stream.ReadI32();
    if (size < 0)
        Damaged("position image size out of range");
    // The image, then the path's length.
    Need(stream, int64_t{size} + 4);
    std::vector<uint8_t> image(static_cast<size_t>(size));
    if (size > 0)
        stream.ReadBuffer(image.data(), size);
    const int32_t length = stream.ReadI32();
    if (length < 0)
        Damaged("path length out of range");
    // The squares, then the time and the flag.
    Need(stream, int64_t{length} * 4 + 5);
    TMovementPath path(static_cast<size_t>(length));
    for (int32_t& square : path) {
        square = stream.ReadI32();
        if (square < MinSquare || square > MaxSquare)
            Damaged("path square out of range");
    }
    const uint32_t time = stream.ReadU32();
    const bool turnEnded = ReadFlag(stream, "turn-ended flag out of range");

    Position.Assign(std::move(image));
    Path = std::move(path);
    Time = time;
    TurnEnded = turnEnded;
}

// With Path 12, 16 and newPath 16, 25, 30, a high of 1 gives 12, 16, 25: the shared 16 is taken
// once. A high past the end is cut to the last index, and an empty newPath or a negative high adds
// nothing.
void TGameHistoryRec::AppendPath(const TMovementPath& newPath, int high) {
    high = std::min(high, static_cast<int>(newPath.size()) - 1);
    if (high < 0)
        return;
    size_t first = !Path.empty() && Path.back() == newPath[0] ? 1 : 0;
    Path.insert(Path.end(), newPath.begin() + static_cast<std::ptrdiff_t>(first),
                newPath.begin() + high + 1);
}

TGameHistory::TGameHistory(TGameBoardClass boardClass)
    : boardClass_(boardClass), initialBoard_(boardClass.Create()) {
    initialBoard_->OnChange = [this](TGameBoard*) { Clear(); };
}

TGameHistory::~TGameHistory() {
    // Changed fires only at a count of exactly 0, so -1 keeps it silent during destruction.
    updateCount_ = -1;
    initialBoard_->OnChange = nullptr;
    records_.clear();
}

int TGameHistory::IndexOf(const TGameHistoryRec* record) const {
    if (!record || record->place_ < 0 || record->place_ >= Count() ||
        records_[static_cast<size_t>(record->place_)].get() != record)
        return -1;
    return record->place_;
}

void TGameHistory::IndexAppended() {
    IndexRecord(Count() - 1);
}

void TGameHistory::IndexRecord(int i) {
    TGameHistoryRec& record = *records_[static_cast<size_t>(i)];
    record.place_ = i;
    const int ended = endedBefore_.back();
    // Record i belongs to turn ended + 1.
    const bool odd = ended % 2 == 0;
    oddTurnTime_.push_back(oddTurnTime_.back() + (odd ? record.Time : 0));
    evenTurnTime_.push_back(evenTurnTime_.back() + (odd ? 0 : record.Time));
    endedBefore_.push_back(ended + (record.TurnEnded ? 1 : 0));
}

void TGameHistory::IndexRemovedLast() {
    records_.back()->place_ = -1;
    endedBefore_.pop_back();
    oddTurnTime_.pop_back();
    evenTurnTime_.pop_back();
}

void TGameHistory::Reindex() {
    const size_t entries = records_.size() + 1;
    endedBefore_.assign(1, 0);
    oddTurnTime_.assign(1, 0);
    evenTurnTime_.assign(1, 0);
    endedBefore_.reserve(entries);
    oddTurnTime_.reserve(entries);
    evenTurnTime_.reserve(entries);
    for (int i = 0; i < Count(); ++i)
        IndexRecord(i);
}

int TGameHistory::FirstRecordAfterTurns(int count) const {
    // The last entry is left out of the search, so a miss lands on Count. With endedBefore_ 0, 1,
    // 1, 2, a count of 1 gives record 1 and a count of 2 gives 3, which is Count.
    const auto it = std::lower_bound(endedBefore_.begin(), endedBefore_.end() - 1, count);
    return static_cast<int>(it - endedBefore_.begin());
}

void TGameHistory::SetCurrent(int value) {
    if (value == current_)
        return;
    current_ = value;
    Changed();
}

void TGameHistory::Notify() {
    Changed();
}

void TGameHistory::Changed() {
    if (updateCount_ == 0 && OnChange)
        OnChange(this);
}

void TGameHistory::EndUpdate() {
    --updateCount_;
    if (updateCount_ == 0)
        Changed();
}

void TGameHistory::RemoveFrom(int count) {
    while (Count() > count) {
        IndexRemovedLast();
        records_.pop_back();
        Notify();
    }
}

void TGameHistory::Clear() {
    // Current goes first, so a handler called as the records disappear does not see it beyond
    // Count.
    SetCurrent(0);
    RemoveFrom(0);
}

void TGameHistory::AddMove(std::unique_ptr<TGameHistoryRec> record) {
    BeginUpdate();
    WithFinally(
        [&] {
            // Current may be negative, as SetCurrent does not check it; that counts as the start
            // of the game.
            RemoveFrom(std::max(current_, 0));
            records_.push_back(std::move(record));
            IndexAppended();
            Notify();
            current_ = Count();
            finished_ = false;
        },
        [this] { EndUpdate(); });
}

void TGameHistory::SaveToStream(TStream& stream) {
    initialBoard_->SaveToStream(stream);
    stream.WriteI32(Count());
    for (const auto& record : records_)
        record->SaveToStream(stream);
    stream.WriteI32(current_);
    stream.WriteU8(finished_ ? 1 : 0);
}

void TGameHistory::LoadFromStream(TStream& stream) {
    BeginUpdate();
    WithFinally(
        [&] {
            // The whole game is read and checked before anything of this history changes.
            // The records are a few bytes each: they are read from a block, not field by
            // field from a file.
            TReadAheadStream in(stream);
            auto initial = boardClass_.Create();
            // The initial position, then the record count.
            Need(in, ImageSize(*initial) + 4);
            const int64_t imageSize = ReadImage(*initial, in);
            const int32_t count = in.ReadI32();
            // The smallest record: its image, the size, the path length, time and flag.
            const int64_t minRecord = imageSize + 4 + 4 + 4 + 1;
            if (count < 0)
                Damaged("record count out of range");
            Need(in, count * minRecord);
            std::vector<std::unique_ptr<TGameHistoryRec>> records;
            records.reserve(static_cast<size_t>(count));
            auto check = boardClass_.Create();
            for (int32_t i = 0; i < count; ++i) {
                auto record = std::make_unique<TGameHistoryRec>();
                record->LoadFromStream(in);
                if (record->Position.Size() != imageSize ||
                    ReadImage(*check, record->Position) != imageSize)
                    Damaged("position image of the wrong size");
                record->Position.SetPosition(0);
                records.push_back(std::move(record));
            }
            Need(in, 4 + 1);
            const int32_t current = in.ReadI32();
            if (current < 0 || current > count)
                Damaged("current move out of range");
            const bool finished = ReadFlag(in, "finished flag out of range");

            Clear();
            // Its change empties the history once more, harmlessly.
            initialBoard_->Assign(*initial);
            records_ = std::move(records);
            Reindex();
            current_ = current;
            finished_ = finished;
        },
        [this] { EndUpdate(); });
}

int TGameHistory::IndexOfMove(TPlayer player, int moveNo) const {
    // Turns are numbered across both players from 1: move 3 is turn 5 for the side that starts and
    // turn 6 for the other.
    const int target = player == initialBoard_->Turn() ? 2 * moveNo - 1 : 2 * moveNo;
    if (target < 1)
        return -1;
    // The first record of turn target: the first after target - 1 ended turns.
    const int i = FirstRecordAfterTurns(target - 1);
    return i < Count() && endedBefore_[static_cast<size_t>(i)] == target - 1 ? i : -1;
}

int TGameHistory::MoveNumberAt(TPlayer player, int index) const {
    // Index Count is valid here because the table has one entry more than there are records. After
    // 3 ended turns the starting side is at move 3, the other at move 2.
    const int ended = endedBefore_[static_cast<size_t>(std::clamp(index, 0, Count()))];
    // The player's own turns are the odd ones when it moves first, else the even ones; every
    // own turn ended counts one move.
    const bool first = player == initialBoard_->Turn();
    return 1 + (first ? (ended + 1) / 2 : ended / 2);
}

uint32_t TGameHistory::PlayerTime(TPlayer player, int maxMove) const {
    if (maxMove < 1)
        return 0;
    const bool first = player == initialBoard_->Turn();
    // The player's move maxMove is turn 2 maxMove - 1 (first mover) or 2 maxMove; the sum
    // ends before the records of the turns after it.
    const int lastTurn = first ? 2 * maxMove - 1 : 2 * maxMove;
    // For the starting side and maxMove 2, lastTurn is 3, and the odd sum up to there holds turns
    // 1 and 3. A shorter game gives stop = Count, the whole sum.
    const auto stop = static_cast<size_t>(FirstRecordAfterTurns(lastTurn));
    return first ? oddTurnTime_[stop] : evenTurnTime_[stop];
}
