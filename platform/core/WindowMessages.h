#pragma once
// Posting messages to windows without knowing the GUI toolkit. A window handle is a small
// number that a window holds while it exists; posting to a handle that is gone (or to 0)
// reaches nobody. The GUI layer installs the one poster; worker threads post through it.
#include <atomic>
#include <cstdint>

using THandle = uint32_t;
constexpr THandle NoWindow = 0;

constexpr uint32_t WM_USER = 1024;

struct TMessage {
    uint32_t Msg = 0;
    intptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
};

class TMessagePoster {
public:
    virtual ~TMessagePoster() = default;
    // Queues the message for the window's thread; False when the window does not exist.
    // Safe to call from any thread.
    virtual bool Post(THandle window, uint32_t msg, intptr_t wParam, intptr_t lParam) = 0;
};

namespace detail {
inline std::atomic<TMessagePoster*> installedPoster{nullptr};
}

inline void SetMessagePoster(TMessagePoster* poster) {
    detail::installedPoster.store(poster, std::memory_order_release);
}

inline bool PostMessage(THandle window, uint32_t msg, intptr_t wParam, intptr_t lParam) {
    TMessagePoster* poster = detail::installedPoster.load(std::memory_order_acquire);
    return window != NoWindow && poster != nullptr && poster->Post(window, msg, wParam, lParam);
}
