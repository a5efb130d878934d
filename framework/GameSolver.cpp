/*
 * Searches a copy of the position on the worker thread, between a begin and an end message, with a
 * failed search reported as a result too. Solve prepares the job before HandOver.
 */
#include "framework/GameSolver.h"

#include "framework/BoardMessages.h"

TGameSolver::TGameSolver(TMessageSink* sink) : TWorkerThread(sink) {
    Start();
}

TGameSolver::~TGameSolver() {
    Shutdown();
    WaitFor();
}

bool TGameSolver::Solve(TGameBoard& board) {
    if (Busy())
        return false;
    AbortFlag.store(AbortNone, std::memory_order_relaxed);
    searchBoard_.reset();
    auto copy = board.Create();
    copy->Assign(board);
    // Stored only once filled, so an exception while copying leaves no job behind.
    searchBoard_ = std::move(copy);
    HandOver();
    return true;
}

void TGameSolver::RunJob() {
    Post(GBM_THINKBEGIN, 0, 0);
    if (Terminated())
        return;
    int result;
    try {
        result = searchBoard_->FindBestMove(Depth.load(std::memory_order_relaxed),
                                            MaxMemory.load(std::memory_order_relaxed), &AbortFlag);
    } catch (...) {
        // Every failure of the search, the silent abort of a cancel included.
        result = ComputerMoveFailed;
    }
    Post(GBM_THINKEND, result, AbortFlag.load(std::memory_order_relaxed));
}
