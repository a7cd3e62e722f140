#include "contacts/contact_model.h"
#include "render/render_state.h"
#include "screens/list_screen.h"
#include "screens/screen.h"
#include "skin/splash.h"

namespace kelvaro {

namespace {

void draw_start_up(ScreenContext& c, Surface&) {
    draw_splash(c.render, c.skin, c.contacts.load_progress);
}

constexpr ScreenClass kListScreen{draw_list, list_touch_down, list_touch_move, list_touch_up};
constexpr ScreenClass kStartUpScreen{draw_start_up};
constexpr ScreenClass kEmptyScreen{};

}  // namespace

const ScreenClass& screen_class(uint8_t state) {
    switch (state) {
        case kScreenList:
            return kListScreen;
        case kScreenStartUp:
            return kStartUpScreen;
        default:
            return kEmptyScreen;
    }
}

}  // namespace kelvaro
