/*
 * Gives game positions their shared turn, change notices and copying. Changes end in Changed,
 * which calls OnChange at once or, between BeginUpdate and EndUpdate, remembers one notice for the
 * outermost EndUpdate. Turn notices are not held back.
 */
#include "framework/GameBoard.h"

#include <typeinfo>

#include "platform/core/Finally.h"
#include "platform/core/Stream.h"

void TGameBoard::Assign(const TPersistent& source) {
    auto* board = dynamic_cast<const TGameBoard*>(&source);
    if (!board) {
        TPersistent::Assign(source);
        return;
    }
    // The classes must match exactly, since the payload is read back by this class's own
    // LoadFromStream.
    if (typeid(*board) != typeid(*this))
        RaiseAssignError(source.ClassName(), ClassName());
    TMemoryStream image;
    // Saving does not change a position; the image is written through the same operation
    // the history and game files use.
    const_cast<TGameBoard*>(board)->SaveToStream(image);
    image.SetPosition(0);
    LoadFromStream(image);
}

void TGameBoard::Changed() {
    if (updateCount_ != 0) {
        changePending_ = true;
        return;
    }
    // Cleared before the handler runs, so a change it makes inside an update is remembered afresh.
    changePending_ = false;
    if (OnChange)
        OnChange(this);
}

void TGameBoard::TurnChanged() {
    if (OnTurnChange)
        OnTurnChange(this);
}

void TGameBoard::NextTurn() {
    SetTurn(Opponent(turn_));
    TurnChanged();
}

TPlayer TGameBoard::GetWinner() {
    return WinnerOf(GetGameState());
}
TPlayer TGameBoard::GetLoser() {
    return LoserOf(GetGameState());
}

TGameState TGameBoard::GetGameState() {
    if (GetMoveCount() != 0)
        return gsPlaying;
    // A player to move without a move has lost; with nobody to move the state stays playing. No
    // draw comes from here.
    return turn_ == plFirst ? gsSecondWon : turn_ == plSecond ? gsFirstWon : gsPlaying;
}

void TGameBoard::SaveToStream(TStream& stream) {
    stream.WriteU8(turn_);
}

void TGameBoard::LoadFromStream(TStream& stream) {
    uint8_t turn = stream.ReadU8();
    // A damaged image must not leave a player the rules do not know.
    if (turn > plSecond)
        throw EReadError("Invalid player to move in a position image");
    // Set directly, so that Changed runs even when the turn is the same.
    turn_ = turn;
    Changed();
}

void TGameBoard::EndUpdate() {
    --updateCount_;
    if (updateCount_ == 0 && changePending_)
        Changed();
}

void TGameBoard::Clear() {
    BeginUpdate();
    // Both changes give one notice, and the update is closed even if SetAsText throws.
    WithFinally(
        [&] {
            SetAsText("");
            SetTurn(plNobody);
        },
        [this] { EndUpdate(); });
}

void TGameBoard::SetTurn(TPlayer value) {
    if (value == turn_)
        return;
    turn_ = value;
    Changed();
}
