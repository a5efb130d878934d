#pragma once
// The hand-shake the search and animation threads share: a parked thread woken for one job
// at a time, an idle event that the GUI thread can test or wait on, and posts to the
// board control's window that happen under the lock that guards the window.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "framework/MessageSink.h"
#include "platform/core/Event.h"
#include "platform/core/Thread.h"

class TWorkerThread : public TThread {
public:
    ~TWorkerThread() override;

    bool Busy() const { return !idleEvent_.IsSet(); }
    // Blocks without limit until no job is requested or running.
    bool WaitForIdle() { return idleEvent_.WaitFor(INFINITE) == WAIT_OBJECT_0; }
    // For a caller that waits its own way (for example while pumping GUI messages).
    TEvent& IdleEvent() { return idleEvent_; }
    // The identity of the job last handed over; its messages carry it in
    // TWindowMessage::Job. Never 0.
    uint32_t Job() const { return job_.load(std::memory_order_relaxed); }

    // Stored under the lock that the posts hold, so nothing reaches a window given up.
    void SetNotifyWindow(TWindowHandle window);

    // Makes the thread end as soon as possible: a running job is told to stop.
    void Shutdown();

protected:
    // sink may be null: then nothing is ever posted. Derived constructors call Start.
    explicit TWorkerThread(TMessageSink* sink) : sink_(sink) {}

    // GUI thread, while idle, once the job's data is in place: wakes the thread for it.
    void HandOver();
    // Unless terminated, and while a window is set, posts msg for the running job.
    void Post(uint32_t msg, intptr_t wParam, intptr_t lParam);

    // Tells a running job to stop (the thread is already marked terminated).
    virtual void Abandon() = 0;
    // Whether the wake-up brought a job to run.
    virtual bool HasJob() const { return true; }
    // Runs one job on the thread; whatever it raises is dropped.
    virtual void RunJob() = 0;
    // After every job, also one that failed.
    virtual void EndJob() {}

private:
    void Execute() final;

    TMessageSink* const sink_;
    std::mutex notifyLock_;
    TWindowHandle notifyWindow_ = 0;
    TEvent idleEvent_{true, true};
    TEvent goEvent_{false, false};
    std::atomic<uint32_t> job_{0};
    // Handed to the thread through the events.
    uint32_t runningJob_ = 0;
};
