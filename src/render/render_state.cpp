/*
 * Sets up the render state's three surfaces from the display, each given the same top and bottom
 * row counts.
 */
#include "render/render_state.h"

namespace kelvaro {

void configure_surfaces(RenderState& state, platform::Display& display, int32_t top,
                        int32_t bottom) {
    configure_surface(state.second_back, display, top, bottom, false);
    configure_surface(state.back, display, top, bottom, false);
    configure_surface(state.frame, display, top, bottom, true);
}

}  // namespace kelvaro
