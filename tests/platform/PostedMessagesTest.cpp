// test-kind: gui threaded
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <QTimer>

#include "platform/core/Exceptions.h"
#include "platform/gui/Application.h"
#include "platform/gui/ExceptionGuard.h"
#include "platform/gui/PostedMessages.h"
#include "tests/support/GuiTesting.h"

namespace {
// A window that keeps its handle and records what reaches it.
// With chainEnd set, each message below it posts the next one, as a chain of handlers does.
class Window : public QObject {
public:
    TWindowHandle handle = AllocateWindowHandle(this);
    std::vector<TWindowMessage> received;
    int stale = 0;
    uint32_t chainEnd = 0;

    // Three outcomes: a message for the present handle is recorded, one for an earlier handle is
    // only counted, and any other event goes to QObject. The first two return true so that the
    // event counts as handled.
    bool event(QEvent* event) override {
        bool wasStale = false;
        if (TWindowMessage* message = PostedMessageOf(event, handle, &wasStale)) {
            received.push_back(*message);
            // With chainEnd left at 0 this never holds, so a plain window posts nothing itself.
            if (message->Msg < chainEnd)
                PostWindowMessage(handle, TWindowMessage{message->Msg + 1, 0, 0});
            return true;
        }
        if (wasStale) {
            ++stale;
            return true;
        }
        return QObject::event(event);
    }
    // Messages already queued under the old handle stay in the queue and turn stale, since the
    // object lives on under a new handle.
    void Recreate() {
        ReleaseWindowHandle(handle);
        handle = AllocateWindowHandle(this);
    }
};

class PostedMessagesTest : public ::testing::Test {};
} // namespace

TEST_F(PostedMessagesTest, WorkerPostsArriveInOrderOnTheGuiThread) {
    Window window;
    const TWindowHandle handle = window.handle;
    // The worker gets the handle by value and never touches the window object, which belongs to
    // the GUI thread.
    std::thread worker([handle] {
        for (int i = 0; i < 100; ++i)
            PostWindowMessage(handle, TWindowMessage{1024 + 1, i, -i});
    });
    PostWindowMessage(handle,
                      TWindowMessage{1024 + 2, 7, 8}); // the GUI thread's posts share the queue
    worker.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.received.size() == 101; }));
    ASSERT_EQ(window.received.size(), 101u);
    // The GUI thread's message may fall anywhere among the worker's hundred, so it is skipped and
    // only the worker's own order is checked.
    int next = 0;
    for (const TWindowMessage& message : window.received) {
        if (message.Msg == 1024 + 2) {
            EXPECT_EQ(message.WParam, 7);
            continue;
        }
        EXPECT_EQ(message.WParam, next);
        EXPECT_EQ(message.LParam, -next);
        ++next;
    }
}

TEST_F(PostedMessagesTest, GoneAndEarlierWindowsReachNobody) {
    Window window;
    const TWindowHandle first = window.handle;
    // Accepted, because the handle is still valid here; validity is looked at again on delivery.
    EXPECT_TRUE(PostWindowMessage(first, TWindowMessage{1024, 1, 0}));
    window.Recreate();
    EXPECT_NE(window.handle, first);
    EXPECT_FALSE(IsWindowHandle(first));
    EXPECT_FALSE(PostWindowMessage(first, TWindowMessage{1024, 2, 0}));
    EXPECT_FALSE(PostWindowMessage(0, TWindowMessage{1024, 3, 0}));
    EXPECT_TRUE(PostWindowMessage(window.handle, TWindowMessage{1024, 4, 0}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.received.empty(); }));
    // One more round, so that a message wrongly let through would be in the list before it is
    // counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].WParam, 4);
    EXPECT_EQ(window.stale, 1); // queued for the earlier window, dropped on delivery
    ReleaseWindowHandle(window.handle);
}

TEST_F(PostedMessagesTest, QueuedMessagesAreCountedUntilDeliveredOrDropped) {
    // The count covers all windows, so the test compares with the value at its start instead of
    // with zero.
    const int before = QueuedWindowMessages();
    {
        Window gone;
        PostWindowMessage(gone.handle, TWindowMessage{1024, 1, 0});
        PostWindowMessage(gone.handle, TWindowMessage{1024, 2, 0});
        EXPECT_EQ(QueuedWindowMessages(), before + 2);
        // Releasing the handle does not empty the queue; the messages go when the object is
        // destroyed.
        ReleaseWindowHandle(gone.handle);
    } // its queued messages go with it, undelivered
    EXPECT_EQ(QueuedWindowMessages(), before);

    Window window;
    PostWindowMessage(window.handle, TWindowMessage{1024, 3, 0});
    window.Recreate();
    PostWindowMessage(window.handle, TWindowMessage{1024, 4, 0});
    EXPECT_EQ(QueuedWindowMessages(), before + 2);
    // Delivers just this window's posted messages, at once and without running the loop, so the
    // counts below are exact.
    QCoreApplication::sendPostedEvents(&window, TWindowMessageEvent::EventType());
    EXPECT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.stale, 1);
    EXPECT_EQ(QueuedWindowMessages(), before); // the stale one counts as taken too
    ReleaseWindowHandle(window.handle);
}

TEST_F(PostedMessagesTest, TestDeliveryFollowsAChainOfPostsToItsEnd) {
    // A timer that fires for ever (a clock, an animation) posts no window message and must
    // not hold the delivery up.
    QTimer clock;
    int ticks = 0;
    QObject::connect(&clock, &QTimer::timeout, [&ticks] { ++ticks; });
    clock.start(0);
    for (const uint32_t links : {1u, 5u, 9u, 40u}) {
        SCOPED_TRACE(links);
        Window window;
        // The first message is 1025 and each posts the next up to chainEnd, so the window receives
        // as many as links says: for 5 they are 1025 to 1029. A delivery that made a fixed number
        // of rounds could pass the short chains and fail at 40.
        window.chainEnd = 1024 + links;
        PostWindowMessage(window.handle, TWindowMessage{1024 + 1, 0, 0});
        DeliverPostedMessages();
        ASSERT_EQ(window.received.size(), links);
        EXPECT_EQ(window.received.back().Msg, 1024 + links);
        EXPECT_EQ(QueuedWindowMessages(), 0);
        ReleaseWindowHandle(window.handle);
    }
    // The clock really ran during the deliveries, so the test did cover a timer that never rests.
    EXPECT_GT(ticks, 0);
}

TEST_F(PostedMessagesTest, GuardShowsErrorsAndSwallowsTheSilentAbort) {
    std::vector<std::string> shown;
    Application().SetMessageSink(
        [&](const QString&, const QString& message) { shown.push_back(message.toStdString()); });
    EXPECT_TRUE(RunGuarded([] {}));
    EXPECT_FALSE(RunGuarded([] { throw EReadError("Stream read error"); }));
    EXPECT_FALSE(RunGuarded([] { throw EAbort(); }));
    // Something that is no exception class at all is still caught and shown under a general text.
    EXPECT_FALSE(RunGuarded([] { throw 42; }));
    EXPECT_EQ(shown, (std::vector<std::string>{"Stream read error", "Unknown error"}));
    // The sink refers to a local list, so it has to go before the test returns.
    Application().SetMessageSink(nullptr);
}
