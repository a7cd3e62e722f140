#pragma once

#include <memory>
#include <vector>

#include "platform/threads.h"

namespace kelvaro::platform {

// The simulator's background threads, deterministic: a started body waits for the script's next
// `wait` step (run_started), where it runs on a real thread and is waited for before time moves
// on. Joining a thread that has not run yet runs it then. So a state dump always sees a thread
// either not yet run or finished.
class SimThreads : public Threads {
public:
    std::unique_ptr<Thread> start(std::function<void()> body, int priority) override;
    // Runs every body started and not yet run, each on its own thread, and waits for them.
    void run_started();

    struct Pending;

private:
    std::vector<std::shared_ptr<Pending>> pending_;
};

}  // namespace kelvaro::platform
