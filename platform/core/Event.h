#pragma once
// A kernel-style event object: signalled or not, reset by hand (manual) or by the one
// wait it releases (automatic). Safe to use from any thread.
#include <condition_variable>
#include <cstdint>
#include <mutex>

constexpr uint32_t INFINITE = 0xFFFFFFFFu;
constexpr uint32_t WAIT_OBJECT_0 = 0;
constexpr uint32_t WAIT_TIMEOUT = 258;
constexpr uint32_t WAIT_FAILED = 0xFFFFFFFFu;

class TEvent {
public:
    TEvent(bool manualReset, bool initialState);
    TEvent(const TEvent&) = delete;
    TEvent& operator=(const TEvent&) = delete;

    void SetEvent();
    void ResetEvent();

    // WAIT_OBJECT_0 once signalled, WAIT_TIMEOUT after timeoutMs; INFINITE waits without limit.
    // An automatic-reset event is reset by the wait that it releases.
    uint32_t WaitFor(uint32_t timeoutMs = INFINITE);

    // True while signalled; does not reset an automatic event.
    bool IsSet() const;

    // Called (under the event's lock; it must not touch the event) each time the event becomes signalled; used by waits that
    // must wake another loop, such as a pumping wait on the GUI thread.
    void SetSignalObserver(void (*observer)(void* context), void* context);

private:
    mutable std::mutex mutex_;
    std::condition_variable condition_;
    const bool manualReset_;
    bool signalled_;
    void (*observer_)(void*) = nullptr;
    void* observerContext_ = nullptr;
};

// The critical section of the original platform: a plain mutex.
using TCriticalSection = std::mutex;
