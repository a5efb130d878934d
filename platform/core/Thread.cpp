#include "platform/core/Thread.h"

#include <pthread.h>
#include <sched.h>

namespace {
void ApplyPriority(pthread_t thread, TThreadPriority priority) {
    sched_param param{};
    int policy = SCHED_OTHER;
    if (priority == TThreadPriority::tpIdle)
        policy = SCHED_IDLE;
    else if (priority == TThreadPriority::tpTimeCritical) {
        policy = SCHED_FIFO;
        param.sched_priority = sched_get_priority_max(SCHED_FIFO);
    }
    // Refused without privileges for real-time policies; the thread then keeps its priority.
    (void)pthread_setschedparam(thread, policy, &param);
}
} // namespace

TThread::~TThread() {
    // The derived destructor has already ended the body; joining here only tidies up.
    if (thread_.joinable())
        thread_.join();
}

void TThread::Start() {
    thread_ = std::thread([this] {
        ::ApplyPriority(pthread_self(), priority_.load());
        Execute();
    });
}

void TThread::WaitFor() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void TThread::SetPriority(TThreadPriority priority) {
    priority_.store(priority);
    if (thread_.joinable())
        ::ApplyPriority(thread_.native_handle(), priority);
}
