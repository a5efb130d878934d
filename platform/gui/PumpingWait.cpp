/*
 * Holds its caller in a nested event loop until a signal, a timer or a quit request ends it. The
 * signal arrives through an observer that only queues a call to the loop, so the state on the
 * waiter's stack is changed by the waiting thread alone. Set-up and tear-down are ordered so that
 * no signal is lost and no queued call outlives that state.
 */
#include "platform/gui/PumpingWait.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

namespace {

class InputDropper : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }
};

struct WaitState {
    QEventLoop loop;
    bool signalled = false;
    bool timedOut = false;
};

void WakeLoop(void* context) {
    auto* state = static_cast<WaitState*>(context);
    QMetaObject::invokeMethod(
        &state->loop,
        [state] {
            state->signalled = true;
            state->loop.quit();
        },
        Qt::QueuedConnection);
}

} // namespace

uint32_t WaitPumpingMessages(TEvent& event, uint32_t timeoutMs, bool ignoreInput) {
    if (event.IsSet())
        return event.WaitFor(0);
    if (timeoutMs == 0)
        return WAIT_TIMEOUT;

    WaitState state;
    InputDropper dropper;
    if (ignoreInput)
        QCoreApplication::instance()->installEventFilter(&dropper);
    QTimer timer;
    if (timeoutMs != INFINITE) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &state.loop, [&state] {
            state.timedOut = true;
            state.loop.quit();
        });
        // QTimer takes an int, so 3000000000 ms is cut to 2147483647 ms instead of turning
        // negative.
        timer.start(static_cast<int>(std::min<uint32_t>(timeoutMs, 0x7FFFFFFF)));
    }
    // A signal that raced the observer's installation is caught by the check after it.
    event.AddSignalObserver(&WakeLoop, &state);
    if (event.IsSet())
        state.signalled = true;
    else
        state.loop.exec();
    // Has to precede the purge: a signal between the two would otherwise queue a call on a state
    // about to go.
    event.RemoveSignalObserver(&WakeLoop, &state);
    // Drop a wake-up that was queued but not yet delivered; it points at this frame.
    QCoreApplication::removePostedEvents(&state.loop);
    if (ignoreInput)
        QCoreApplication::instance()->removeEventFilter(&dropper);

    // A signal wins over a timeout that fired as well. WaitFor(0) then takes the event without
    // blocking, and its failure is reported as WAIT_FAILED.
    if (state.signalled || event.IsSet())
        return event.WaitFor(0) == WAIT_OBJECT_0 ? WAIT_OBJECT_0 : WAIT_FAILED;
    if (state.timedOut)
        return WAIT_TIMEOUT;
    return WAIT_FAILED; // the loop was ended by a quit request
}
