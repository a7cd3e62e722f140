/*
 * Drives whole program starts in the simulator through SimFixture and checks what can be observed
 * afterwards: the log text, fields of App, the window's visibility and geometry, the shell bars,
 * the display orientation and the exit code. Each test builds its own fixture under a distinct
 * name and writes or removes Kelvaro.cfg before sim().start(). It then inspects the state and, in
 * most tests, ends with finish(), which is expected to return 0. The local count helper lets a
 * test assert that a line was logged exactly once.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "hosts/device/emulated_display.h"
#include "platform/display.h"
#include "hosts/sim/sim_devices.h"
#include "sim_fixture.h"

namespace kelvaro {
namespace {

using testing::SimFixture;

// Counts occurrences of part in text, restarting each search one character after the previous hit,
// so overlapping matches count too: "aaa" with part "aa" gives 2.
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Without a settings file, both reads fail and each is logged once at level 0. No "Missed param"
// line appears, since no key-by-key lookup happens. The app falls back to window mode 0 and the
// full 240x320 area, with a visible, active window.
TEST(StartUp, MissingSettingsFileLogsBothReadsAndStartsFullScreenWithDefaults) {
    SimFixture f("no-config");
    f.remove("Kelvaro.cfg");
    ASSERT_TRUE(f.sim().start());
    std::string log = f.log();
    // Requiring exactly 1 catches a read that is retried or logged twice.
    EXPECT_EQ(count(log, "(0) Can't load mode param\n"), 1u) << log;
    EXPECT_EQ(count(log, "(0) Can't load config\n"), 1u) << log;
    EXPECT_EQ(log.find("Missed param"), std::string::npos) << log;
    App& app = f.sim().app();
    EXPECT_EQ(app.main.window_mode, 0);
    EXPECT_EQ(app.area.w, 240);
    EXPECT_EQ(app.area.h, 320);
    EXPECT_TRUE(f.sim().window().window_visible());
    EXPECT_EQ(app.main.window_active, 1);
    // Log_level defaults to 0: nothing after the settings were read is written.
    EXPECT_EQ(log.find("lang"), std::string::npos) << log;
    // Comparing the log after finish with the copy taken before shows that ending writes nothing
    // at threshold 0, not even the END line.
    EXPECT_EQ(f.sim().finish(), 0);
    EXPECT_EQ(f.log(), log);
}

// Log_level=0 takes effect only after the whole file has been read. The missing-key lines, written
// at level 1 while the starting threshold of 3 was still in force, therefore appear, and they
// appear in table order.
TEST(StartUp, LogLevelZeroSilencesEverythingAfterTheSettings) {
    SimFixture f("log-level");
    f.write("Kelvaro.cfg", "Fullscreen_mode=0\nLog_level=0\n");
    ASSERT_TRUE(f.sim().start());
    EXPECT_EQ(f.sim().finish(), 0);
    std::string log = f.log();
    // Missing keys were reported while the threshold was still 3 ...
    EXPECT_NE(log.find("] (1) Missed param: CallerID\n"), std::string::npos) << log;
    EXPECT_LT(log.find("Missed param: CallerID"), log.find("Missed param: Current_skin"));
    // ... nothing after it: no language failure, no end.
    EXPECT_EQ(log.find("lang"), std::string::npos) << log;
    EXPECT_EQ(log.find("*** END ***"), std::string::npos) << log;
}

// Mode 3 keeps both bars. With a 26-pixel task bar and a 30-pixel menu bar, the drawing height is
// 320 - 26 - 30 = 264, while H stays the full screen height of 320. The frame and the window start
// 26 pixels down, and no hide flag is set.
TEST(StartUp, KeptBarsPlaceTheWindowBetweenThem) {
    SimFixture f("bars");
    f.options.task_bar_height = 26;
    f.options.menu_bar_height = 30;
    f.write("Kelvaro.cfg",
            "Fullscreen_mode=3\nCycle_scroll=1\nContactList.top_space=7\n"
            "ContactList.bottom_space=9\n");
    ASSERT_TRUE(f.sim().start());
    App& app = f.sim().app();
    EXPECT_EQ(app.area.w, 240);
    EXPECT_EQ(app.area.h, 320 - 26 - 30);
    EXPECT_EQ(app.area.H, 320);
    EXPECT_EQ(app.render.frame.top_margin, 26);
    EXPECT_EQ(app.render.back.height, 264);
    auto g = f.sim().window().geometry();
    EXPECT_EQ(g.y, 26);
    EXPECT_EQ(g.height, 264);
    EXPECT_TRUE(f.sim().shell().task_bar_shown());
    EXPECT_TRUE(f.sim().shell().menu_bar_exists());
    EXPECT_EQ(app.main.hide_flags, 0u);
    // Cycle scrolling zeroes the spacing at run time and keeps the configured values.
    EXPECT_EQ(app.settings.ContactList_top_space, 0u);
    EXPECT_EQ(app.settings.saved_top_space, 7u);
    EXPECT_EQ(app.settings.saved_bottom_space, 9u);
}

// Full-screen mode removes both bars while the window is active. Deactivating gives the task bar
// back and closes display input, but the menu bar is not recreated.
TEST(StartUp, FullScreenHidesTheBarsWhileActive) {
    SimFixture f("full");
    f.write("Kelvaro.cfg", "Fullscreen_mode=0\n");
    ASSERT_TRUE(f.sim().start());
    EXPECT_FALSE(f.sim().shell().task_bar_shown());
    EXPECT_FALSE(f.sim().shell().menu_bar_exists());
    f.sim().deactivate();
    EXPECT_TRUE(f.sim().shell().task_bar_shown());
    EXPECT_FALSE(f.sim().display().input_open());
}

// With /silent, the window is created hidden and inactive. A tap beside the tile leaves it hidden,
// and only the tap on the tile at the screen centre shows and activates it.
TEST(StartUp, SilentStartCreatesTheWindowHidden) {
    SimFixture f("silent");
    f.write("Kelvaro.cfg", "Log_level=3\n");
    ASSERT_TRUE(f.sim().start("/silent"));
    EXPECT_TRUE(f.sim().app().main.silent);
    EXPECT_FALSE(f.sim().window().window_visible());
    EXPECT_EQ(f.sim().app().main.window_active, 0);
    f.sim().tap(5, 5);  // the home screen, beside the program's tile
    EXPECT_FALSE(f.sim().window().window_visible());
    f.sim().tap(120, 160);  // the tile starts it again
    EXPECT_TRUE(f.sim().window().window_visible());
    EXPECT_EQ(f.sim().app().main.window_active, 1);
    EXPECT_EQ(f.sim().finish(), 0);
}

// A second start with /history, while the first instance runs hidden, returns 0 and makes the
// first instance's window visible and active, and the program keeps running.
TEST(StartUp, SecondStartWithHistoryReachesTheFirstAndEnds) {
    SimFixture f("second");
    f.write("Kelvaro.cfg", "Log_level=3\n");
    ASSERT_TRUE(f.sim().start("/silent"));
    EXPECT_EQ(f.sim().second_start("/history"), 0);
    EXPECT_TRUE(f.sim().window().window_visible());
    EXPECT_EQ(f.sim().app().main.window_active, 1);
    EXPECT_TRUE(f.sim().running());
    EXPECT_EQ(f.sim().finish(), 0);
    // Only the first start got as far as its window: one start-up, one end.
    EXPECT_EQ(count(f.log(), "*** INITIALIZATION OK ***"), 1u);
    EXPECT_EQ(count(f.log(), "*** END ***"), 1u);
}

// The display begins at 90 degrees. start() forces the default orientation, and finish() restores
// the orientation found at start.
TEST(StartUp, OrientationIsForcedToDefaultAndRestoredAtTheEnd) {
    SimFixture f("orientation");
    f.options.orientation = platform::kOrientation90;
    f.write("Kelvaro.cfg", "Log_level=3\n");
    ASSERT_TRUE(f.sim().start());
    EXPECT_EQ(f.sim().display().orientation(), platform::kOrientationDefault);
    EXPECT_EQ(f.sim().finish(), 0);
    EXPECT_EQ(f.sim().display().orientation(), platform::kOrientation90);
}

// Each case sets up one fatal condition: start() must fail with the case's exit code and level-0
// log line and must never log INITIALIZATION OK. The first case adds a raw frame buffer and a
// plain file at ../device; the second offers neither a raw frame buffer nor a game display.
TEST(StartUp, FatalFailuresEndWithTheirCodeAndLogLine) {
    struct Case {
        const char* name;
        bool raw;
        bool game_display;
        bool device_is_file;
        int code;
        const char* line;
    };
    const Case cases[] = {
        {"services", true, true, true, 1, "(0) CoInitializeEx error\n"},
        {"no-display", false, false, false, 0, "(0) Can't GXOpenDisplay\n"},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case keeps one case's log and files out of the next.
        SimFixture f(c.name);
        f.options.raw_frame_buffer = c.raw;
        f.write("Kelvaro.cfg", "Log_level=3\n");
        if (c.device_is_file) f.write("../device", "");
        f.sim().display().set_game_display_available(c.game_display);
        EXPECT_FALSE(f.sim().start()) << c.name;
        EXPECT_EQ(f.sim().exit_code(), c.code) << c.name;
        EXPECT_NE(f.log().find(c.line), std::string::npos) << f.log();
        EXPECT_EQ(f.log().find("INITIALIZATION OK"), std::string::npos) << c.name;
    }
}

// The simulated clock starts at a fixed time, so after wait(61000) the END line carries a time 61
// seconds after the start line. Both lines show the "[time] (level) text" prefix, and LED 1 must
// be off once the program has ended.
TEST(StartUp, LogLinesCarryTheExactPrefix) {
    SimFixture f("prefix");
    f.write("Kelvaro.cfg", "Log_level=3\n");
    ASSERT_TRUE(f.sim().start());
    f.sim().wait(61000);
    EXPECT_EQ(f.sim().finish(), 0);
    EXPECT_NE(f.log().find("[2008-05-17 09:00:00] (2) *** INITIALIZATION OK ***\n"),
              std::string::npos)
        << f.log();
    EXPECT_NE(f.log().find("[2008-05-17 09:01:01] (2) *** END ***\n"), std::string::npos)
        << f.log();
    EXPECT_FALSE(f.sim().led().is_on(1));
}

}  // namespace
}  // namespace kelvaro
