/*
 * Draws the screen in front and presents it; the sliding transition composes its own frame
 * instead, and the display hears of a new frame only when that step reports one.
 */
#include "app/redraw.h"

#include "app/app.h"
#include "app/screen_context.h"
#include "platform/display.h"
#include "screens/slide.h"

namespace kelvaro {

void redraw(App& app) {
    if (!app.main.window_active) return;
    RenderState& render = app.render;
    ScreenContext context = screen_context(app);
    if (app.screens.state == ScreenState::Sliding) {
        if (compose_slide(context)) app.platform.display->frame_updated();
        return;
    }
    draw_screen(context, app.screens.state, render.back);
    if (present(render.frame, render.back)) app.platform.display->frame_updated();
}

}  // namespace kelvaro
