#pragma once
// A worker thread with a body, a terminated flag and a wait for its end. The thread starts
// only when Start is called, so a derived class can finish constructing first.
#include <atomic>
#include <mutex>
#include <sys/types.h>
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

    // Best effort: the priorities below normal lower the thread's nice value to the lowest
    // priority, which anybody may do; raising it again and real-time priorities need
    // privileges, and a refused change is ignored.
    void SetPriority(TThreadPriority priority);

protected:
    virtual void Execute() = 0;

private:
    std::thread thread_;
    std::atomic<bool> terminated_{false};
    std::mutex priorityLock_;
    TThreadPriority priority_ = TThreadPriority::tpNormal;
    pid_t threadId_ = 0; // the kernel's id of the running thread, 0 before it starts
};
