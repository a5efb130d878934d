// test-kind: gui threaded
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <thread>

#include "platform/gui/Application.h"
#include "platform/gui/PumpingWait.h"

namespace {

// Counts the key presses that reach it, so a test can tell a delivered key from a dropped one.
class KeyCounter : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

void PostKey(QWidget* target) {
    // The event queue takes ownership of the posted event, so nothing here deletes it. The key is
    // delivered only once something pumps events, which in these tests is the wait itself.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
}
} // namespace

class PumpingWaitTest : public ::testing::Test {};

TEST_F(PumpingWaitTest, SignalFromAnotherThreadEndsTheWaitWhileEventsFlow) {
    TEvent event(true, false);
    bool timerRan = false;
    QTimer::singleShot(5, [&] { timerRan = true; });
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        event.SetEvent();
    });
    // The timer can fire only if this wait dispatches events during the 50 ms before the other
    // thread sets the event.
    EXPECT_EQ(WaitPumpingMessages(event, INFINITE, false), WAIT_OBJECT_0);
    setter.join();
    EXPECT_TRUE(timerRan);
}

TEST_F(PumpingWaitTest, TimeoutAndAlreadySignalled) {
    TEvent event(false, false);
    EXPECT_EQ(WaitPumpingMessages(event, 20, false), WAIT_TIMEOUT);
    event.SetEvent();
    EXPECT_EQ(WaitPumpingMessages(event, 20, false), WAIT_OBJECT_0);
    EXPECT_FALSE(event.IsSet()); // an automatic event is reset by the wait it released
}

TEST_F(PumpingWaitTest, InputIsDroppedOnlyWhenAsked) {
    KeyCounter widget;
    TEvent event(true, false);
    PostKey(&widget);
    EXPECT_EQ(WaitPumpingMessages(event, 30, true), WAIT_TIMEOUT);
    EXPECT_EQ(widget.keys, 0);
    // Only this second key may be counted. A total of 2 would mean that the first wait had merely
    // held its key back.
    PostKey(&widget);
    EXPECT_EQ(WaitPumpingMessages(event, 30, false), WAIT_TIMEOUT);
    EXPECT_EQ(widget.keys, 1);
}

TEST_F(PumpingWaitTest, QuitEndsTheWaitAndTheMainLoop) {
    TEvent event(true, false);
    uint32_t result = 0;
    // The wait runs inside a handler of the main loop, and the quit arrives 10 ms into it. The
    // quit has to end both: the wait returns WAIT_FAILED and exec() returns.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(10, [] { QCoreApplication::quit(); });
        result = WaitPumpingMessages(event, 5000, false);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool mainLoopEnded = false;
    // If the wait swallowed the quit, exec() would run on until this exit code of 7 told the two
    // endings apart.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    watchdog.start(3000);
    int rc = QCoreApplication::exec();
    mainLoopEnded = rc != 7;
    EXPECT_EQ(result, WAIT_FAILED);
    EXPECT_TRUE(mainLoopEnded);
}

TEST_F(PumpingWaitTest, NestedWaitOnTheSameEventLeavesTheOuterWaitAwake) {
    TEvent event(true, false);
    uint32_t inner = 0;
    std::thread setter;
    QTimer::singleShot(5, [&] {
        // Runs from within the outer wait's pumping and times out after 20 ms. The event is set
        // only afterwards, so the outer wait must still notice it after the inner one has come and
        // gone.
        inner = WaitPumpingMessages(event, 20, false);
        setter = std::thread([&] { event.SetEvent(); });
    });
    EXPECT_EQ(WaitPumpingMessages(event, 5000, false), WAIT_OBJECT_0);
    setter.join();
    EXPECT_EQ(inner, WAIT_TIMEOUT);
}
