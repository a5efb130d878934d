/*
 * Guards the flag and the observer list with one mutex and lets waiting threads sleep on a
 * condition variable. SetEvent raises the flag, wakes sleepers and then runs the observers in the
 * order they were added. WaitFor returns once the flag is up, at once if it already was.
 */
#include "platform/core/Event.h"

#include <chrono>

TEvent::TEvent(bool manualReset, bool initialState)
    : manualReset_(manualReset), signalled_(initialState) {}

void TEvent::SetEvent() {
    std::lock_guard lock(mutex_);
    signalled_ = true;
    if (manualReset_)
        condition_.notify_all();
    else
        condition_.notify_one();
    // Under the lock, so that once RemoveSignalObserver has returned no call is running.
    for (auto [observer, context] : observers_)
        observer(context);
}

void TEvent::ResetEvent() {
    std::lock_guard lock(mutex_);
    signalled_ = false;
}

uint32_t TEvent::WaitFor(uint32_t timeoutMs) {
    std::unique_lock lock(mutex_);
    auto ready = [this] { return signalled_; };
    if (timeoutMs == INFINITE)
        condition_.wait(lock, ready);
    else if (!condition_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
        return WAIT_TIMEOUT;
    // Still under the lock, so one signal releases a single waiter; others find the flag down and
    // sleep on.
    if (!manualReset_)
        signalled_ = false;
    return WAIT_OBJECT_0;
}

bool TEvent::IsSet() const {
    std::lock_guard lock(mutex_);
    return signalled_;
}

void TEvent::AddSignalObserver(TSignalObserver observer, void* context) {
    std::lock_guard lock(mutex_);
    observers_.emplace_back(observer, context);
}

void TEvent::RemoveSignalObserver(TSignalObserver observer, void* context) {
    std::lock_guard lock(mutex_);
    std::erase(observers_, std::pair{observer, context});
}
