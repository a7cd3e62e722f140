/*
 * Checks list scrolling on ScrollRig, 40 rows set to offset -600, where 0 is the list's top.
 * start_flick turns the last drag's distance and duration into a velocity and starts the flick
 * timer. Each flick_tick moves the offset by the rounded velocity and then slows it. scroll_by
 * with scroll_to_tick moves toward a target and ends exactly on it. change_phone is tested on a
 * plain ListRig.
 */
#include <gtest/gtest.h>

#include "list_rig.h"
#include "screens/list_screen.h"
#include "screens/scrolling.h"

namespace kelvaro {
namespace {

using testing::ListRig;

// A rig with 40 rows (content far taller than the screen), scrolled to the middle.
struct ScrollRig : ListRig {
    ScrollRig() {
        for (int i = 0; i < 40; ++i) add(std::string("Row ") + static_cast<char>('a' + i % 26));
        lay_out();
        groups.list.offset = -600;
    }
    // Offsets moved by each flick tick until the flick ends.
    std::vector<int32_t> flick_steps(int limit = 100) {
        std::vector<int32_t> steps;
        ScreenContext c = context();
        // flick_tick runs only while this timer is on, so it is started before the loop.
        timers.start(kTimerFlick, 20);
        while (timers.running(kTimerFlick) && limit-- > 0) {
            const int32_t before = groups.list.offset;
            flick_tick(c);
            steps.push_back(groups.list.offset - before);
        }
        return steps;
    }
};

TEST(Scrolling, FlickVelocityIsIntegerDivisionThenFloat) {
    struct Case {
        int32_t dy, duration;
        float velocity;
    };
    // The velocities fit dy times speed over duration in integers: 100 * 10 / 150 = 6, and a
    // duration of 0 counts as 1, giving 1000.
    for (const Case& k : {Case{100, 100, 10.0f}, Case{100, 150, 6.0f}, Case{-100, 150, -6.0f},
                          Case{100, 0, 1000.0f}}) {
        ScrollRig rig;
        rig.settings.ContactList_scroll_speed = 10;
        rig.screens.touch.dy = k.dy;
        rig.screens.touch.duration = k.duration;
        ScreenContext c = rig.context();
        start_flick(c);
        EXPECT_EQ(rig.screens.touch.velocity, k.velocity) << k.dy << " in " << k.duration;
        EXPECT_TRUE(rig.timers.running(kTimerFlick));
        // Starting a flick clears the current contact.
        EXPECT_EQ(rig.contacts.current, nullptr);
    }
}

TEST(Scrolling, FlickDeceleratesAndRoundsTowardZero) {
    ScrollRig rig;
    rig.settings.ContactList_scroll_deceleration_percent = 90;
    rig.screens.touch.velocity = 20.0f;
    std::vector<int32_t> steps = rig.flick_steps();
    ASSERT_GE(steps.size(), 5u);
    // At 90% the velocity goes 20, 18, 16.2, 14.58, 13.12; rounded, the steps are 20, 18, 16, 15
    // and 13.
    EXPECT_EQ(std::vector<int32_t>(steps.begin(), steps.begin() + 5),
              (std::vector<int32_t>{20, 18, 16, 15, 13}));
    // The flick ends after the tick whose velocity is below 1.
    EXPECT_EQ(steps.back(), 1);

    // Negative velocities: plus 0.5, truncated toward zero; -1.2 moves nothing but goes on.
    struct Case {
        float velocity;
        int32_t step;
        bool goes_on;
    };
    // 2.4 + 0.5 = 2.9 gives 2, and -2.4 + 0.5 = -1.9 gives -1. -1.2 + 0.5 = -0.7 gives 0, yet the
    // flick goes on. 0.9 and -0.4 are below 1 in size, so the flick ends after their tick.
    for (const Case& k : {Case{2.4f, 2, true}, Case{-2.4f, -1, true}, Case{-1.2f, 0, true},
                          Case{0.9f, 1, false}, Case{-0.4f, 0, false}}) {
        ScrollRig one;
        one.settings.ContactList_scroll_deceleration_percent = 100;
        one.screens.touch.velocity = k.velocity;
        one.timers.start(kTimerFlick, 20);
        ScreenContext c = one.context();
        flick_tick(c);
        EXPECT_EQ(one.groups.list.offset, -600 + k.step) << k.velocity;
        EXPECT_EQ(one.timers.running(kTimerFlick), k.goes_on) << k.velocity;
    }
}

TEST(Scrolling, FlickStopsAtTheEndsOrWrapsWhenCycling) {
    ScrollRig rig;
    rig.settings.ContactList_scroll_deceleration_percent = 100;
    rig.screens.touch.velocity = 500.0f;
    rig.flick_steps();
    // 500 a tick from -600 passes the top on the second tick, and the offset stops at 0.
    EXPECT_EQ(rig.groups.list.offset, 0);

    ScrollRig cycling;
    cycling.settings.Cycle_scroll = 1;
    cycling.settings.ContactList_scroll_deceleration_percent = 100;
    cycling.screens.touch.velocity = -500.0f;
    cycling.timers.start(kTimerFlick, 20);
    ScreenContext c = cycling.context();
    for (int i = 0; i < 4; ++i) flick_tick(c);
    // Past the last row the first comes in again from the bottom of the screen (a negative
    // velocity moves half a pixel less: -499 a tick).
    EXPECT_EQ(cycling.groups.list.offset, 320 - 499);
    EXPECT_TRUE(cycling.timers.running(kTimerFlick));
}

TEST(Scrolling, AnimatedScrollEndsExactlyOnItsTarget) {
    // Both signs, a distance smaller than one step, and a single pixel.
    for (int32_t distance : {-237, 237, -3, 1}) {
        ScrollRig rig;
        ScreenContext c = rig.context();
        scroll_by(c, distance);
        int ticks = 0;
        while (rig.timers.running(kTimerScrollTo) && ticks < 1000) {
            scroll_to_tick(c);
            ++ticks;
        }
        EXPECT_EQ(rig.groups.list.offset, -600 + distance) << distance;
        // Reaching the target resets scroll_target to 0.
        EXPECT_EQ(rig.screens.touch.scroll_target, 0);
    }
    // A divisor of 0 from the settings acts as 1; the list's top stops the scroll.
    ScrollRig rig;
    rig.settings.ContactList_group_search_speed_div = 0;
    ScreenContext c = rig.context();
    scroll_by(c, 1000);
    scroll_to_tick(c);
    // -600 + 1000 would be 400, past the top, so the offset stops at 0 and the timer ends on that
    // tick.
    EXPECT_EQ(rig.groups.list.offset, 0);
    EXPECT_FALSE(rig.timers.running(kTimerScrollTo));
}

TEST(Scrolling, ChangePhoneVisitsThePreferredFirst) {
    ListRig rig;
    ContactRecord* r = rig.add("Ann");
    // Preferred B is index 1. Forward steps go B, A, C and back to B: the preferred phone first,
    // then the others in index order.
    r->details.set_phones({PhoneEntry{0, 1, "A"}, PhoneEntry{1, -2, "B"}, PhoneEntry{2, 3, "C"}});
    r->preferred_phone = r->current_phone = 1;
    rig.settings.Contact_phone_format = "%p";
    rig.lay_out();
    ScreenContext c = rig.context();
    std::vector<std::string> seen{std::string(r->phones()[r->current_phone].number)};
    for (int i = 0; i < 3; ++i) {
        change_phone(c, false);
        seen.push_back(std::string(r->phones()[r->current_phone].number));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "A", "C", "B"}));
    // true steps the other way round that cycle, from B to C.
    change_phone(c, true);
    EXPECT_EQ(std::string(r->phones()[r->current_phone].number), "C");
}

}  // namespace
}  // namespace kelvaro
