/*
 * Runs background work on std::thread and returns handles whose destruction joins. A plain thread
 * runs its body once. A polling thread repeats a pass, pausing on a StopSignal it shares with its
 * handle, so joining the handle stops the loop and cuts a pause short. Each new thread first
 * lowers its own nice value when it is given a low priority.
 */
#include "hosts/device/native_threads.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace kelvaro::platform {

namespace {

constexpr int kNormalPriority = 3;
constexpr int kNiceStepsPerLevel = 4;
// Priority 5 on a thread at nice 0 gives 0 + 2 × 4 = 8; priority 8 would give 20 and is held at
// 19.
constexpr int kLowestNice = 19;

class NativeThread : public Thread {
public:
    explicit NativeThread(std::thread thread) : thread_(std::move(thread)) {}
    ~NativeThread() override { join(); }
    void join() override {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

// What a polling thread and its owner share: the request to stop, which also ends a pause.
struct StopSignal {
    std::mutex lock;
    std::condition_variable changed;
    bool stop = false;

    void raise() {
        {
            std::lock_guard hold(lock);
            stop = true;
        }
        // Notifying after the lock is released lets the woken thread take it at once.
        changed.notify_all();
    }
    // Pauses; true when the thread should go on.
    bool pause(uint32_t ms) {
        std::unique_lock hold(lock);
        // The predicate returns stop, so a stop raised before or during the wait gives false at
        // once, and a timeout with no stop gives true.
        return !changed.wait_for(hold, std::chrono::milliseconds(ms), [this] { return stop; });
    }
    bool raised() {
        std::lock_guard hold(lock);
        return stop;
    }
};

class PollingThread : public NativeThread {
public:
    PollingThread(std::thread thread, std::shared_ptr<StopSignal> signal)
        : NativeThread(std::move(thread)), signal_(std::move(signal)) {}
    // The base destructor would call NativeThread::join, which waits without raising stop, so this
    // join must run first. The base's later join then finds the thread no longer joinable.
    ~PollingThread() override { join(); }
    void join() override {
        signal_->raise();
        NativeThread::join();
    }

private:
    std::shared_ptr<StopSignal> signal_;
};

void lower_thread_priority(int priority) {
    if (priority <= kNormalPriority) return;
    // On Linux the nice value belongs to each thread, addressed by its thread id.
    const id_t self = static_cast<id_t>(gettid());
    // getpriority may return -1 as a real nice value, so only a set errno marks a failure.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, self);
    if (nice == -1 && errno != 0) return;
    setpriority(PRIO_PROCESS, self,
                std::min(kLowestNice, nice + (priority - kNormalPriority) * kNiceStepsPerLevel));
}

}  // namespace

std::unique_ptr<Thread> NativeThreads::start(std::function<void()> body, int priority) {
    try {
        return std::make_unique<NativeThread>(std::thread([body = std::move(body), priority] {
            lower_thread_priority(priority);
            body();
        }));
    } catch (const std::system_error&) {
        return nullptr;
    }
}

std::unique_ptr<Thread> NativeThreads::start_polling(std::function<bool()> pass, uint32_t period_ms,
                                                     int priority) {
    auto signal = std::make_shared<StopSignal>();
    try {
        std::thread thread([pass = std::move(pass), period_ms, priority, signal] {
            lower_thread_priority(priority);
            // The first pass runs at once. The loop ends when stop is raised, when the pass
            // returns false, or when a pause is cut short.
            while (!signal->raised() && pass() && signal->pause(period_ms)) {
            }
        });
        return std::make_unique<PollingThread>(std::move(thread), std::move(signal));
    } catch (const std::system_error&) {
        return nullptr;
    }
}

}  // namespace kelvaro::platform
