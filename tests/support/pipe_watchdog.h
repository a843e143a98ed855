#pragma once
// A guard for tests on named pipes in place of files: code that waits in opening the pipe for
// reading (until something writes into it) would hang the test. After a delay, the watchdog
// opens the pipe's writing end, again and again until it is stopped, which lets such a reader go
// on (it then reads an empty file) and makes the test fail instead of hang.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

class PipeWatchdog {
public:
    explicit PipeWatchdog(std::string path,
                          std::chrono::milliseconds delay = std::chrono::seconds(10))
        : path_(std::move(path)), thread_([this, delay] { Run(delay); }) {}
    ~PipeWatchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

    // A reader was waiting on the pipe and had to be let go.
    bool Fired() const { return fired_; }

private:
    void Run(std::chrono::milliseconds delay) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, delay, [this] { return stop_; }))
            return;
        while (!stop_) {
            // Without a reader the open fails at once (ENXIO) and changes nothing.
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                fired_ = true;
                ::close(fd);
            }
            wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; });
        }
    }
    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};
