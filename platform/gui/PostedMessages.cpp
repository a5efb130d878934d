/*
 * Delivers messages to windows by handle through Qt's event queue. A registry behind a mutex maps
 * each handle to its target object; posting looks the target up and queues an event that carries
 * the handle and a copy of the message. The window's event() hands what it receives to
 * PostedMessageOf, which unwraps it or reports it stale. A counter beside the registry rises as an
 * event is made and falls once as it is taken or destroyed.
 */
#include "platform/gui/PostedMessages.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

#include <QCoreApplication>
#include <QObject>

namespace {

class TWindowRegistry {
public:
    bool Post(TWindowHandle window, const TWindowMessage& message) {
        // The lock keeps a release (and the window's destruction after it) from overtaking
        // a post that has already found its target.
        std::lock_guard lock(mutex_);
        auto it = windows_.find(window);
        if (it == windows_.end())
            return false;
        // Qt owns the event from here and deletes it after delivery.
        QCoreApplication::postEvent(it->second, new TWindowMessageEvent(window, message));
        return true;
    }

    TWindowHandle Allocate(QObject* target) {
        std::lock_guard lock(mutex_);
        // 0 stands for no window, so the counter passes over it, as over a handle still
        // registered.
        do
            ++last_;
        while (last_ == 0 || windows_.count(last_) != 0);
        windows_.emplace(last_, target);
        return last_;
    }

    void Release(TWindowHandle window) {
        std::lock_guard lock(mutex_);
        windows_.erase(window);
    }

    bool Exists(TWindowHandle window) {
        std::lock_guard lock(mutex_);
        return windows_.count(window) != 0;
    }

private:
    std::mutex mutex_;
    std::unordered_map<TWindowHandle, QObject*> windows_;
    TWindowHandle last_ = 0;
};

TWindowRegistry& Registry() {
    static TWindowRegistry poster;
    return poster;
}

std::atomic<int> queuedMessages{0};

} // namespace

TWindowMessageEvent::TWindowMessageEvent(TWindowHandle window, const TWindowMessage& message)
    : QEvent(EventType()), Window(window), Message(message) {
    queuedMessages.fetch_add(1, std::memory_order_relaxed);
}

// Qt deletes the messages of a receiver that goes, undelivered.
TWindowMessageEvent::~TWindowMessageEvent() {
    Taken();
}

// Runs twice for a delivered message, from PostedMessageOf and again from the destructor; queued_
// lets the count drop only the first time.
void TWindowMessageEvent::Taken() {
    if (queued_)
        queuedMessages.fetch_sub(1, std::memory_order_relaxed);
    queued_ = false;
}

int QueuedWindowMessages() {
    return queuedMessages.load(std::memory_order_relaxed);
}

QEvent::Type TWindowMessageEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TWindowHandle AllocateWindowHandle(QObject* target) {
    return Registry().Allocate(target);
}

void ReleaseWindowHandle(TWindowHandle window) {
    if (window != 0)
        Registry().Release(window);
}

bool IsWindowHandle(TWindowHandle window) {
    return window != 0 && Registry().Exists(window);
}

bool PostWindowMessage(TWindowHandle window, const TWindowMessage& message) {
    return window != 0 && Registry().Post(window, message);
}

TWindowMessage* PostedMessageOf(QEvent* event, TWindowHandle current, bool* stale) {
    if (stale)
        *stale = false;
    if (event->type() != TWindowMessageEvent::EventType())
        return nullptr;
    auto* posted = static_cast<TWindowMessageEvent*>(event);
    posted->Taken();
    // A message posted to handle 5 is stale once its target has been registered anew as 6.
    if (posted->Window == 0 || posted->Window != current) {
        if (stale)
            *stale = true;
        return nullptr;
    }
    // Points into the event, so it must not be kept after the event is deleted.
    return &posted->Message;
}
