#include <gtest/gtest.h>

#include <QImage>
#include <sstream>

#include "app/app.h"
#include "platform/device.h"
#include "platform/device/call_screen.h"
#include "platform/device/emulated_phone.h"
#include "platform/phone.h"
#include "platform/sim/sim_window.h"
#include "script.h"
#include "sim_fixture.h"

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
    f.write("Kelvaro.cfg", "Log_level=3\n");
    Simulator& sim = f.sim();
    ASSERT_TRUE(sim.start());
    EXPECT_EQ(phone_of(sim).make_call("not a number"), 0);
    EXPECT_EQ(phone_of(sim).make_call("+7 (495) 123-45-67"), 1);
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

TEST(SimPhone, TheCallScreensButtonAndEndHangUpWithoutReachingTheProgram) {
    SimFixture f("sim-phone-input");
    f.write("Kelvaro.cfg", "Log_level=3\n");
    Simulator& sim = f.sim();
    ASSERT_TRUE(sim.start());
    QRect button = platform::hang_up_button(240, 320);
    phone_of(sim).make_call("555 0100");
    sim.wait(0);
    sim.tap(button.center().x(), button.center().y());
    EXPECT_FALSE(sim.telephone().in_call());
    phone_of(sim).make_call("555 0101");
    sim.wait(0);
    sim.key_down(platform::kEndKey);
    EXPECT_FALSE(sim.telephone().in_call());
    EXPECT_TRUE(sim.window().window_active());
    sim.key_up(platform::kEndKey);  // its release stays with the call screen that took the press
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

}  // namespace
}  // namespace kelvaro
