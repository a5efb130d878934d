#pragma once
// A kernel-style event object: signalled or not, reset by hand (manual) or by the one
// wait it releases (automatic). Safe to use from any thread.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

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

    // Observers are called (under the event's lock; they must not touch the event) each time
    // the event becomes signalled; waits that must wake another loop, such as a pumping wait on
    // the GUI thread, use them. Nested waits on one event each add their own.
    using TSignalObserver = void (*)(void* context);
    void AddSignalObserver(TSignalObserver observer, void* context);
    // Once this has returned, the observer is not running and will not be called again.
    void RemoveSignalObserver(TSignalObserver observer, void* context);

private:
    mutable std::mutex mutex_;
    std::condition_variable condition_;
    const bool manualReset_;
    bool signalled_;
    std::vector<std::pair<TSignalObserver, void*>> observers_;
};
