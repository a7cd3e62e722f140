#pragma once

#include <cstdint>
#include <memory>

#include "config/text_string.h"
#include "render/picture.h"

namespace kelvaro {

struct ContactRecord;
struct ScreenContext;
struct Surface;
struct TouchPoint;

// One of the two text blocks: how far its text is dragged, and the size the text takes (the
// layout measures it before every draw).
struct InfoBlock {
    int32_t x = 0, y = 0;  // 0 or negative
    int32_t width = 0, height = 0;
};

// The contact information screen's own state.
struct InfoScreen {
    TextString text1, text2;
    InfoBlock block[2];
    int32_t phone_travel = 0;  // vertical drag on the phone line not yet turned into steps
    uint8_t full_photo = 0;    // a finger holds the photo: it is shown over the whole screen
    // The photo at full-screen size while it is held, decoded once by the layout, and whose.
    std::unique_ptr<Picture> full_picture;
    const ContactRecord* full_picture_of = nullptr;
};

// Opens the current contact's information with a slide from the left; nothing without one.
void open_info_screen(ScreenContext& context);

// The two texts from their templates, both starting with the preferred phone.
void rebuild_info_texts(ScreenContext& context);

// Loads the current contact's photo for the photo box; none when it has none (or photos are
// off), so no other contact's photo stays there.
void refresh_info_photo(ScreenContext& context);

// Drops the photo and slides back to the list.
void back_to_list(ScreenContext& context);

// Measures the two text blocks and decodes the full-screen photo while it is held.
void layout_info_screen(ScreenContext& context, const Surface& target);
void draw_info_screen(ScreenContext& context, Surface& target);
void info_touch_down(ScreenContext& context, TouchPoint point);
void info_touch_move(ScreenContext& context, TouchPoint point);
void info_touch_up(ScreenContext& context, TouchPoint point);

}  // namespace kelvaro
