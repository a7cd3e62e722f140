#include "app/redraw.h"

#include "app/app.h"

namespace kelvaro {

void redraw(App& app) {
    if (!app.main.window_active) return;
}

}  // namespace kelvaro
