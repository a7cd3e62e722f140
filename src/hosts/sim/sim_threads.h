#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/threads.h"

namespace kelvaro::platform {

class FakeClock;

// The simulator's background threads, deterministic: a started body waits for the script's next
// `wait` step (run_started), where it runs on a real thread and is waited for before time moves
// on. Joining a thread that has not run yet runs it then. So a state dump always sees a thread
// either not yet run or finished. A polling thread's passes are due on the fake clock: the first
// at the next step, each further one a period after the previous; the simulator stops its clock
// at each due time (next_due) and runs them there.
class SimThreads : public Threads {
public:
    explicit SimThreads(const FakeClock& clock) : clock_(clock) {}
    std::unique_ptr<Thread> start(std::function<void()> body, int priority) override;
    std::unique_ptr<Thread> start_polling(std::function<bool()> pass, uint32_t period_ms,
                                          int priority) override;
    // Runs every body started and not yet run, and every pass due by now, each on its own
    // thread, and waits for them.
    void run_started();
    // The clock's elapsed time at which the next pass is due, if any thread polls.
    std::optional<uint64_t> next_due() const;

    struct Pending;
    struct Polling;

private:
    const FakeClock& clock_;
    std::vector<std::shared_ptr<Pending>> pending_;
    std::vector<std::shared_ptr<Polling>> polling_;
};

}  // namespace kelvaro::platform
