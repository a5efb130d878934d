#include "framework/GameSolver.h"

#include <thread>

#include "framework/BoardMessages.h"

TGameSolver::TGameSolver(TMessageSink* sink) : sink_(sink) { Start(); }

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
    searchBoard_ = std::move(copy);
    uint32_t job = job_.load(std::memory_order_relaxed) + 1;
    if (job == 0)
        job = 1;
    job_.store(job, std::memory_order_relaxed);
    searchJob_ = job;
    idleEvent_.ResetEvent();
    goEvent_.SetEvent();
    std::this_thread::yield();
    return true;
}

bool TGameSolver::WaitForIdle() { return idleEvent_.WaitFor(INFINITE) == WAIT_OBJECT_0; }

void TGameSolver::Shutdown() {
    // Terminated first: a search that ends on the abort must already see it and post nothing.
    Terminate();
    AbortFlag.store(AbortCancel, std::memory_order_relaxed);
    SetPriority(TThreadPriority::tpTimeCritical);
    goEvent_.SetEvent();
}

void TGameSolver::SetNotifyWindow(TWindowHandle window) {
    std::lock_guard lock(notifyLock_);
    notifyWindow_ = window;
}

TWindowHandle TGameSolver::NotifyWindow() const {
    std::lock_guard lock(notifyLock_);
    return notifyWindow_;
}

void TGameSolver::Post(uint32_t msg, intptr_t wParam, intptr_t lParam, uint32_t job) {
    std::lock_guard lock(notifyLock_);
    if (!Terminated() && notifyWindow_ != 0 && sink_)
        sink_->PostMessage(notifyWindow_, TWindowMessage{msg, wParam, lParam, job});
}

void TGameSolver::Execute() {
    while (!Terminated()) {
        goEvent_.WaitFor(INFINITE);
        if (!Terminated() && searchBoard_) {
            const uint32_t job = searchJob_;
            try {
                Post(GBM_THINKBEGIN, 0, 0, job);
                if (!Terminated()) {
                    int result;
                    try {
                        result = searchBoard_->FindBestMove(Depth.load(std::memory_order_relaxed),
                                                            MaxMemory.load(std::memory_order_relaxed),
                                                            &AbortFlag);
                    } catch (...) {
                        // Every failure of the search, the silent abort of a cancel included.
                        result = ComputerMoveFailed;
                    }
                    Post(GBM_THINKEND, result, AbortFlag.load(std::memory_order_relaxed), job);
                }
            } catch (...) {
                // A failing post must not end the thread; the board is freed below.
            }
            searchBoard_.reset();
        }
        idleEvent_.SetEvent();
    }
}
