/*
 * Saves and restores the display orientation. force_default_orientation records a non-default
 * orientation in app.main.saved_orientation, and restore_orientation reapplies it, doing nothing
 * while that value is 0.
 */
#include "app/orientation.h"

#include "app/app.h"
#include "platform/display.h"

namespace kelvaro {

void force_default_orientation(App& app) {
    platform::Display& display = *app.platform.display;
    int32_t orientation = display.orientation();
    if (orientation == platform::kOrientationDefault) return;
    app.main.saved_orientation = orientation;
    display.set_orientation(platform::kOrientationDefault);
}

void restore_orientation(App& app) {
    if (app.main.saved_orientation == 0) return;
    app.platform.display->set_orientation(app.main.saved_orientation);
}

}  // namespace kelvaro
