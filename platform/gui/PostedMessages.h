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
    static QEvent::Type EventType();

    TWindowHandle Window;
    TWindowMessage Message;
};

// Registers target as a window (GUI thread). Posts to the handle reach target's event() as
// TWindowMessageEvent, in the order posted.
TWindowHandle AllocateWindowHandle(QObject* target);
// From now on posts to window reach nobody (GUI thread).
void ReleaseWindowHandle(TWindowHandle window);
bool IsWindowHandle(TWindowHandle window);

// Queues message for the window's thread; False when the window does not exist. Any thread.
bool PostWindowMessage(TWindowHandle window, const TWindowMessage& message);

// For a window's event(): nullptr when event is not a posted message; otherwise the message,
// or nullptr with *stale set when it was posted to another handle than current.
TWindowMessage* PostedMessageOf(QEvent* event, TWindowHandle current, bool* stale);
