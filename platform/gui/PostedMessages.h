#pragma once
// Window handles and posted messages on top of Qt's event queue. A window takes a fresh
// handle each time it comes to exist and gives it back when it goes; handles are never
// reused, so the handle a message was posted to is also its generation: a message queued
// for an earlier life of the window is recognised and dropped on delivery.
#include <QEvent>

#include "platform/core/WindowMessage.h"

class QObject;

class TWindowMessageEvent : public QEvent {
public:
    TWindowMessageEvent(TWindowHandle window, const TWindowMessage& message);
    ~TWindowMessageEvent() override;
    static QEvent::Type EventType();
    // Counts it out of the queued messages once it is delivered (or dropped).
    void Taken();

    TWindowHandle Window;
    TWindowMessage Message;

private:
    bool queued_ = true;
};

// Registers target as a window (GUI thread). Posts to the handle reach target's event() as
// TWindowMessageEvent, in the order posted.
TWindowHandle AllocateWindowHandle(QObject* target);
// From now on posts to window reach nobody (GUI thread).
void ReleaseWindowHandle(TWindowHandle window);
bool IsWindowHandle(TWindowHandle window);

// Queues message for the window's thread; False when the window does not exist. Any thread.
bool PostWindowMessage(TWindowHandle window, const TWindowMessage& message);

// How many posted messages wait for delivery, in every thread; tests deliver until none does.
int QueuedWindowMessages();

// For a window's event(): nullptr when event is not a posted message; otherwise the message,
// or nullptr with *stale set when it was posted to another handle than current.
TWindowMessage* PostedMessageOf(QEvent* event, TWindowHandle current, bool* stale);
