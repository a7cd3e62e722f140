#include "app/redraw.h"

#include "app/app.h"
#include "platform/display.h"
#include "skin/splash.h"

namespace kelvaro {

void redraw(App& app) {
    if (!app.main.window_active) return;
    RenderState& render = app.render;
    if (app.screen_state == kScreenStartUp)
        draw_splash(render, app.skin, app.contacts.load_progress);
    if (present(render.frame, render.back)) app.platform.display->frame_updated();
}

}  // namespace kelvaro
