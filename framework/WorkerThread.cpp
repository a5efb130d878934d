#include "framework/WorkerThread.h"

#include <thread>

TWorkerThread::~TWorkerThread() {
    // Derived classes shut down in their own destructors (Abandon is theirs); this only
    // makes sure no thread outlives the object.
    Terminate();
    goEvent_.SetEvent();
    WaitFor();
}

void TWorkerThread::SetNotifyWindow(TWindowHandle window) {
    std::lock_guard lock(notifyLock_);
    notifyWindow_ = window;
}

void TWorkerThread::Shutdown() {
    // Terminated first: a job that ends on the abandon must already see it and post nothing.
    Terminate();
    Abandon();
    SetPriority(TThreadPriority::tpTimeCritical);
    goEvent_.SetEvent();
}

void TWorkerThread::HandOver() {
    uint32_t job = job_.load(std::memory_order_relaxed) + 1;
    if (job == 0)
        job = 1;
    job_.store(job, std::memory_order_relaxed);
    runningJob_ = job;
    idleEvent_.ResetEvent();
    goEvent_.SetEvent();
    // Let the thread start at once.
    std::this_thread::yield();
}

void TWorkerThread::Post(uint32_t msg, intptr_t wParam, intptr_t lParam) {
    std::lock_guard lock(notifyLock_);
    if (!Terminated() && notifyWindow_ != 0 && sink_)
        sink_->PostMessage(notifyWindow_, TWindowMessage{msg, wParam, lParam, runningJob_});
}

void TWorkerThread::Execute() {
    while (!Terminated()) {
        goEvent_.WaitFor(INFINITE);
        if (!Terminated() && HasJob()) {
            try {
                RunJob();
            } catch (...) {
                // A failing job (or post) must not end the thread.
            }
            EndJob();
        }
        idleEvent_.SetEvent();
    }
}
