#pragma once
// The background thread that searches the computer's moves on a private copy of the
// position and reports the start and the result as two posted messages.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "framework/GameBoard.h"
#include "framework/MessageSink.h"
#include "platform/core/Event.h"
#include "platform/core/Thread.h"

class TGameSolver : public TThread {
public:
    // sink may be null: then nothing is ever posted. The thread starts at once.
    explicit TGameSolver(TMessageSink* sink);
    // Ends a running search at its next node and waits for the thread.
    ~TGameSolver() override;

    // Starts a search of a copy of board; False, with nothing changed, while busy.
    bool Solve(TGameBoard& board);
    // The identity of the job the last successful Solve started; its GBM_THINKBEGIN and
    // GBM_THINKEND carry it in TWindowMessage::Job. Never 0.
    uint32_t Job() const { return job_.load(std::memory_order_relaxed); }
    bool Busy() const { return !idleEvent_.IsSet(); }
    bool WaitForIdle();
    void Shutdown();
    // Stored under the lock that the posts hold, so nothing reaches a window given up.
    void SetNotifyWindow(TWindowHandle window);
    TWindowHandle NotifyWindow() const;
    // For a caller that waits its own way (for example while pumping GUI messages).
    TEvent& IdleEvent() { return idleEvent_; }

    // Written directly by the board control.
    std::atomic<uint8_t> Depth{8};
    std::atomic<uint32_t> MaxMemory{1048576};
    TAbortFlag AbortFlag{AbortNone};

protected:
    void Execute() override;

private:
    void Post(uint32_t msg, intptr_t wParam, intptr_t lParam, uint32_t job);

    TMessageSink* const sink_;
    mutable std::mutex notifyLock_;
    TWindowHandle notifyWindow_ = 0;
    TEvent idleEvent_{true, true};
    TEvent goEvent_{false, false};
    // Handed from the GUI thread to the search thread through the events.
    std::unique_ptr<TGameBoard> searchBoard_;
    std::atomic<uint32_t> job_{0};
    uint32_t searchJob_ = 0;
};
