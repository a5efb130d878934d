#pragma once
// A window message as the posting side and the window see it. A window is a small id that
// a window registers while it exists (0 = none).
#include <cstdint>

using TWindowHandle = uint32_t;

struct TWindowMessage {
    uint32_t Msg = 0;
    intptr_t WParam = 0;
    intptr_t LParam = 0;
    // The search or animation job that posted the message (0 for none). The board control
    // drops a result whose job is no longer the one it waits for.
    uint32_t Job = 0;
};
