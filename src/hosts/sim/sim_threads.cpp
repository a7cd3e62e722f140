#include "hosts/sim/sim_threads.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include "hosts/sim/fake_clock.h"

namespace kelvaro::platform {

struct SimThreads::Pending {
    std::function<void()> body;
    std::thread thread;

    // Starts the body on its own thread (in place when no thread can be had).
    void launch() {
        if (!body) return;
        std::function<void()> run = std::move(body);
        body = nullptr;
        try {
            thread = std::thread(std::move(run));
        } catch (const std::system_error&) {
            run();
        }
    }
    void join() {
        launch();
        if (thread.joinable()) thread.join();
    }
};

struct SimThreads::Polling {
    std::function<bool()> pass;
    uint32_t period = 0;
    uint64_t due = 0;    // clock's elapsed time of the next pass
    bool ended = false;  // a pass returned false, or the thread was joined

    // One pass on its own thread (in place when no thread can be had), waited for.
    void run(uint64_t now) {
        bool again = false;
        try {
            std::thread thread([this, &again] { again = pass(); });
            thread.join();
        } catch (const std::system_error&) {
            again = pass();
        }
        ended = !again;
        due = now + std::max<uint32_t>(period, 1);
    }
};

namespace {

class SimThread : public Thread {
public:
    explicit SimThread(std::shared_ptr<SimThreads::Pending> pending)
        : pending_(std::move(pending)) {}
    ~SimThread() override { join(); }
    void join() override { pending_->join(); }

private:
    std::shared_ptr<SimThreads::Pending> pending_;
};

// Joining a polling thread stops it: passes run only inside run_started, on the main thread's
// behalf, so none is in progress here.
class SimPollingThread : public Thread {
public:
    explicit SimPollingThread(std::shared_ptr<SimThreads::Polling> polling)
        : polling_(std::move(polling)) {}
    ~SimPollingThread() override { join(); }
    void join() override { polling_->ended = true; }

private:
    std::shared_ptr<SimThreads::Polling> polling_;
};

}  // namespace

std::unique_ptr<Thread> SimThreads::start_polling(std::function<bool()> pass, uint32_t period_ms,
                                                  int) {
    auto polling = std::make_shared<Polling>();
    polling->pass = std::move(pass);
    polling->period = period_ms;
    polling->due = clock_.elapsed();
    polling_.push_back(polling);
    return std::make_unique<SimPollingThread>(std::move(polling));
}

std::optional<uint64_t> SimThreads::next_due() const {
    std::optional<uint64_t> next;
    for (const auto& p : polling_) {
        if (!p->ended && (!next || p->due < *next)) next = p->due;
    }
    return next;
}

std::unique_ptr<Thread> SimThreads::start(std::function<void()> body, int) {
    auto pending = std::make_shared<Pending>();
    pending->body = std::move(body);
    pending_.push_back(pending);
    return std::make_unique<SimThread>(std::move(pending));
}

void SimThreads::run_started() {
    while (!pending_.empty()) {
        std::vector<std::shared_ptr<Pending>> batch;
        batch.swap(pending_);
        for (auto& p : batch) p->launch();
        for (auto& p : batch) p->join();
    }
    const uint64_t now = clock_.elapsed();
    // A pass may start or join threads; walk a copy.
    std::vector<std::shared_ptr<Polling>> polling = polling_;
    for (auto& p : polling) {
        if (!p->ended && p->due <= now) p->run(now);
    }
    std::erase_if(polling_, [](const auto& p) { return p->ended; });
}

}  // namespace kelvaro::platform
