#pragma once

#include "platform/threads.h"

namespace kelvaro::platform {

// Background threads on the host's own threads. A priority below the phone's normal one (3)
// raises the thread's nice value by four steps per level, so the thread yields to the window's;
// higher priorities would need privileges the program does not have and are left as they are.
class NativeThreads : public Threads {
public:
    std::unique_ptr<Thread> start(std::function<void()> body, int priority) override;
    // The pause between passes ends early when the thread is joined.
    std::unique_ptr<Thread> start_polling(std::function<bool()> pass, uint32_t period_ms,
                                          int priority) override;
};

}  // namespace kelvaro::platform
