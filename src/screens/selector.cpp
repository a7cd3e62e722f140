/*
 * Shared pieces of the selector screens: the letter grid, the group list and the two menus. With
 * triple buffering, prepare_selector_background paints the menu background once into the second
 * back buffer, and draw_selector_background then presents that copy. strip_move turns a finger on
 * the scroll strip into scroll_step and starts kTimerSelectorScroll, whose tick, auto_scroll_tick,
 * applies that step to the active scroller. draw_selector_rows paints only the rows that meet the
 * screen, and item_at hit-tests a touch against the same scrolled rows.
 */
#include "screens/selector.h"
#include "config/wrapping.h"

#include <algorithm>

#include "config/drawing_area.h"
#include "config/settings.h"
#include "render/primitives.h"
#include "render/render_state.h"
#include "screens/screen.h"
#include "skin/skin_data.h"
#include "skin/skin_draw.h"

namespace kelvaro {

namespace {

ScrollArea& active(ScreenContext& c) {
    return c.screens.active_scroll ? *c.screens.active_scroll : c.groups.list;
}

}  // namespace

// Any other state gets a default, empty view.
SelectorView selector_view(ScreenState state, SelectorScreen& selector, GroupState& groups) {
    switch (state) {
        case ScreenState::Letters:
            return {&groups.letter_list, &groups.letters};
        case ScreenState::Groups:
            return {&groups.group_list, &groups.groups};
        case ScreenState::InfoMenu:
            return {&selector.info_menu.list, &selector.info_menu.scroll};
        case ScreenState::MainMenu:
            return {&selector.main_menu.list, &selector.main_menu.scroll};
        default:
            return {};
    }
}

// A divisor below 1 is taken as 1, so no division by zero or sign flip.
int32_t speed_divisor(int32_t divisor) {
    return divisor >= 1 ? divisor : 1;
}

void prepare_selector_background(ScreenContext& c, const SkinBackground& background) {
    RenderState& render = c.render;
    // The flag is cleared first, so any early return leaves draws painting the background
    // directly.
    c.screens.selector.background_ready = 0;
    if (background.level == 0 || !c.settings.TripleBuffer || !render.second_back.drawable()) return;
    if (!present(render.second_back, render.back)) return;
    paint_background(render.second_back, render, background_of(background));
    c.screens.selector.background_ready = 1;
}

void draw_selector_background(ScreenContext& c, const SkinBackground& background, Surface& target) {
    RenderState& render = c.render;
    // The cached copy is used only when it is not itself the target and present returns true;
    // otherwise the background is painted.
    if (c.screens.selector.background_ready && &target != &render.second_back &&
        present(target, render.second_back))
        return;
    paint_background(target, render, background_of(background));
}

void draw_scroll_arrows(ScreenContext& c, Surface& s, const SkinScrollbar& strip, uint32_t colour) {
    const TouchState& t = c.touch();
    const int32_t w = c.area.w, h = c.area.h;
    // Arrows show only while tracking and while the press lies in the strip zone.
    if (!t.tracking || !in_scrollbar_zone(t.pressed_x, w, strip.on_left, strip.width)) return;
    const auto width = static_cast<int32_t>(strip.width);
    // Example for a right strip of width 40 on w 240: x1 is 210 and x2 is 229, the middle half of
    // the strip.
    const int32_t x1 = strip.on_left == 1 ? width / 4 - 1 : w - width * 3 / 4;
    const int32_t x2 = strip.on_left == 1 ? width * 3 / 4 : w - width / 4 - 1;
    // Only the low four bits of the transparency setting are used.
    const int level = c.settings.Scrollbar_transparency & 15;
    const int32_t y = t.pressed_y;
    for (int32_t i = 0; i < 6; ++i) {
        // Example h 480: the first arrow spans 90-110 and each next one starts 60 lower. The first
        // three point up and show when their top is at or below the finger. The last three show
        // when their bottom is at or above it.
        const int32_t top = i * h / 8 + h / 12 + h / 8 - h / 48;
        const int32_t bottom = top + h / 24;
        const bool up = i < 3;
        if (up ? top >= y : y >= bottom)
            filled_triangle(s, x1, top, x2, bottom, static_cast<Pixel>(colour), up, level);
    }
}

void strip_move(ScreenContext& c, TouchPoint p, const SkinScrollbar& strip, bool scrollbar,
                int32_t speed_div) {
    if (!scrollbar) return;
    if (in_scrollbar_zone(p.x, c.area.w, strip.on_left, strip.width)) {
        // Example h 320, y 60, divisor 4: (160 - 60) / 4 = 25. Above the middle the step is
        // positive and moves toward the top; below it the step is negative.
        c.screens.selector.scroll_step = ((c.area.h >> 1) - p.y) / speed_divisor(speed_div);
        if (!c.timers.running(kTimerSelectorScroll))
            c.timers.start(kTimerSelectorScroll, c.settings.Timer_resolution);
    } else {
        c.timers.stop(kTimerSelectorScroll);
    }
}

void auto_scroll_tick(ScreenContext& c) {
    ScrollArea& scroll = active(c);
    const int32_t h = c.area.h;
    // Content that fits the screen never auto-scrolls.
    if (scroll.content <= h) {
        c.timers.stop(kTimerSelectorScroll);
        return;
    }
    int64_t offset = static_cast<int64_t>(scroll.offset) + c.screens.selector.scroll_step;
    // Example h 320 with content 500: lowest is -179. Reaching either limit clamps the offset and
    // stops the timer.
    const int64_t lowest = static_cast<int64_t>(h) - scroll.content + 1;
    if (offset >= 1) {
        offset = 0;
        c.timers.stop(kTimerSelectorScroll);
    } else if (offset < lowest) {
        offset = lowest;
        c.timers.stop(kTimerSelectorScroll);
    }
    scroll.offset = wrap32(offset);
}

void draw_selector_rows(ScreenContext& c, Surface& s, const SelectorList& list, int32_t scroll,
                        uint32_t height, const Rect& caption,
                        const std::function<SkinElement(const SelectorItem&)>& look_of) {
    const int32_t w = c.area.w, h = c.area.h;
    const auto rows = static_cast<int64_t>(height);
    for (const SelectorItem& item : list.items) {
        const int64_t top = static_cast<int64_t>(item.top) + scroll;
        const int64_t bottom = top + rows - 1;
        // Rows above the screen are skipped. The break assumes the items are ordered by top, as
        // lay_out_rows builds them.
        if (bottom < 0) continue;
        if (top >= h) break;
        const SkinElement look = look_of(item);
        paint_element(s, look, {0, static_cast<int32_t>(top), w - 1, static_cast<int32_t>(bottom)});
        const int64_t text_top = top + caption.top;
        // The text box is the caption rectangle clamped to the screen's width, starting
        // caption.top below the row's top and one row height tall.
        const Rect text{std::max(0, caption.left), static_cast<int32_t>(text_top),
                        std::min(w - 1, caption.right), static_cast<int32_t>(text_top + rows - 1)};
        draw_element_text(s, look, text, item.text.view());
    }
}

// Returns the index of the first row containing the point, with the scroll added to y only, or -1
// when none does.
int32_t item_at(const SelectorList& list, int32_t scroll, TouchPoint p) {
    for (size_t i = 0; i < list.items.size(); ++i) {
        const SelectorItem& item = list.items[i];
        const int64_t top = static_cast<int64_t>(item.top) + scroll;
        const int64_t bottom = static_cast<int64_t>(item.bottom) + scroll;
        if (p.x >= item.left && p.x <= item.right && p.y >= top && p.y <= bottom)
            return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace kelvaro
