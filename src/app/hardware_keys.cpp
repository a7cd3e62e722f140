#include "app/hardware_keys.h"

#include "app/actions.h"
#include "app/app.h"
#include "app/redraw.h"
#include "app/screen_context.h"
#include "platform/window.h"
#include "screens/list_navigation.h"
#include "screens/screen_keys.h"
#include "screens/scrolling.h"
#include "screens/search_keys.h"
#include "skin/skin_select.h"

namespace kelvaro {

namespace {

// The skin chosen and loaded again (for a skin being edited). A missing one keeps the current
// skin, the box has said so; a broken one ends the program as it does at start-up. The list's
// rows take the new sizes where they are.
void update_skin(App& app) {
    const SkinContext context{app.log,  *app.platform.images,   app.render.back,
                              app.area, app.platform.code_page, &app.language};
    const int result = select_and_load_skin(
        app.skin, app.main.program_folder, app.settings.Current_skin, context, *app.platform.shell);
    if (result == kSkinFatal) {
        app.main.window_active = 0;  // nothing is drawn with the half-loaded skin
        app.platform.window->post_quit(1);
        return;
    }
    if (result != kSkinLoaded) return;
    ScreenContext screen = screen_context(app);
    const int32_t offset = app.groups.list.offset;
    lay_out_list(screen, true);
    app.groups.list.offset = offset;
    bound_scroll(app.groups.list, app.area.h, app.settings.Cycle_scroll != 0);
}

constexpr uint32_t kBackspace = 8;

}  // namespace

void typed_character(App& app, uint32_t code_point) {
    if (app.screens.state != ScreenState::List) return;
    ScreenContext context = screen_context(app);
    if (code_point == kBackspace) {
        press_search_key(context, kKeyClear);
    } else if (!type_search_letter(context, code_point)) {
        return;
    }
    redraw(app);
}

void hardware_key_down(App& app, uint32_t key) {
    if (key == 0) return;
    auto handler = screen_class(app.screens.state).key_down;
    if (!handler) return;
    ScreenContext context = screen_context(app);
    if (handler(context, key)) redraw(app);
}

void hardware_key_up(App& app, uint32_t key) {
    if (key == 0) return;
    app.timers.stop(kTimerFlick);
    app.timers.stop(kTimerLongPress);
    const Settings& s = app.settings;
    if (bound_to(s.ContactList_key_update_skin, key)) {
        update_skin(app);
        redraw(app);
        return;
    }
    // During an incoming call the caller-ID screen has every other key.
    if (app.screens.state != ScreenState::CallerId) {
        if (bound_to(s.ContactList_key_hard_minimize, key)) {
            hide_program(app);
            return;
        }
        if (bound_to(s.ContactList_key_hard_close, key)) {
            app.platform.window->post_message(platform::kMsgClose, 0, 0);
            return;
        }
    }
    auto handler = screen_class(app.screens.state).key_up;
    if (!handler) return;
    ScreenContext context = screen_context(app);
    if (handler(context, key)) redraw(app);
}

}  // namespace kelvaro
