#include <gtest/gtest.h>

#include <QImage>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "hosts/device/call_screen.h"
#include "hosts/device/emulated_phone.h"
#include "hosts/sim/sim_window.h"
#include "platform/device.h"
#include "platform/phone.h"
#include "platform/registry.h"
#include "script.h"
#include "sim_fixture.h"
#include "support/seeded_device.h"

namespace kelvaro {
namespace {

using testing::SimFixture;

// The program's own requests, as its code makes them through the services it was given.
platform::Phone& phone_of(Simulator& sim) {
    return *sim.app().platform.phone;
}

bool red_at(const std::string& png, QPoint pixel) {
    QColor colour = QImage(QString::fromStdString(png)).pixelColor(pixel);
    return colour.red() > 180 && colour.green() < 90;
}

TEST(SimPhone, CallsPrintDialShowTheCallScreenAndEndOnHangup) {
    SimFixture f("sim-phone");
    // Without caller ID: the end of an unanswered call would hide the program (its dismissal).
    f.write("Kelvaro.cfg", "Log_level=3\nCallerID=0\n");
    Simulator& sim = f.sim();
    ASSERT_TRUE(sim.start());
    EXPECT_EQ(phone_of(sim).make_call("not a number"), 0);
    EXPECT_EQ(phone_of(sim).make_call("+7 (495) 123-45-67"), 1);
    sim.wait(5'000);
    EXPECT_TRUE(sim.call_connect());
    sim.wait(61'000);
    EXPECT_FALSE(sim.window().window_active());  // the call screen covers the program
    EXPECT_EQ(sim.telephone().call_duration(), 61'000u);
    QRect button = platform::hang_up_button(240, 320);
    std::string during = (f.root / "during.png").string();
    std::string after = (f.root / "after.png").string();
    std::istringstream script("tap 120 100\nscreenshot " + during + "\nhangup\nscreenshot " +
                              after + "\n");
    std::ostringstream out, err;
    ASSERT_EQ(run_script(sim, script, "call.txt", out, err), 0) << err.str();
    EXPECT_TRUE(red_at(during, button.center() - QPoint(button.width() / 3, 0)));
    EXPECT_FALSE(red_at(after, button.center() - QPoint(button.width() / 3, 0)));
    EXPECT_FALSE(sim.telephone().in_call());
    EXPECT_TRUE(sim.window().window_active());  // back to the program
    EXPECT_EQ(f.out.str(), "dial +7 (495) 123-45-67\n");
    EXPECT_NE(f.log().find("Phone: cannot call \"not a number\": not a number"), std::string::npos);
}

// One contact with a number on a phone whose program does not watch the line.
struct AnnasPhone {
    explicit AnnasPhone(const std::string& name) : f(name) {
        f.write("Kelvaro.cfg", "Log_level=3\nCallerID=0\n");
        device::ContactItem anna;
        anna.texts[platform::prop::kFirstName] = "Anna";
        anna.texts[platform::prop::kLastName] = "Berg";
        anna.texts[platform::prop::kHome] = "+7 901 555-00-01";
        EXPECT_TRUE(testing::seed_device(f.options.device_dir, {anna}));
    }
    SimFixture f;
};

TEST(SimPhone, TheCallScreenNamesTheNumbersContactFromTheStore) {
    AnnasPhone p("sim-phone-name");
    Simulator& sim = p.f.sim();
    ASSERT_TRUE(sim.start());
    // Dialled in another form, the same last digits.
    ASSERT_EQ(phone_of(sim).make_call("8 (901) 555-00-01"), 1);
    EXPECT_EQ(sim.telephone().call().name, "Berg, Anna");
    sim.hang_up();
    // An answered call from the contact, and one from a number nobody has.
    ASSERT_TRUE(sim.call_incoming("+79015550001", platform::CallerIdentity::Number, true));
    EXPECT_EQ(sim.telephone().call().name, "Berg, Anna");
    sim.key(platform::kKeyTalk);
    ASSERT_TRUE(sim.call_end());
    ASSERT_TRUE(sim.call_incoming("+4930123456", platform::CallerIdentity::Number, true));
    EXPECT_EQ(sim.telephone().call().name, "");
    ASSERT_TRUE(sim.call_end());
}

// After a call or a message the program hides; the phone shows it again once the call ends or
// the messaging program closes. With caller ID on, the program hears of the call's end too (and
// hides for it) before the phone brings it back.
TEST(SimPhone, TheProgramComesBackAfterItsCallOrItsMessage) {
    for (const char* caller_id : {"0", "1"}) {
        SCOPED_TRACE(std::string("CallerID=") + caller_id);
        AnnasPhone p(std::string("sim-phone-come-back-") + caller_id);
        p.f.write("Kelvaro.cfg", std::string("Log_level=3\nCallerID=") + caller_id + "\n");
        // A messaging program that starts: one that cannot keeps the program in front to say so.
        p.f.set("Send_SMS_application.path", "kelvaro-messages");
        Simulator& sim = p.f.sim();
        ASSERT_TRUE(sim.start());
        ASSERT_NE(sim.app().contacts.current, nullptr);
        sim.app().actions.contact_action(ContactAction::Call);
        EXPECT_TRUE(sim.telephone().in_call());
        EXPECT_FALSE(sim.window().window_visible());
        sim.wait(2000);
        sim.hang_up();
        sim.wait(100);
        EXPECT_TRUE(sim.window().window_active());

        sim.app().actions.contact_action(ContactAction::Sms);
        EXPECT_FALSE(sim.window().window_visible());
        sim.program_closes();
        EXPECT_TRUE(sim.window().window_active());
        // A program already back in front stays as it is; a call the phone placed itself does
        // not bring a hidden program forward.
        sim.program_closes();
        EXPECT_TRUE(sim.window().window_active());
        sim.window().show_window(platform::kShowHide);
        ASSERT_TRUE(sim.call_outgoing("555 0100"));
        sim.hang_up();
        EXPECT_FALSE(sim.window().window_visible());
    }
}

TEST(SimPhone, TheCallScreensButtonAndEndHangUpWithoutReachingTheProgram) {
    SimFixture f("sim-phone-input");
    // Without caller ID: the end of an unanswered call would hide the program (its dismissal).
    f.write("Kelvaro.cfg", "Log_level=3\nCallerID=0\n");
    Simulator& sim = f.sim();
    ASSERT_TRUE(sim.start());
    QRect button = platform::hang_up_button(240, 320);
    phone_of(sim).make_call("555 0100");
    sim.wait(0);
    sim.tap(button.center().x(), button.center().y());
    EXPECT_FALSE(sim.telephone().in_call());
    phone_of(sim).make_call("555 0101");
    sim.wait(0);
    sim.key_down(platform::kKeyEnd);
    EXPECT_FALSE(sim.telephone().in_call());
    EXPECT_TRUE(sim.window().window_active());
    sim.key_up(platform::kKeyEnd);  // its release stays with the call screen that took the press
    EXPECT_EQ(f.out.str(), "dial 555 0100\ndial 555 0101\n");
}

TEST(SimPhone, LedSwitchesPrintVibrateLines) {
    SimFixture f("sim-led");
    f.write("Kelvaro.cfg", "Log_level=3\n");
    Simulator& sim = f.sim();
    ASSERT_TRUE(sim.start());
    platform::NotificationLed& led = *sim.app().platform.led;
    led.set_led(1, true);
    led.set_led(1, false);
    led.set_led(3, true);
    EXPECT_EQ(f.out.str(), "vibrate on 1\nvibrate off 1\nvibrate on 3\n");
}

// The network's side in a script, with the program not watching the line: the phone's own
// incoming-call screen covers the program, Talk answers, every call is logged, a call nobody
// answered is counted as missed, and the phone's keys print their lines.
TEST(SimPhone, IncomingCallsRingOnThePhonesScreenAndLandInTheCallLog) {
    SimFixture f("sim-phone-incoming");
    f.write("Kelvaro.cfg", "Log_level=3\nCallerID=0\n");
    Simulator& sim = f.sim();
    ASSERT_TRUE(sim.start());
    const std::string ringing = (f.root / "ringing.png").string();
    QRect answer = platform::answer_button(240, 320);
    std::istringstream script("call incoming 5550100\nscreenshot " + ringing +
                              "\nkey TALK\nwait 5000\ncall end\n"
                              "call incoming withheld --no-info\ncall end\n"
                              "call outgoing 112\ncall connect\ncall end\n"
                              "phone-app stop\ncall incoming unknown\n");
    std::ostringstream out, err;
    ASSERT_EQ(run_script(sim, script, "calls.txt", out, err), 0) << err.str();
    QColor green = QImage(QString::fromStdString(ringing))
                       .pixelColor(answer.center() - QPoint(answer.width() / 3, 0));
    EXPECT_GT(green.green(), 150);
    EXPECT_LT(green.red(), 90);
    // Without the phone application nothing covers the program while the last call rings.
    EXPECT_EQ(sim.telephone().call().state, platform::CallPhase::Ringing);
    EXPECT_TRUE(sim.window().window_active());

    platform::Phone& phone = phone_of(sim);
    ASSERT_EQ(phone.open_call_log(), 1);
    std::vector<std::string> calls;
    for (platform::CallLogEntry e; phone.next_call_log_entry(e) == platform::kCallLogEntry;) {
        calls.push_back(std::to_string(e.kind) + ":" + e.number);
    }
    phone.close_call_log();
    EXPECT_EQ(calls, (std::vector<std::string>{"2:112", "0:", "1:5550100"}));
    uint32_t missed = 0;
    ASSERT_EQ(sim.app().platform.registry->read_dword(platform::RegistryRoot::CurrentUser,
                                                      platform::kPhoneStateKey,
                                                      platform::kMissedCallCountValue, missed),
              1);
    EXPECT_EQ(missed, 1u);

    phone.system_key(0x76, false);
    phone.system_key(0x76, true);
    sim.phone_app(true);
    phone.send_window_message(sim.telephone().app().dialer(), platform::kMsgKeyDown, 0x73, 0);
    EXPECT_FALSE(sim.telephone().in_call());
    EXPECT_EQ(f.out.str(), "system-key 0x76\ndialer-key 0x73\n");  // no dial: the phone dialled
}

TEST(SimPhone, CallLinesThatMakeNoSenseStopTheScript) {
    SimFixture f("sim-phone-lines");
    f.write("Kelvaro.cfg", "Log_level=3\nCallerID=0\n");
    Simulator& sim = f.sim();
    ASSERT_TRUE(sim.start());
    for (const char* line : {"call", "call ring 555", "call incoming", "call incoming 555 --info",
                             "call incoming abc", "call info", "call connect now",
                             "call outgoing withheld", "phone-app", "phone-app restart"}) {
        std::istringstream script(line);
        std::ostringstream out, err;
        EXPECT_EQ(run_script(sim, script, "bad.txt", out, err), 2) << line;
        EXPECT_EQ(err.str().rfind("bad.txt:1: ", 0), 0u) << err.str();
    }
}

}  // namespace
}  // namespace kelvaro
