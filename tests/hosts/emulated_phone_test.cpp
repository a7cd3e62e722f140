/*
 * Tests the simulated phone: which strings count as dialable numbers, a call's life from dialling
 * through connection to hang-up, the text shown for a call's length, how the call screen covers
 * the program's window, how its red hang-up button is drawn, and how taps and keys reach the call
 * screen rather than the program. Every fixture owns a FakeClock, so call times move only through
 * explicit advance calls. PhoneFixture collects the phone's events as strings and sends its log to
 * a scratch file. CoverFixture ties the phone to a SimWindow and reads the resulting screen
 * through phone_screen_state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "config/log.h"
#include "hosts/device/call_screen.h"
#include "hosts/device/call_screen_input.h"
#include "hosts/device/emulated_display.h"
#include "hosts/device/emulated_phone.h"
#include "hosts/device/phone_screen.h"
#include "hosts/device/pixel_font.h"
#include "hosts/sim/fake_clock.h"
#include "hosts/sim/sim_shell.h"
#include "hosts/sim/sim_window.h"
#include "support/scratch.h"

namespace kelvaro::platform {
namespace {

// A number may hold only digits, spaces and the signs + - ( ) # *, must have at least one digit,
// and may be at most 64 characters long, as the 64 and 65 cases show.
TEST(EmulatedPhone, DialsOnlyWhatAPersonCouldDial) {
    struct Case {
        std::string number;
        bool dialable;
    };
    // The NUL case is built with an explicit length of 4; a plain literal would stop at the NUL
    // and test "12" instead.
    const Case cases[] = {
        {"+7 (495) 123-45-67", true},
        {"*31#0123", true},
        {"112", true},
        {std::string(64, '9'), true},
        {std::string(65, '9'), false},
        {"", false},
        {"   ", false},
        {"+-()#*", false},  // no digit
        {"12a3", false},
        {"123;reboot", false},
        {"12\n3", false},
        {"12.3", false},
        {"tel:123", false},
        {"\xEF\xBC\x91\xEF\xBC\x92", false},  // full-width digits
        {std::string("12\0"
                     "3",
                     4),
         false},
    };
    // The number is streamed into the failure message so a failing case names itself.
    for (const Case& c : cases) EXPECT_EQ(dialable_number(c.number), c.dialable) << c.number;
}

// Each test gets a fresh phone whose events land in `events` and whose log lines land in a scratch
// file that the test can read back.
struct PhoneFixture : ::testing::Test {
    // The log gets its path and the fake clock before the phone is handed the log. The
    // refused-call test expects its first line to begin with "(0)" while the clock is still at
    // zero.
    PhoneFixture() {
        log.set_path(log_path);
        log.set_clock(&clock);
        phone.set_log(log);
        // The event's integer value indexes `names`, so the array must keep CallEvent's order;
        // every expected string in these tests depends on that order.
        phone.add_listener([this](CallEvent event, const Call& call) {
            const char* names[] = {"dialled ", "ringing ", "connected ", "ended "};
            events.push_back(names[static_cast<int>(event)] + call.number);
        });
    }

    FakeClock clock;
    Log log;
    std::string log_path = (testing::scratch_dir() / "kv_log.txt").string();
    // Members are built in declaration order, so `clock` must stay declared above the phone that
    // is built from it.
    EmulatedPhone phone{clock};
    std::vector<std::string> events;
};

// The call is placed at tick 500. `started` records that tick, but the duration counts only from
// connect, so 20000 ms of dialling adds nothing and 61250 ms after connecting reads as exactly
// 61250.
TEST_F(PhoneFixture, CallDialsRunsAndHangsUp) {
    clock.advance(500);
    EXPECT_EQ(phone.make_call("8 800 555-35-35"), 1);
    EXPECT_EQ(phone.call().state, CallPhase::Dialling);
    EXPECT_EQ(phone.call().number, "8 800 555-35-35");
    EXPECT_EQ(phone.call().started, clock.tick_count());
    clock.advance(20'000);
    EXPECT_EQ(phone.call_duration(), 0u);  // the call's time starts when it connects
    EXPECT_EQ(phone.connect(), 1);
    clock.advance(61'250);
    EXPECT_EQ(phone.call_duration(), 61'250u);
    EXPECT_EQ(phone.make_call("112"), 0);  // one call at a time
    EXPECT_EQ(phone.hang_up(), 1);
    EXPECT_FALSE(phone.in_call());
    EXPECT_EQ(phone.call_duration(), 0u);
    // With no call in progress, hang_up returns 0 and sends no further "ended" event.
    EXPECT_EQ(phone.hang_up(), 0);
    // There is no "ringing" entry, because nothing in this test moves the call into ringing.
    EXPECT_EQ(events,
              (std::vector<std::string>{"dialled 8 800 555-35-35", "connected 8 800 555-35-35",
                                        "ended 8 800 555-35-35"}));
}

// A refused call sends no event and writes its reason to the log. The newline in the first number
// appears there as '?', and "%s" appears as written. The 80-digit number is cut to its first 64
// digits followed by "...". "556" is refused because "555" is still in progress.
TEST_F(PhoneFixture, RefusedNumbersAreLoggedSafelyAndTellNoOne) {
    EXPECT_EQ(phone.make_call("call\nme%s"), 0);
    EXPECT_EQ(phone.make_call(std::string(80, '1')), 0);
    EXPECT_EQ(phone.make_call("555"), 1);
    EXPECT_EQ(phone.make_call("556"), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"dialled 555"}));
    std::string text = testing::read_file(log_path);
    EXPECT_NE(text.find("(0) Phone: cannot call \"call?me%s\": not a number\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Phone: cannot call \"" + std::string(64, '1') + "...\": not a number\n"),
              std::string::npos);
    EXPECT_NE(text.find("Phone: cannot call \"556\": a call is in progress\n"), std::string::npos);
}

// The extra listener hears only "dialled" before it is removed. The fixture's own listener hears
// both "dialled" and "ended", which is why `events` ends with two entries.
TEST_F(PhoneFixture, RemovedListenersHearNothing) {
    int calls = 0;
    int id = phone.add_listener([&](CallEvent, const Call&) { ++calls; });
    phone.make_call("1");
    phone.remove_listener(id);
    phone.hang_up();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(events.size(), 2u);
}

// Seconds are truncated, so 999 ms still reads 0:00. Hours appear only from one hour on: 3725000
// ms is 1 h 2 min 5 s. The largest uint32 value, 4294967295 ms, is 4294967 s, which gives 1193 h
// with 167 s left over, or 2:47; hours are never folded into days.
TEST(CallScreen, DurationReadsAsMinutesAndSecondsThenHours) {
    struct Case {
        uint32_t ms;
        const char* text;
    };
    for (Case c :
         {Case{0, "0:00"}, Case{999, "0:00"}, Case{65'000, "1:05"}, Case{3'599'999, "59:59"},
          Case{3'725'000, "1:02:05"}, Case{4'294'967'295u, "1193:02:47"}}) {
        EXPECT_EQ(call_duration_text(c.ms), c.text) << c.ms;
    }
}

// The program's window on the simulated phone, recording its activation, with the call screen
// covering it during calls.
struct CoverFixture : ::testing::Test {
    // The procedure records the wParam of each activation message and hands every message on to
    // the default handling.
    CoverFixture() {
        WindowParams params;
        params.visible = true;
        window.create_window(params, [this](uint32_t m, WParam w, LParam l) -> int32_t {
            if (m == kMsgActivate) seen.push_back(w);
            return window.default_procedure(m, w, l);
        });
        // The window sits 26 pixels down, matching the 26 given to the shell. Its 294-pixel height
        // brings it to the bottom of a 320-pixel screen.
        window.move_window(0, 26, 240, 294);
        attach_phone_to_window(phone, window);
        // Activations caused by creation and by attaching the phone are dropped, so each test sees
        // only what its own calls cause.
        seen.clear();
    }

    // The state is recomputed on every call, so each check reflects the window and the phone as
    // they are at that moment.
    PhoneScreen screen() const { return phone_screen_state(window, shell, phone); }

    FakeClock clock;
    SimWindow window{clock};
    std::ostringstream out;
    SimShell shell{window, out, 26, 26};
    EmulatedPhone phone{clock};
    std::vector<uint32_t> seen;
};

TEST_F(CoverFixture, CallScreenCoversTheWindowAfterTheCurrentMessage) {
    phone.make_call("555 0100");
    EXPECT_TRUE(seen.empty());  // the request returns before the call screen takes the front
    EXPECT_FALSE(screen().call);
    // Only when the queue is drained does the call screen take the front, deactivating the
    // program.
    window.drain();
    EXPECT_EQ(seen, std::vector<uint32_t>{kInactive});
    ASSERT_TRUE(screen().call);
    EXPECT_EQ(screen().call->number, "555 0100");
    EXPECT_EQ(screen().task_bar, 26);  // the phone's bar stays, no menu bar
    EXPECT_EQ(screen().menu_bar, 0);
    clock.advance(7'000);
    EXPECT_EQ(screen().call->duration_ms, 0u);  // no time while it is dialled
    phone.connect();
    clock.advance(3'000);
    EXPECT_TRUE(screen().call->connected);
    EXPECT_EQ(screen().call->duration_ms, 3'000u);

    window.set_foreground();  // the program may come in front of the call
    EXPECT_FALSE(screen().call);
    window.show_window(kShowHide);  // a hidden program leaves the call screen over the home screen
    EXPECT_TRUE(screen().call);
    window.show_window(kShow);
    // Covering the program while the call is still up deactivates it once more, before hang_up
    // releases it.
    window.set_covered(true);
    phone.hang_up();
    window.drain();
    EXPECT_FALSE(screen().call);
    // The six entries follow the steps in order: the call screen takes the front, set_foreground,
    // hide, show, set_covered, and finally the hang-up with its drain.
    EXPECT_EQ(seen,
              (std::vector<uint32_t>{kInactive, kActive, kInactive, kActive, kInactive, kActive}));
}

// The screen is composed at portrait, landscape and square sizes. At each size the hang-up button
// must lie wholly on screen and be clearly red where it is sampled. The pressed state must come
// out darker.
TEST_F(CoverFixture, CallScreenShowsTheRedButtonOverEverySize) {
    std::filesystem::path shots = testing::scratch_dir();
    for (QSize size :
         {QSize(240, 320), QSize(320, 480), QSize(480, 640), QSize(320, 240), QSize(240, 240)}) {
        EmulatedDisplay display(size.width(), size.height(), 1, false);
        PhoneScreen state;
        state.home = true;
        state.task_bar = 26;
        CallScreen call;
        call.number = "+7 (495) 123-45-67";
        call.duration_ms = 83'000;
        state.call = call;
        QImage image = compose_phone_screen(display, state);
        QRect button = hang_up_button(size.width(), size.height());
        EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(button)) << size.width();
        // The sample is taken one eighth of the way in from the button's left edge, at its
        // vertical centre.
        QColor centre_left =
            image.pixelColor(button.left() + button.width() / 8, button.center().y());
        EXPECT_GT(centre_left.red(), 180) << size.width();
        EXPECT_LT(centre_left.green(), 90) << size.width();
        state.call->hang_up_pressed = true;
        QColor pressed = compose_phone_screen(display, state)
                             .pixelColor(button.left() + button.width() / 8, button.center().y());
        EXPECT_LT(pressed.red(), centre_left.red());
        std::string name = std::to_string(size.width()) + "x" + std::to_string(size.height());
        // Each composed screen is saved as WIDTHxHEIGHT.png in the scratch folder so it can be
        // looked at.
        image.save(QString::fromStdString((shots / (name + ".png")).string()));
    }
}

// The longest number the phone takes, with and without spaces, wraps onto more lines rather
// than running off the screen's sides; no near-white text pixel lies in the outer columns.
TEST(CallScreen, ALongNumberStaysInsideTheScreen) {
    const std::string digits(kMaxNumberLength, '8');
    std::string spaced;
    while (spaced.size() + 4 <= kMaxNumberLength) spaced += "888 ";
    for (QSize size : {QSize(240, 320), QSize(320, 240)}) {
        for (const std::string& number : {digits, spaced}) {
            for (bool connected : {false, true}) {
                EmulatedDisplay display(size.width(), size.height(), 1, false);
                PhoneScreen state;
                state.home = true;
                CallScreen call;
                call.number = number;
                call.duration_ms = 1'000;
                call.ringing = !connected;
                call.connected = connected;
                state.call = call;
                const QImage image = compose_phone_screen(display, state);
                const int above_button = hang_up_button(size.width(), size.height()).top();
                int lines = 0;
                bool in_line = false;
                // Only rows above the hang-up button are scanned. A run of consecutive rows
                // holding near-white pixels counts as one text line, and any near-white pixel in
                // the two outermost columns on either side fails at once.
                for (int y = 0; y < above_button; ++y) {
                    bool white_row = false;
                    for (int x = 0; x < size.width(); ++x) {
                        const QColor c = image.pixelColor(x, y);
                        const bool white = c.red() > 200 && c.green() > 200 && c.blue() > 200;
                        EXPECT_FALSE(white && (x < 2 || x >= size.width() - 2))
                            << size.width() << " " << number << " at " << x << "," << y;
                        white_row = white_row || white;
                    }
                    if (white_row && !in_line) ++lines;
                    in_line = white_row;
                }
                // The count includes every white run above the button, so at least two runs are
                // required.
                EXPECT_GE(lines, 2) << size.width() << " " << number;  // the number's lines
            }
        }
    }
}

// Before any call, every event returns false and so is left for the program. Once a call is up,
// every touch and key returns true. A hang-up needs both the press and the release to fall on the
// button.
TEST(CallScreenInput, TapOnTheButtonOrEndHangsUpAndNothingLeaksToTheProgram) {
    FakeClock clock;
    EmulatedPhone phone(clock);
    CallScreenInput input(phone);
    QSize display(240, 320);
    QPoint button = hang_up_button(240, 320).center();
    QPoint elsewhere(120, 100);

    // The first argument is passed true exactly while this test has a call up.
    EXPECT_FALSE(input.touch_down(false, button, display));  // no call screen: the program's
    EXPECT_FALSE(input.touch_up(button, display));
    EXPECT_FALSE(input.key_down(false, kKeyEnd));
    EXPECT_FALSE(input.key_up(false, kKeyEnd));

    phone.make_call("555");
    EXPECT_TRUE(input.touch_down(true, elsewhere, display));
    EXPECT_TRUE(input.touch_move());
    // A release on the button does not count when the press began elsewhere.
    EXPECT_TRUE(input.touch_up(button, display));  // began beside the button: nothing
    EXPECT_TRUE(input.touch_down(true, button, display));
    EXPECT_TRUE(input.button_held());
    EXPECT_TRUE(input.touch_up(elsewhere, display));  // slid off the button: nothing
    EXPECT_TRUE(phone.in_call());
    EXPECT_TRUE(input.key_down(true, 0x72));  // Talk does nothing here, but is taken
    EXPECT_TRUE(input.key_up(true, 0x72));
    EXPECT_TRUE(input.touch_down(true, button, display));
    EXPECT_TRUE(input.touch_up(button, display));
    EXPECT_FALSE(phone.in_call());

    phone.make_call("555");
    // The End key hangs up on its press, without waiting for the release.
    EXPECT_TRUE(input.key_down(true, kKeyEnd));
    EXPECT_FALSE(phone.in_call());
    // The first End release after the hang-up is still taken, because it pairs with the press the
    // call screen took. A second release returns false.
    EXPECT_TRUE(input.key_up(false, kKeyEnd));  // the call screen is gone; its End release too
    EXPECT_FALSE(input.key_up(false, kKeyEnd));
}

}  // namespace
}  // namespace kelvaro::platform
