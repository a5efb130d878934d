#pragma once
// A worker thread with a body, a terminated flag and a wait for its end. The thread starts
// only when Start is called, so a derived class can finish constructing first.
#include <atomic>
#include <thread>

enum class TThreadPriority {
    tpIdle,
    tpLowest,
    tpLower,
    tpNormal,
    tpHigher,
    tpHighest,
    tpTimeCritical
};

class TThread {
public:
    TThread() = default;
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;
    // A derived class must end its thread (Terminate, wake it, WaitFor) in its own destructor.
    virtual ~TThread();

    void Start();
    void Terminate() { terminated_.store(true, std::memory_order_relaxed); }
    bool Terminated() const { return terminated_.load(std::memory_order_relaxed); }
    // Blocks until the body has returned. Safe to call more than once.
    void WaitFor();
    bool Running() const { return thread_.joinable(); }

    // Best effort: Linux grants idle priority to anybody and real-time priorities to nobody
    // unprivileged; a refused change is ignored.
    void SetPriority(TThreadPriority priority);

protected:
    virtual void Execute() = 0;

private:
    std::thread thread_;
    std::atomic<bool> terminated_{false};
    std::atomic<TThreadPriority> priority_{TThreadPriority::tpNormal};
};
