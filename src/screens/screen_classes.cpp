// The screen states' classes, one array indexed by the state, from screens/screens.def. Each
// screen defines its class in its own file.
#include <array>

#include "contacts/contact_model.h"
#include "render/render_state.h"
#include "screens/screen.h"
#include "skin/splash.h"

namespace kelvaro {

#define SCREEN(state, number, screen_class) extern const ScreenClass screen_class;
#include "screens/screens.def"

namespace {

// Until the contacts are read, the window shows the skin's splash with its progress.
void draw_start_up(ScreenContext& c, Surface&) {
    draw_splash(c.render, c.skin, c.contacts.load_progress);
}

constexpr auto kScreenClasses = [] {
    std::array<const ScreenClass*, 256> classes{};
    classes.fill(&kNoScreenClass);
#define SCREEN(state, number, screen_class) classes[number] = &screen_class;
#include "screens/screens.def"
    return classes;
}();

}  // namespace

extern const ScreenClass kStartUpScreenClass = {.draw = draw_start_up};
extern const ScreenClass kNoScreenClass = {};

const ScreenClass& screen_class(ScreenState state) {
    return *kScreenClasses[static_cast<uint8_t>(state)];
}

void draw_screen(ScreenContext& c, ScreenState state, Surface& target) {
    const ScreenClass& screen = screen_class(state);
    if (screen.layout) screen.layout(c, target);
    if (screen.draw) screen.draw(c, target);
}

}  // namespace kelvaro
