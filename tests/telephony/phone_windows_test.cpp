#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "config/log.h"
#include "support/scratch.h"
#include "telephony/fake_phone.h"
#include "telephony/phone_windows.h"

namespace kelvaro {
namespace {

using testing::FakePhone;

struct Watch {
    Watch() { log.set_path((testing::scratch_dir() / "kv_log.txt").string()); }
    std::string log_text() const {
        std::ifstream in(log.path());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool look() { return watch_phone_windows(phone, windows, log); }

    Log log;
    FakePhone phone;
    PhoneWindows windows;
};

TEST(DialerWatcher, KeepsLookingUntilThePhoneRunsThenSilencesItsCallerIdWindowOnce) {
    Watch w;
    EXPECT_TRUE(w.look());
    EXPECT_TRUE(w.look());
    EXPECT_EQ(w.windows.saved_procedure.load(), platform::kNoProcedure);
    EXPECT_EQ(w.log_text().find("Dialer found"), std::string::npos);

    w.phone.run_phone_application(40);
    EXPECT_FALSE(w.look());
    EXPECT_EQ(w.windows.process.load(), 40u);
    EXPECT_EQ(w.windows.caller_window.load(), 2u);
    EXPECT_EQ(w.windows.dialer_window.load(), 3u);
    EXPECT_EQ(w.windows.saved_procedure.load(), 4242);
    EXPECT_EQ(w.phone.replaced.count(2), 1u);
    const std::string log = w.log_text();
    EXPECT_NE(log.find("CID hwnd: 2 \"Incoming call\" (KvPhoneDialog)"), std::string::npos);
    EXPECT_NE(log.find("DIALER hwnd: 3 \"Phone\" (KvPhoneDialog)"), std::string::npos);
    EXPECT_NE(log.find("Dialer found"), std::string::npos);

    restore_phone_windows(w.phone, w.windows);
    EXPECT_TRUE(w.phone.replaced.empty());
    EXPECT_EQ(w.windows.saved_procedure.load(), platform::kNoProcedure);
}

TEST(DialerWatcher, TheAnswerRevalidatesTheCachedDialerAndFindsItAgain) {
    FakePhone phone;
    PhoneWindows windows;
    EXPECT_EQ(answer_dialer_window(phone, windows), 0u);  // no phone application

    phone.run_phone_application(40);
    windows.dialer_window = 2;  // the incoming-call window is no dialer
    // Found again: the first dialog of the phone process whose first child is not the ringer.
    EXPECT_EQ(answer_dialer_window(phone, windows), 3u);
    EXPECT_EQ(windows.dialer_window.load(), 3u);
    EXPECT_EQ(windows.process.load(), 40u);
    // A dialer of another process (the phone application restarted) is no longer valid.
    phone.windows[3].process = 41;
    EXPECT_EQ(answer_dialer_window(phone, windows), 0u);
    EXPECT_EQ(windows.dialer_window.load(), 0u);
}

}  // namespace
}  // namespace kelvaro
