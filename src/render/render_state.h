#pragma once

#include <memory>

#include "render/picture.h"
#include "render/surface.h"

namespace kelvaro {

namespace platform {
class Display;
}

// The render engine's part of the program state: the three surfaces and the contact-information
// screen's photo. Every screen is drawn into back (or second_back) and presented onto frame.
struct RenderState {
    // Holds the screen under a translucent overlay and the second image of a slide; allocated
    // only when the TripleBuffer setting is on.
    Surface second_back;
    Surface back;
    // No buffer of its own: base is the display's frame memory.
    Surface frame;
    // The photo of the contact shown on the information screen, or null.
    std::unique_ptr<Picture> info_photo;
};

// Describes all three surfaces from the display with the drawing area less top rows (task bar)
// and bottom rows (menu bar); only the frame surface keeps them as margins.
void configure_surfaces(RenderState& state, platform::Display& display, int32_t top,
                        int32_t bottom);

}  // namespace kelvaro
