#pragma once
// The background thread that searches the computer's moves on a private copy of the
// position and reports the start and the result as two posted messages.
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>

#include "framework/GameBoard.h"
#include "framework/WorkerThread.h"

class TGameSolver : public TWorkerThread {
public:
    // sink may be null: then nothing is ever posted. The thread starts at once.
    explicit TGameSolver(TMessageSink* sink);
    // Ends a running search at its next node and waits for the thread.
    ~TGameSolver() override;

    // Starts a search of a copy of board; False, with nothing changed, while busy.
    // GBM_THINKBEGIN and GBM_THINKEND carry the new Job().
    bool Solve(TGameBoard& board);
    // Starts a search of a copy of board to depth that posts nothing: the player's move
    // suggestion, which waits in the thread for TakeSuggestion. False, with nothing changed,
    // while busy.
    bool Suggest(TGameBoard& board, int depth);
    // Once idle after Suggest: the move index, or -1 when there was none or the abort byte
    // stopped the search; a search that failed of itself raises its error here.
    int TakeSuggestion();

    // Written directly by the board control.
    std::atomic<uint8_t> Depth{8};
    std::atomic<uint32_t> MaxMemory{1048576};
    TAbortFlag AbortFlag{AbortNone};

protected:
    void Abandon() override { AbortFlag.store(AbortCancel, std::memory_order_relaxed); }
    bool HasJob() const override { return searchBoard_ != nullptr; }
    void RunJob() override;
    void EndJob() override { searchBoard_.reset(); }

private:
    bool HandOverCopy(TGameBoard& board, bool suggestion, int depth);
    void RunSuggestion();

    // Created by the GUI thread only while idle, freed only by the search thread.
    std::unique_ptr<TGameBoard> searchBoard_;
    // Handed over with the copy: which search it is for.
    bool suggestionJob_ = false;
    int suggestionDepth_ = 0;
    // Handed back through the idle event.
    int suggestion_ = -1;
    std::exception_ptr suggestionError_;
};
