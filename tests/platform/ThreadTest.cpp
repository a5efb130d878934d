// test-kind: threaded
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/core/Event.h"
#include "platform/core/Thread.h"

namespace {

// Reports the scheduling policy and nice value it runs with once asked to.
class TProbeThread : public TThread {
public:
    ~TProbeThread() override {
        ask.SetEvent();
        WaitFor();
    }
    TEvent ask{false, false};
    TEvent answered{true, false};
    int policy = -1;
    int nice = -100;

protected:
    void Execute() override {
        ask.WaitFor();
        policy = sched_getscheduler(0);
        nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        answered.SetEvent();
    }
};

} // namespace

// An idle thread on a machine whose cores are all busy waited for seconds before it could
// see a cancel; the low priorities only lower the thread's share.
TEST(ThreadTest, LowPrioritiesAreTheLowestNiceValueNeverTheIdlePolicy) {
    for (TThreadPriority priority :
         {TThreadPriority::tpIdle, TThreadPriority::tpLowest, TThreadPriority::tpLower}) {
        for (bool beforeStart : {true, false}) {
            TProbeThread thread;
            if (beforeStart)
                thread.SetPriority(priority);
            thread.Start();
            if (!beforeStart)
                thread.SetPriority(priority);
            thread.ask.SetEvent();
            ASSERT_EQ(thread.answered.WaitFor(), WAIT_OBJECT_0);
            EXPECT_EQ(thread.policy, SCHED_OTHER) << static_cast<int>(priority) << beforeStart;
            EXPECT_EQ(thread.nice, 19) << static_cast<int>(priority) << beforeStart;
        }
    }
}
