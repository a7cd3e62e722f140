/*
 * Holds each started body until run_started, which launches the waiting batch on real threads and
 * joins it, looping while bodies started meanwhile leave new ones pending. A SimThread shares its
 * Pending, so joining or destroying it runs a body not yet run first.
 */
#include "platform/sim/sim_threads.h"

#include <system_error>
#include <thread>

namespace kelvaro::platform {

struct SimThreads::Pending {
    std::function<void()> body;
    std::thread thread;

    // Starts the body on its own thread (in place when no thread can be had).
    void launch() {
        // A body already taken returns here, so each body runs at most once, whether from
        // run_started or from join.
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

}  // namespace

std::unique_ptr<Thread> SimThreads::start(std::function<void()> body, int) {
    auto pending = std::make_shared<Pending>();
    pending->body = std::move(body);
    pending_.push_back(pending);
    return std::make_unique<SimThread>(std::move(pending));
}

void SimThreads::run_started() {
    while (!pending_.empty()) {
        std::vector<std::shared_ptr<Pending>> batch;
        // Swapping empties pending_ first, so bodies this batch starts form the next round of the
        // loop.
        batch.swap(pending_);
        for (auto& p : batch) p->launch();
        for (auto& p : batch) p->join();
    }
}

}  // namespace kelvaro::platform
