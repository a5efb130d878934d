#pragma once
// Window handles and posted messages on top of Qt's event queue. A window takes a fresh
// handle each time it comes to exist and gives it back when it goes; handles are never
// reused, so the handle a message was posted to is also its generation: a message queued
// for an earlier life of the window is recognised and dropped on delivery.
#include <QEvent>

#include "platform/core/WindowMessages.h"

class QObject;

class TPostedMessageEvent : public QEvent {
public:
    TPostedMessageEvent(THandle window, const TMessage& message);
    static QEvent::Type EventType();

    THandle Window;
    TMessage Message;
};

// Registers target as a window and installs the poster (GUI thread). Posts to the handle
// reach target's event() as TPostedMessageEvent, in the order posted.
THandle AllocateWindowHandle(QObject* target);
// From now on posts to window reach nobody (GUI thread).
void ReleaseWindowHandle(THandle window);
bool IsWindowHandle(THandle window);

// For a window's event(): nullptr when event is not a posted message; otherwise the message,
// or nullptr with *stale set when it was posted to another handle than current.
TMessage* PostedMessageOf(QEvent* event, THandle current, bool* stale);
