#pragma once
// A FIFO in a test's folder, watched from another thread: whoever opens it to read (and
// would wait there for a writer) is let go at once, so that a test of code that must never
// wait on it ends either way, and tells whether anybody opened it.
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TFifoWatch {
public:
    explicit TFifoWatch(std::string path) : path_(std::move(path)) {
        if (mkfifo(path_.c_str(), 0644) != 0)
            throw std::runtime_error("mkfifo " + path_);
        watcher_ = std::thread([this] {
            while (!stop_) {
                // Succeeds only while a reader has the FIFO open; closing gives it the end.
                const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    ++readers_;
                    close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~TFifoWatch() {
        stop_ = true;
        watcher_.join();
    }
    TFifoWatch(const TFifoWatch&) = delete;
    TFifoWatch& operator=(const TFifoWatch&) = delete;

    const std::string& Path() const { return path_; }
    // How often a reader was found with the FIFO open.
    int Readers() const { return readers_; }
    // Still a FIFO (nobody replaced it with a file).
    bool IsFifo() const {
        struct stat status {};
        return lstat(path_.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
    }

private:
    std::string path_;
    std::atomic<bool> stop_{false};
    std::atomic<int> readers_{0};
    std::thread watcher_;
};
