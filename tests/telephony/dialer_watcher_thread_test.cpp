#include <gtest/gtest.h>

#include <chrono>

#include "config/log.h"
#include "support/scratch.h"
#include "hosts/device/native_threads.h"
#include "telephony/fake_phone.h"
#include "telephony/phone_windows.h"

namespace kelvaro {
namespace {

// The watcher on its own thread while the main thread answers: the window values they share
// are the atomics, and the phone's windows are only read on both sides.
TEST(DialerWatcherThread, FindsThePhoneWhileTheMainThreadAnswers) {
    Log log;
    log.set_path((testing::scratch_dir() / "kv_log.txt").string());
    testing::FakePhone phone;
    phone.run_phone_application(40);
    PhoneWindows windows;
    platform::NativeThreads threads;
    auto watcher =
        threads.start_polling([&] { return watch_phone_windows(phone, windows, log); }, 1, 5);
    ASSERT_NE(watcher, nullptr);
    // The watcher runs at a lower priority: on a busy machine it may start only after many
    // answers, so the main thread answers until it is done (the deadline only guards a hang).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (windows.saved_procedure.load() == platform::kNoProcedure &&
           std::chrono::steady_clock::now() < deadline) {
        EXPECT_EQ(answer_dialer_window(phone, windows), 3u);
    }
    watcher->join();
    EXPECT_EQ(windows.caller_window.load(), 2u);
    EXPECT_EQ(windows.dialer_window.load(), 3u);
    EXPECT_NE(windows.saved_procedure.load(), platform::kNoProcedure);
}

}  // namespace
}  // namespace kelvaro
