#pragma once
// A message sink that records every post and lets a test wait for a condition on them.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "framework/MessageSink.h"

class TRecordingSink : public TMessageSink {
public:
    struct TPost {
        TWindowHandle Window;
        TWindowMessage Message;
    };

    void PostMessage(TWindowHandle window, const TWindowMessage& message) override {
        {
            std::lock_guard lock(mutex_);
            posts_.push_back({window, message});
        }
        changed_.notify_all();
    }

    std::vector<TPost> Posts() const {
        std::lock_guard lock(mutex_);
        return posts_;
    }

    // True once done(posts) holds; false after the timeout.
    bool WaitUntil(const std::function<bool(const std::vector<TPost>&)>& done,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return done(posts_); });
    }

    // Waits until a message with this number has been posted count times.
    bool WaitFor(uint32_t msg, size_t count = 1) {
        return WaitUntil([&](const std::vector<TPost>& posts) {
            size_t seen = 0;
            for (const auto& post : posts)
                seen += post.Message.Msg == msg;
            return seen >= count;
        });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<TPost> posts_;
};
