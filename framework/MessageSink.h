#pragma once
// How the worker threads reach the board control without knowing Qt: a post hands one
// message to the GUI thread's queue without waiting.
#include "platform/core/WindowMessage.h"

class TMessageSink {
public:
    virtual ~TMessageSink() = default;
    // Called from any thread; must not block on the GUI thread. A post to a window that is
    // gone reaches nobody.
    virtual void PostMessage(TWindowHandle window, const TWindowMessage& message) = 0;
};
