#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace kelvaro::platform {

// A background thread of the program. Destroying it waits for the body to end.
class Thread {
public:
    virtual ~Thread() = default;
    // Waits until the body has returned. A polling thread is first told to run no further
    // pass, so this waits at most for the pass in progress.
    virtual void join() = 0;
};

// Starts the program's background threads. The body runs on its own thread and must not draw:
// it hands results to the main thread by posting window messages.
class Threads {
public:
    virtual ~Threads() = default;
    // Priority follows the phone's scale: 0 highest, 7 idle; the main thread runs at 3. Null
    // when no thread could be started.
    virtual std::unique_ptr<Thread> start(std::function<void()> body, int priority) = 0;
    // A thread that runs `pass` at once and again `period_ms` after each pass has ended, until
    // a pass returns false or the thread is joined: the shape of a loop that sleeps between
    // rounds. In the simulator the sleep is on its fake clock.
    virtual std::unique_ptr<Thread> start_polling(std::function<bool()> pass, uint32_t period_ms,
                                                  int priority) = 0;
};

}  // namespace kelvaro::platform
