// The board control's suggestion for the player, and the early sizing of the searches' table.
#include <algorithm>

#include "framework/PositionTable.h"
#include "framework/control/ControlInternals.h"

// ---- The searches' table --------------------------------------------------------------------

void TGameBoardControl::ReserveTable() {
    // The table is not locked: only while the search thread runs no search, the computer's
    // or a suggestion.
    if (solver_->Busy())
        return;
    TPositionTable& table = board_->GetPositionTable();
    // Only for a computer that plays: two humans may never search, and a suggestion sizes
    // the table at its own search. A reserve made while the computer still played (the
    // program's default, before the stored settings) is given back.
    if (computerPlayer_ == 0)
        table.ReleaseReserve();
    else
        table.Reserve(board_->GetBranchingFactor(), solver_->Depth, solver_->MaxMemory);
}

// ---- Suggestion -----------------------------------------------------------------------------

int TGameBoardControl::SuggestMove(uint8_t depth) {
    if (suggesting_ || IsComputerTurn() || IsGameOver())
        return -1;
    const int d = (depth & 0x80) != 0 ? SearchDepth() : std::min<int>(depth, MaxSearchDepth);
    if (d == 0)
        return -1;
    // A search of the computer's that was since left behind may still be unwinding.
    if (solver_->Busy())
        StopThinking(true);
    suggesting_ = true;
    suggestionEnded_ = false;
    return WithFinally(
        [&] {
            if (!solver_->Suggest(*board_, d))
                return -1;
            // The window stays responsive meanwhile. Once the suggestion has ended, the thread
            // may already search for the computer.
            const uint32_t waited = WaitPumpingMessages(solver_->IdleEvent(), INFINITE, false);
            if (suggestionEnded_)
                return -1;
            if (waited != WAIT_OBJECT_0) {
                StopThinking(true); // the program is quitting
                return -1;
            }
            return solver_->TakeSuggestion();
        },
        [this] { suggesting_ = false; });
}

bool TGameBoardControl::EndSuggestion() {
    if (!suggesting_)
        return false;
    StopThinking(true);
    return true;
}
