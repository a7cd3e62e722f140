#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/sim/fake_clock.h"
#include "hosts/sim/sim_window.h"

namespace kelvaro::platform {
namespace {

// A window whose procedure records what it receives (with the clock for timers) and lets
// close reach the default handling, as the program's does.
struct Recorder {
    FakeClock clock;
    SimWindow window{clock};
    std::vector<std::string> seen;

    void create(bool visible = true) {
        WindowParams params;
        params.visible = visible;
        window.create_window(params, [this](uint32_t m, WParam w, LParam l) -> int32_t {
            std::string entry = std::to_string(m) + ":" + std::to_string(w);
            if (m == kMsgTimer) entry += "@" + std::to_string(clock.elapsed());
            seen.push_back(entry);
            if (m == kMsgDestroy) window.post_quit(7);
            return window.default_procedure(m, w, l);
        });
    }
};

TEST(EmulatedWindow, ActivationFollowsVisibilityCoverAndDialogs) {
    Recorder r;
    r.create(false);
    EXPECT_TRUE(r.seen.empty());
    r.window.show_window(kShowNormal);
    r.window.show_window(kShow);  // already shown: nothing new
    EXPECT_TRUE(r.window.window_active());
    r.window.begin_modal();
    r.window.begin_modal();
    r.window.end_modal();
    EXPECT_FALSE(r.window.window_active());
    r.window.end_modal();
    r.window.set_covered(true);
    r.window.show_window(kShowHide);
    r.window.set_foreground();  // uncovers and shows
    EXPECT_TRUE(r.window.window_visible());
    EXPECT_EQ(r.seen, (std::vector<std::string>{"6:1", "6:0", "6:1", "6:0", "6:1"}));
}

TEST(EmulatedWindow, ShownWindowIsPaintedOnceBeforeItsQueueMovesOn) {
    Recorder r;
    r.create(false);
    r.window.post_message(1034, 0, 0);
    r.window.show_window(kShow);
    r.window.update_window();  // paints now; the queued paint is then not needed
    r.window.update_window();
    r.window.drain();
    r.window.show_window(kShowHide);
    r.window.show_window(kShow);
    r.window.show_window(kShowHide);  // hidden again before the queue ran: no paint
    r.window.drain();
    EXPECT_EQ(r.seen, (std::vector<std::string>{"6:1", "15:0", "1034:0", "6:0", "6:1", "6:0"}));
}

TEST(EmulatedWindow, CloseDeactivatesDestroysAndQuitEndsTheQueue) {
    Recorder r;
    r.create();
    r.window.post_message(1034, 0, 0);
    r.window.post_message(kMsgClose, 0, 0);
    r.window.post_message(1034, 1, 0);  // behind the quit message: never delivered
    EXPECT_EQ(r.window.drain(), 7);
    EXPECT_FALSE(r.window.exists());
    EXPECT_FALSE(r.window.window_visible());
    // The window that appeared is painted first; nothing is painted after it was destroyed.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"6:1", "15:0", "1034:0", "16:0", "6:0", "2:0"}));
    EXPECT_EQ(r.window.send_message(kMsgPaint, 0, 0), 0);
}

TEST(SimWindow, WaitFiresDueTimersInTimeOrder) {
    Recorder r;
    r.create();
    r.window.drain();
    r.seen.clear();
    r.window.set_timer(140, 30);
    r.window.set_timer(100, 20);
    r.window.set_timer(120, 20);  // same moment as 100: set later, fires later
    r.window.set_timer(500, 0);   // a zero period still lets time pass
    EXPECT_EQ(r.window.advance(45), std::nullopt);
    r.window.kill_timer(500);
    EXPECT_EQ(r.window.advance(0), std::nullopt);
    EXPECT_EQ(r.clock.elapsed(), 45u);
    std::vector<std::string> timers;
    for (const std::string& s : r.seen) {
        if (s.rfind("275:500", 0) != 0) timers.push_back(s);
    }
    EXPECT_EQ(timers, (std::vector<std::string>{"275:100@20", "275:120@20", "275:140@30",
                                                "275:100@40", "275:120@40"}));
    EXPECT_EQ(r.window.running_timers(), (std::vector<uint32_t>{100, 120, 140}));
}

}  // namespace
}  // namespace kelvaro::platform
