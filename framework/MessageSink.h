#pragma once
// How the worker threads reach the board control without knowing Qt: a window is a small id
// that the control registers while its window exists (0 = none), and a post hands one message
// to the GUI thread's queue without waiting.
#include <cstdint>

using TWindowHandle = uint32_t;

struct TWindowMessage {
    uint32_t Msg = 0;
    intptr_t WParam = 0;
    intptr_t LParam = 0;
    // The search or animation job that posted the message (0 for none). The control drops a
    // result whose job is no longer the one it waits for.
    uint32_t Job = 0;
};

class TMessageSink {
public:
    virtual ~TMessageSink() = default;
    // Called from any thread; must not block on the GUI thread. A post to a window that is
    // gone reaches nobody.
    virtual void PostMessage(TWindowHandle window, const TWindowMessage& message) = 0;
};
