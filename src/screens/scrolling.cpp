/*
 * Moves scrollers by finger drags, by flicks that slow each tick and by animated scrolls of a set
 * distance. After each move, bound_scroll either clamps the offset or, with cycling, wraps it. An
 * offset of 0 shows the top and grows negative as the content moves up. start_fling and scroll_by
 * start their timers with Timer_resolution. Each tick updates the active scroller and stops its
 * timer when the motion ends or, without cycling, when a limit is hit.
 */
#include "screens/scrolling.h"
#include "config/wrapping.h"

#include <cmath>
#include <cstdlib>

#include "config/drawing_area.h"
#include "config/settings.h"
#include "contacts/contact_model.h"
#include "screens/screen.h"

namespace kelvaro {

namespace {

// With no active scroller set, the ticks move the group list.
ScrollArea* active(ScreenContext& c) {
    return c.screens.active_scroll ? c.screens.active_scroll : &c.groups.list;
}

}  // namespace

bool drag_scroll(ScreenContext& c, ScrollArea& scroll, int32_t y, bool cycle) {
    const Settings& s = c.settings;
    TouchState& t = c.touch();
    const int64_t down = std::llabs(static_cast<int64_t>(y) - t.start_y);
    // Example: with a start-move height of 10 and content taller than the screen, a finger 12
    // pixels from its start begins the drag; once begun, the drag stays on.
    if (!t.drag_started && (scroll.content > c.area.h || cycle) &&
        down > s.ContactList_start_move_height)
        t.drag_started = 1;
    if (!t.drag_started) return false;
    // Reverse_scroll 1 flips the direction. With previous_y 100 and y 90, the step is -10 normally
    // and +10 reversed.
    const int64_t step = s.Reverse_scroll == 1 ? static_cast<int64_t>(t.previous_y) - y
                                               : static_cast<int64_t>(y) - t.previous_y;
    scroll.offset = wrap32(scroll.offset + step);
    bound_scroll(scroll, c.area.h, cycle);
    return true;
}

bool bound_scroll(ScrollArea& scroll, int32_t screen, bool cycle) {
    const int64_t offset = scroll.offset;
    // With cycling, content pushed below the screen reappears above it at -content, and content
    // pushed above it comes back from the screen's bottom edge.
    if (cycle) {
        if (offset > screen) {
            scroll.offset = wrap32(-static_cast<int64_t>(scroll.content));
            return true;
        }
        if (offset < -static_cast<int64_t>(scroll.content)) {
            scroll.offset = screen;
            return true;
        }
        return false;
    }
    if (offset >= 1) {
        scroll.offset = 0;
        return true;
    }
    // A list shorter than the screen keeps its top at the top.
    const int64_t lowest = std::min<int64_t>(0, static_cast<int64_t>(screen) - scroll.content);
    if (offset < lowest) {
        scroll.offset = wrap32(lowest);
        return true;
    }
    return false;
}

void start_fling(ScreenContext& c) {
    TouchState& t = c.touch();
    // A duration of zero or less is taken as 1, so the division cannot fault.
    const int32_t duration = t.duration > 0 ? t.duration : 1;
    const int64_t distance = static_cast<int64_t>(t.dy) * c.settings.ContactList_scroll_speed;
    // The division is integer before the float conversion, so the velocity is whole: dy 30, speed
    // 10, duration 100 gives 3.
    t.velocity = static_cast<float>(distance / duration);
    c.timers.start(kTimerFlick, c.settings.Timer_resolution);
}

void start_flick(ScreenContext& c) {
    start_fling(c);
    c.contacts.current = nullptr;
    if (c.groups.history_mode) c.groups.current_entry = nullptr;
}

void scroll_by(ScreenContext& c, int32_t distance) {
    TouchState& t = c.touch();
    // While an animated scroll runs, the new distance is added to what remains of it.
    if (c.timers.running(kTimerScrollTo)) {
        t.scroll_target = wrap32(static_cast<int64_t>(t.scroll_target) + distance);
        return;
    }
    t.scroll_target = distance;
    c.timers.start(kTimerScrollTo, c.settings.Timer_resolution);
}

void flick_tick(ScreenContext& c) {
    TouchState& t = c.touch();
    ScrollArea& scroll = *active(c);
    // Adding 0.5 and truncating rounds positive speeds to nearest; -2.7 gives -2.
    const auto step = static_cast<int64_t>(static_cast<double>(t.velocity) + 0.5);
    scroll.offset = wrap32(scroll.offset + step);
    const bool cycle = c.settings.Cycle_scroll != 0;
    // With cycling, a wrap does not end the flick.
    if (bound_scroll(scroll, c.area.h, cycle) && !cycle) c.timers.stop(kTimerFlick);
    // The flick stops once the velocity's magnitude drops below 1.
    if (std::trunc(t.velocity) == 0.0f) c.timers.stop(kTimerFlick);
    // Deceleration percent 90 turns 10 into 9, then 8.1, and so on.
    t.velocity =
        static_cast<float>(c.settings.ContactList_scroll_deceleration_percent) * t.velocity * 0.01f;
}

void scroll_to_tick(ScreenContext& c) {
    TouchState& t = c.touch();
    ScrollArea& scroll = *active(c);
    const int32_t divisor = c.settings.ContactList_group_search_speed_div >= 1
                                ? c.settings.ContactList_group_search_speed_div
                                : 1;
    // Example target 100 with divisor 4: steps 25, 18, and so on. Once the remainder is below the
    // divisor, the step is ±1, so the target always reaches 0.
    int32_t step = t.scroll_target / divisor;
    if (step == 0) step = t.scroll_target < 1 ? -1 : 1;
    scroll.offset = wrap32(static_cast<int64_t>(scroll.offset) + step);
    t.scroll_target = wrap32(static_cast<int64_t>(t.scroll_target) - step);
    if (t.scroll_target == 0) c.timers.stop(kTimerScrollTo);
    const bool cycle = c.settings.Cycle_scroll != 0;
    if (bound_scroll(scroll, c.area.h, cycle) && !cycle) c.timers.stop(kTimerScrollTo);
}

}  // namespace kelvaro
