/*
 * Runs one search at a time on a worker thread. HandOverCopy fills the job fields while that
 * thread is idle, then HandOver passes them across; RunJob either posts a begin and an end message
 * or keeps a suggestion for TakeSuggestion to collect.
 */
#include "framework/GameSolver.h"

#include <utility>

#include "framework/BoardMessages.h"

TGameSolver::TGameSolver(TMessageSink* sink) : TWorkerThread(sink) {
    Start();
}

TGameSolver::~TGameSolver() {
    // The thread has to end here, while the members and overrides it uses still exist.
    Shutdown();
    WaitFor();
}

bool TGameSolver::Solve(TGameBoard& board) {
    return HandOverCopy(board, false, 0);
}

bool TGameSolver::Suggest(TGameBoard& board, int depth) {
    return HandOverCopy(board, true, depth);
}

int TGameSolver::TakeSuggestion() {
    // The exchange clears the error before it is raised, so a second call returns -1.
    if (std::exception_ptr error = std::exchange(suggestionError_, nullptr))
        std::rethrow_exception(error);
    return std::exchange(suggestion_, -1);
}

bool TGameSolver::HandOverCopy(TGameBoard& board, bool suggestion, int depth) {
    if (Busy())
        return false;
    suggestionJob_ = suggestion;
    suggestionDepth_ = depth;
    suggestion_ = -1;
    suggestionError_ = nullptr;
    // A cancel left over from the previous job would otherwise stop this search too.
    AbortFlag.store(AbortNone, std::memory_order_relaxed);
    searchBoard_.reset();
    // If Create or Assign throws, searchBoard_ is still null and HasJob reports no job.
    auto copy = board.Create();
    copy->Assign(board);
    searchBoard_ = std::move(copy);
    HandOver();
    return true;
}

void TGameSolver::RunSuggestion() {
    try {
        const int index = searchBoard_->FindBestMove(
            suggestionDepth_, MaxMemory.load(std::memory_order_relaxed), &AbortFlag);
        if (AbortFlag.load(std::memory_order_relaxed) == AbortNone)
            suggestion_ = index;
    } catch (...) {
        // The abandon's silent abort is no failure of the search.
        if (AbortFlag.load(std::memory_order_relaxed) == AbortNone)
            suggestionError_ = std::current_exception();
    }
}

void TGameSolver::RunJob() {
    if (suggestionJob_) {
        RunSuggestion();
        return;
    }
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
    // The abort byte goes along because a cancel and a real failure both yield ComputerMoveFailed.
    Post(GBM_THINKEND, result, AbortFlag.load(std::memory_order_relaxed));
}
