/*
 * Sends messages and activation changes to the running program's window in the simulator. It then
 * checks how the window procedure updates App.main, the shell bars and the window's timers. Every
 * test starts from a settings file that sets only Log_level=3.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "platform/shell.h"
#include "hosts/sim/sim_shell.h"
#include "hosts/sim/sim_window.h"
#include "platform/window.h"
#include "screens/window_timers.h"
#include "sim_fixture.h"

namespace kelvaro {
namespace {

using testing::SimFixture;

// Command 1, with kShowTaskBar in show_flags, destroys the window, leaves the program inactive,
// shows the task bar again and lets the message loop drain with result 0.
TEST(WindowProcedure, CommandOneDeactivatesThenClosesAndQuits) {
    SimFixture f("command1");
    f.write("Kelvaro.cfg", "Log_level=3\n");
    ASSERT_TRUE(f.sim().start());
    f.sim().app().main.show_flags = platform::kShowTaskBar;
    f.sim().window().send_message(platform::kMsgCommand, 1, 0);
    EXPECT_FALSE(f.sim().window().exists());
    EXPECT_EQ(f.sim().app().main.window_active, 0);
    EXPECT_TRUE(f.sim().shell().task_bar_shown());
    EXPECT_EQ(f.sim().window().drain(), 0);
}

// The task bar comes back on deactivation only while full_screen_owner is set. Once it is cleared,
// the bar stays hidden, and the next activation sets ownership back to 1.
TEST(WindowProcedure, DeactivationGivesTheBarsBackOnlyWhileOwningTheScreen) {
    SimFixture f("ownership");
    f.write("Kelvaro.cfg", "Log_level=3\n");
    ASSERT_TRUE(f.sim().start());
    App& app = f.sim().app();
    app.main.hide_flags = platform::kHideTaskBar;
    app.main.show_flags = platform::kShowTaskBar;
    f.sim().deactivate();
    f.sim().activate();
    EXPECT_FALSE(f.sim().shell().task_bar_shown());
    app.main.full_screen_owner = 0;  // as before a message box
    f.sim().deactivate();
    EXPECT_FALSE(f.sim().shell().task_bar_shown());
    EXPECT_EQ(app.main.window_active, 0);
    f.sim().activate();
    EXPECT_EQ(app.main.full_screen_owner, 1);
    EXPECT_EQ(app.main.window_active, 1);
}

// Of the three timers started, deactivation kills the flick and scroll-to timers and keeps only
// the long-tap timer, which the dump also lists.
TEST(WindowProcedure, DeactivationStopsTheScrollingTimersOnly) {
    SimFixture f("deactivate-timers");
    f.write("Kelvaro.cfg", "Log_level=3\n");
    ASSERT_TRUE(f.sim().start());
    App& app = f.sim().app();
    for (uint32_t id : {kTimerFlick, kTimerScrollTo, kTimerLongTap}) app.timers.start(id, 1000);
    f.sim().deactivate();
    EXPECT_EQ(f.sim().window().running_timers(), std::vector<uint32_t>{kTimerLongTap});
    EXPECT_NE(f.sim().dump().find("\"timers\":[140]"), std::string::npos) << f.sim().dump();
}

}  // namespace
}  // namespace kelvaro
