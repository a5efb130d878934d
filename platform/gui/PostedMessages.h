#pragma once
// Window handles and posted messages on top of Qt's event queue. A window takes a fresh
// handle each time it comes to exist and gives it back when it goes; handles are never
// reused, so the handle a message was posted to is also its generation: a message queued
// for an earlier life of the window is recognised and dropped on delivery.
#include <cstdint>

#include <QEvent>

class QObject;

using TWindowHandle = uint32_t;

struct TPostedMessage {
    uint32_t Msg = 0;
    intptr_t WParam = 0;
    intptr_t LParam = 0;
    // Who posted it, as the poster counts (0 for none).
    uint32_t Job = 0;
};

class TPostedMessageEvent : public QEvent {
public:
    TPostedMessageEvent(TWindowHandle window, const TPostedMessage& message);
    static QEvent::Type EventType();

    TWindowHandle Window;
    TPostedMessage Message;
};

// Registers target as a window (GUI thread). Posts to the handle reach target's event() as
// TPostedMessageEvent, in the order posted.
TWindowHandle AllocateWindowHandle(QObject* target);
// From now on posts to window reach nobody (GUI thread).
void ReleaseWindowHandle(TWindowHandle window);
bool IsWindowHandle(TWindowHandle window);

// Queues message for the window's thread; False when the window does not exist. Any thread.
bool PostWindowMessage(TWindowHandle window, const TPostedMessage& message);

// For a window's event(): nullptr when event is not a posted message; otherwise the message,
// or nullptr with *stale set when it was posted to another handle than current.
TPostedMessage* PostedMessageOf(QEvent* event, TWindowHandle current, bool* stale);
