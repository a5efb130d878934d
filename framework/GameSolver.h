#pragma once
// The background thread that searches the computer's moves on a private copy of the
// position and reports the start and the result as two posted messages.
#include <atomic>
#include <cstdint>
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
    // Created by the GUI thread only while idle, freed only by the search thread.
    std::unique_ptr<TGameBoard> searchBoard_;
};
