/*
 * Runs the horizontal slide between two screens. slide_to draws the target screen once, puts the
 * seam at one edge and starts timer 130. Each slide_tick moves the seam by a share of the distance
 * left and sets the target state at the far edge. compose_slide then puts the picture onto the
 * frame. With TripleBuffer and a drawable second back surface, the old and new screens are joined
 * side by side at the seam. Otherwise the frame keeps the old picture and is shifted by the seam's
 * movement since the last compose, with the back surface filling the gap.
 */
#include "screens/slide.h"

#include "config/drawing_area.h"
#include "config/settings.h"
#include "render/render_state.h"
#include "screens/list_navigation.h"
#include "screens/screen.h"

namespace kelvaro {

namespace {

// Where a slide's new screen is drawn: beside the old one, or over it while the frame keeps
// the old picture.
Surface& slide_surface(ScreenContext& c) {
    RenderState& render = c.render;
    return c.settings.TripleBuffer && render.second_back.drawable() ? render.second_back
                                                                    : render.back;
}

// Adds 0.5 and truncates, so 2.5 gives 3 and 2.4 gives 2.
int32_t rounded(float step) {
    return static_cast<int32_t>(static_cast<double>(step) + 0.5);
}

}  // namespace

void slide_to(ScreenContext& c, ScreenState target, uint8_t side) {
    // From here the finger counts as not pressed, even while a touch is still in progress.
    c.touch().clear_pressed();
    stop_list_animations(c);
    if (target == ScreenState::List) c.screens.active_scroll = &c.groups.list;
    SlideState& slide = c.screens.slide;
    // With side 1 the seam starts at the full width and moves left (direction -1) to 0; with side
    // 0 it starts at 0 and moves right to the width. composed starts equal to offset, so the frame
    // is not shifted before the first tick.
    slide.offset = side == 1 ? c.area.w : 0;
    slide.composed = slide.offset;
    slide.direction = side == 1 ? -1 : 1;
    slide.side = side;
    slide.target = target;
    slide.step = 0.0f;
    c.screens.state = ScreenState::Sliding;
    // The target is drawn only here; the ticks only move the seam over this picture.
    draw_screen(c, target, slide_surface(c));
    c.timers.start(kTimerSlide, c.settings.Timer_resolution);
}

void slide_tick(ScreenContext& c) {
    SlideState& slide = c.screens.slide;
    const int32_t w = c.area.w;
    // The step is the distance left divided by the speed divisor. For example, width 240,
    // direction -1, offset 240 and divisor 4 give a step of 60, leaving 180; the next step is 45,
    // leaving 135. The slide is fast at first and slows toward the end.
    const int32_t remaining = slide.direction < 1 ? slide.offset : w - slide.offset;
    const int32_t divisor = c.settings.Window_change_slide_speed_div >= 1
                                ? c.settings.Window_change_slide_speed_div
                                : 1;
    float step = static_cast<float>(remaining) / static_cast<float>(divisor);
    int32_t whole = static_cast<int32_t>(step);
    if (whole < 0) whole = 0;
    // Without this the slide could stall. With 1 pixel left and divisor 4, the step would be 0.25,
    // which rounds to 0. Setting it to 0.5 makes it round to 1, so the seam always reaches the
    // edge.
    if (static_cast<int32_t>(static_cast<double>(whole) + 0.5) == 0) step = 0.5f;
    slide.step = step;
    // The sum is computed in 64 bits, so offset plus step cannot overflow before it is
    // range-checked.
    const int64_t offset =
        static_cast<int64_t>(slide.offset) + static_cast<int64_t>(slide.direction) * rounded(step);
    // Strictly inside the area the slide goes on. At or past an edge the seam is clamped to 0 or
    // the width, the timer stops and the target state takes over.
    if (offset > 0 && offset < w) {
        slide.offset = static_cast<int32_t>(offset);
        return;
    }
    c.timers.stop(kTimerSlide);
    slide.offset = offset <= 0 ? 0 : w;
    c.screens.state = slide.target;
}

bool compose_slide(ScreenContext& c) {
    RenderState& render = c.render;
    SlideState& slide = c.screens.slide;
    // Side 1 puts the old screen (back) on the left and the new one on the right; side 0 swaps
    // them.
    if (&slide_surface(c) == &render.second_back) {
        const Surface& left = slide.side == 1 ? render.back : render.second_back;
        const Surface& right = slide.side == 1 ? render.second_back : render.back;
        return compose_side_by_side(render.frame, left, right, slide.offset);
    }
    // The frame is moved by what the seam moved since it was last composed, so a redraw between
    // two ticks leaves it as it is.
    const int32_t step = slide.offset - slide.composed;
    // An unmoved seam reports no change, so a redraw between ticks leaves the frame as it is.
    if (step == 0) return false;
    slide.composed = slide.offset;
    return shift_and_fill(render.frame, render.back, slide.offset, step);
}

}  // namespace kelvaro
