#include "platform/gui/PostedMessages.h"

#include <mutex>
#include <unordered_map>

#include <QCoreApplication>
#include <QObject>

namespace {

class TQtMessagePoster : public TMessagePoster {
public:
    bool Post(THandle window, uint32_t msg, intptr_t wParam, intptr_t lParam) override {
        // The lock keeps a release (and the window's destruction after it) from overtaking
        // a post that has already found its target.
        std::lock_guard lock(mutex_);
        auto it = windows_.find(window);
        if (it == windows_.end())
            return false;
        QCoreApplication::postEvent(it->second, new TPostedMessageEvent(window, TMessage{msg, wParam, lParam, 0}));
        return true;
    }

    THandle Allocate(QObject* target) {
        std::lock_guard lock(mutex_);
        do
            ++last_;
        while (last_ == NoWindow || windows_.count(last_) != 0);
        windows_.emplace(last_, target);
        return last_;
    }

    void Release(THandle window) {
        std::lock_guard lock(mutex_);
        windows_.erase(window);
    }

    bool Exists(THandle window) {
        std::lock_guard lock(mutex_);
        return windows_.count(window) != 0;
    }

private:
    std::mutex mutex_;
    std::unordered_map<THandle, QObject*> windows_;
    THandle last_ = NoWindow;
};

TQtMessagePoster& Poster() {
    static TQtMessagePoster poster;
    return poster;
}

} // namespace

TPostedMessageEvent::TPostedMessageEvent(THandle window, const TMessage& message)
    : QEvent(EventType()), Window(window), Message(message) {}

QEvent::Type TPostedMessageEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

THandle AllocateWindowHandle(QObject* target) {
    SetMessagePoster(&Poster());
    return Poster().Allocate(target);
}

void ReleaseWindowHandle(THandle window) {
    if (window != NoWindow)
        Poster().Release(window);
}

bool IsWindowHandle(THandle window) { return window != NoWindow && Poster().Exists(window); }

TMessage* PostedMessageOf(QEvent* event, THandle current, bool* stale) {
    if (stale)
        *stale = false;
    if (event->type() != TPostedMessageEvent::EventType())
        return nullptr;
    auto* posted = static_cast<TPostedMessageEvent*>(event);
    if (posted->Window == NoWindow || posted->Window != current) {
        if (stale)
            *stale = true;
        return nullptr;
    }
    return &posted->Message;
}
