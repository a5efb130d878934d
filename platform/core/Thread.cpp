#include "platform/core/Thread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// The nice value of the priorities below normal. SCHED_IDLE is never used: with every core
// busy it leaves a thread waiting for seconds, and the GUI thread waits for the search
// thread to see a cancel.
constexpr int LowPriorityNice = 19;

void ApplyPriority(pthread_t thread, pid_t threadId, TThreadPriority priority) {
    sched_param param{};
    int policy = SCHED_OTHER;
    if (priority == TThreadPriority::tpTimeCritical) {
        policy = SCHED_FIFO;
        param.sched_priority = sched_get_priority_max(SCHED_FIFO);
    }
    // Refused without privileges for real-time policies; the thread then keeps its priority.
    (void)pthread_setschedparam(thread, policy, &param);
    const bool low = priority == TThreadPriority::tpIdle || priority == TThreadPriority::tpLowest ||
                     priority == TThreadPriority::tpLower;
    // On Linux a nice value belongs to one thread. Back to 0 is refused without privileges.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(threadId), low ? LowPriorityNice : 0);
}
} // namespace

TThread::~TThread() {
    // The derived destructor has already ended the body; joining here only tidies up.
    if (thread_.joinable())
        thread_.join();
}

void TThread::Start() {
    thread_ = std::thread([this] {
        {
            std::lock_guard lock(priorityLock_);
            threadId_ = gettid();
            ::ApplyPriority(pthread_self(), threadId_, priority_);
        }
        Execute();
        // The id may be given to another thread once this one has ended.
        std::lock_guard lock(priorityLock_);
        threadId_ = 0;
    });
}

void TThread::WaitFor() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void TThread::SetPriority(TThreadPriority priority) {
    // Under the lock that the starting thread takes, so the last priority set is the one kept.
    std::lock_guard lock(priorityLock_);
    priority_ = priority;
    if (threadId_ != 0)
        ::ApplyPriority(thread_.native_handle(), threadId_, priority);
}
