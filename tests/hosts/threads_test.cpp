/*
 * Checks the thread back ends. NativeThreads lowers a body's scheduling through its nice value at
 * priority 5 and keeps the caller's value at 3 and 0. Its polling threads stop when a pass returns
 * false or when they are joined. SimThreads runs bodies and polling passes only when stepped or
 * joined, with due times taken from the fake clock. The last test has a native watcher thread
 * query and change the phone's windows while the main thread changes them too.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "hosts/device/emulated_phone.h"
#include "hosts/device/native_threads.h"
#include "hosts/sim/fake_clock.h"
#include "hosts/sim/sim_threads.h"

namespace kelvaro::platform {
namespace {

// On Linux, getpriority with a thread id reads that thread's own nice value, which can differ from
// the process's.
int own_nice() {
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

TEST(NativeThreads, LowerPrioritiesRaiseTheThreadsNiceValueAndJoinWaits) {
    NativeThreads threads;
    const int main_nice = own_nice();
    for (auto [priority, lower] : {std::pair{5, true}, std::pair{3, false}, std::pair{0, false}}) {
        int seen = 0;
        std::unique_ptr<Thread> thread = threads.start([&seen] { seen = own_nice(); }, priority);
        ASSERT_NE(thread, nullptr);
        thread->join();
        // The nice value cannot rise above 19. If the main thread is already at 19, the bound
        // becomes 18, so a thread at 19 still passes.
        if (lower)
            EXPECT_GT(seen, main_nice < 19 ? main_nice : 18) << priority;
        else
            EXPECT_EQ(seen, main_nice) << priority;
    }
    // The main thread keeps its own.
    EXPECT_EQ(own_nice(), main_nice);
}

// start does not run the body. run_started runs each pending body on a thread other than the
// caller's, and join runs a body that has not run yet. Each body runs at most once.
TEST(SimThreads, BodiesRunOnTheirOwnThreadOnlyAtTheWaitStepOrWhenJoined) {
    FakeClock clock;
    SimThreads threads{clock};
    std::thread::id ran_on_first, ran_on_second;
    auto first = threads.start([&] { ran_on_first = std::this_thread::get_id(); }, 5);
    auto second = threads.start([&] { ran_on_second = std::this_thread::get_id(); }, 5);
    EXPECT_EQ(ran_on_first, std::thread::id());
    threads.run_started();
    EXPECT_NE(ran_on_first, std::thread::id());
    EXPECT_NE(ran_on_first, std::this_thread::get_id());
    EXPECT_NE(ran_on_second, std::thread::id());

    int runs = 0;
    auto third = threads.start([&] { ++runs; }, 5);
    third->join();
    EXPECT_EQ(runs, 1);
    // Run once only: neither the next step nor destruction runs it again.
    threads.run_started();
    third.reset();
    EXPECT_EQ(runs, 1);
}

TEST(NativeThreads, PollingRunsUntilAPassSaysEnoughAndJoinEndsThePause) {
    NativeThreads threads;
    std::atomic<int> passes = 0;
    // The body returns whether to poll again, with a pause of 1 between passes. The third pass
    // returns false, so the count stays at 3 after join.
    auto counted = threads.start_polling([&] { return ++passes < 3; }, 1, 5);
    ASSERT_NE(counted, nullptr);
    while (passes < 3) std::this_thread::yield();
    counted->join();
    EXPECT_EQ(passes, 3);

    // A pause of an hour ends as soon as the thread is joined.
    std::atomic<int> slow = 0;
    // This body always asks for more passes. The hour-long pause after the first pass is cut short
    // by join, so exactly one pass runs.
    auto waiting = threads.start_polling([&] { return ++slow > 0; }, 3'600'000, 5);
    while (slow == 0) std::this_thread::yield();
    auto before = std::chrono::steady_clock::now();
    waiting->join();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::minutes(1));
    EXPECT_EQ(slow, 1);
}

TEST(SimThreads, PollingPassesAreDueOnTheFakeClock) {
    FakeClock clock;
    SimThreads threads{clock};
    std::vector<uint64_t> at;
    // The first pass is due at 0 and the next ones every 1000. Stepping at 0, 500 and so on up to
    // 3500 runs passes at 0, 1000 and 2000. The third pass returns false, after which nothing is
    // due.
    auto poller = threads.start_polling(
        [&] {
            at.push_back(clock.elapsed());
            return at.size() < 3;
        },
        1000, 5);
    EXPECT_EQ(threads.next_due(), 0u);
    EXPECT_TRUE(at.empty());  // not before the step
    for (int step = 0; step < 8; ++step) {
        threads.run_started();
        clock.advance(500);
    }
    EXPECT_EQ(at, (std::vector<uint64_t>{0, 1000, 2000}));
    EXPECT_EQ(threads.next_due(), std::nullopt);

    auto stopped = threads.start_polling([&] { return true; }, 1000, 5);
    // A poller that is joined before any step leaves nothing due.
    stopped->join();
    EXPECT_EQ(threads.next_due(), std::nullopt);
}

// A watcher thread reads the phone application's windows and silences one while the main thread
// rings, restarts the phone application and paints; run under ThreadSanitizer.
TEST(PhoneWindows, AWatcherThreadMayQueryThemWhileTheMainThreadChangesThem) {
    FakeClock clock;
    EmulatedPhone phone(clock);
    NativeThreads threads;
    std::atomic<int32_t> saved = kNoProcedure;
    std::atomic<int> rounds = 0;
    // The pause is 0, so passes follow each other at once. Only the watcher writes saved, and it
    // replaces a ringer's procedure just once. On the pass that brings rounds to 200 the body
    // returns false, and polling stops.
    auto watcher = threads.start_polling(
        [&] {
            phone.enumerate_windows([&](WindowHandle w) {
                WindowHandle child = phone.first_child(w);
                if (phone.window_class(w) == kPhoneDialogClass && child &&
                    phone.window_class(child) == kPhoneRingerClass &&
                    saved.load() == kNoProcedure) {
                    saved = phone.replace_window_procedure(
                        w, [](uint32_t, WParam, LParam) -> int32_t { return 0; });
                }
                phone.window_title(w);
                phone.window_process(phone.next_sibling(w));
                return true;
            });
            return ++rounds < 200;
        },
        0, 5);
    // The loop runs at least 200 times and keeps going until the watcher has finished its 200
    // rounds. The phone application is restarted whenever i is a multiple of 20, starting with i =
    // 0.
    for (int i = 0; i < 200 || rounds < 200; ++i) {
        phone.ring("555", CallerIdentity::Number, true);
        phone.ringer_shown();
        phone.hang_up();
        if (i % 20 == 0) {
            phone.app().stop();
            phone.app().start();
        }
    }
    watcher->join();
    EXPECT_NE(saved.load(), kNoProcedure);
}

}  // namespace
}  // namespace kelvaro::platform
