/*
 * Starts each program thread as a std::thread that first lowers its own nice value and then runs
 * the body. Dropping the returned handle joins the thread.
 */
#include "platform/device/native_threads.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

namespace kelvaro::platform {

namespace {

constexpr int kNormalPriority = 3;
constexpr int kNiceStepsPerLevel = 4;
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

void lower_thread_priority(int priority) {
    // Priority numbers up to 3 leave the nice value alone. Each level above 3 adds 4, capped at
    // 19, so priority 5 from nice 0 gives 8.
    if (priority <= kNormalPriority) return;
    // On Linux the nice value belongs to each thread, addressed by its thread id.
    const id_t self = static_cast<id_t>(gettid());
    // getpriority can return -1 as a real value, so errno is cleared to tell failure apart.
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
        // A thread that cannot be created gives nullptr instead of an exception.
        return nullptr;
    }
}

}  // namespace kelvaro::platform
