/*
 * Plays a game whose position is a number, the side to move and a failure flag. A move turns Value
 * into Value * 3 + index + 1: from 0 the moves lead to 1, 2 and 3, and from 1 to 4, 5 and 6.
 * CopyAndPlay computes this from a source board for a search, and MakeMove does it in place and
 * notifies.
 */
#include "SampleBoard.h"

#include <new>

#include "framework/PositionTable.h"
#include "platform/core/Stream.h"

void TSampleBoard::SetAsText(const std::string& value) {
    // std::stoi throws on text that is no number or does not fit, before Value changes.
    Value = value.empty() ? 0 : std::stoi(value);
    Changed();
}

int64_t TSampleBoard::GetHashKey() {
    // Going through uint32_t keeps a negative Value from being sign-extended, and the unsigned
    // product wraps without overflow.
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(Value)) *
                                0x9E3779B97F4A7C15ull) ^
           turn_;
}

int TSampleBoard::Evaluate() {
    if (FailEvaluate)
        throw std::bad_alloc();
    // The unsigned remainder is 0 to 6, so scores run from -3 to 3: Value 9 gives 2 - 3 = -1.
    return static_cast<int>(static_cast<uint32_t>(Value) % 7) - 3;
}

TPositionTable& TSampleBoard::GetPositionTable() {
    static TPositionTable table;
    return table;
}

void TSampleBoard::CopyAndPlay(TGameBoard& source, int index) {
    auto& from = static_cast<TSampleBoard&>(source);
    // Unsigned arithmetic lets Value wrap in long games, where signed overflow would be undefined.
    Value = static_cast<int32_t>(static_cast<uint32_t>(from.Value) * 3u +
                                 static_cast<uint32_t>(index) + 1u);
    FailEvaluate = from.FailEvaluate;
    turn_ = Opponent(from.turn_);
}

void TSampleBoard::SaveToStream(TStream& stream) {
    TGameBoard::SaveToStream(stream);
    stream.WriteI32(Value);
    stream.WriteU8(FailEvaluate ? 1 : 0);
}

void TSampleBoard::LoadFromStream(TStream& stream) {
    const uint8_t turn = stream.ReadU8();
    const int32_t value = stream.ReadI32();
    const uint8_t flags = stream.ReadU8();
    if (flags > 1)
        throw EReadError("Invalid sample position");
    turn_ = turn;
    Value = value;
    FailEvaluate = flags == 1;
    Changed();
}

void TSampleBoard::Describe(std::string& boardText, std::string& movesText) {
    boardText = GetAsText();
    movesText = "0 1 2";
}

void TSampleBoard::Reset() {
    Value = 0;
    FailEvaluate = false;
    turn_ = plFirst;
    Changed();
}

bool TSampleBoard::MakeMove(int index) {
    if (index < 0 || index >= GetMoveCount())
        return false;
    Value =
        static_cast<int32_t>(static_cast<uint32_t>(Value) * 3u + static_cast<uint32_t>(index) + 1u);
    NextTurn();
    Changed();
    return true;
}
