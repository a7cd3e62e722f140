#pragma once

#include <cstdint>

#include "config/rect.h"
#include "config/text_string.h"
#include "render/bitmap_font.h"
#include "skin/skin_data.h"

namespace kelvaro {

struct Surface;

// Paints the element's look on the rectangle; (sx, sy) is where in its picture to start (the
// search keypad passes each key's offset inside the keypad, so one picture holds all keys).
void paint_element(Surface& s, const SkinElement& e, const Rect& r, int32_t sx = 0, int32_t sy = 0);

// One line of text in the element's font, text colour and alignment, ended with "…" where it
// does not fit. Returns the advance.
int32_t draw_element_text(Surface& s, const SkinElement& e, const Rect& r, std::string_view text);

// Lines separated by backslash-n, likewise; returns the height of all lines.
int32_t draw_element_lines(Surface& s, const SkinElement& e, const Rect& r, std::string_view text,
                           TextOffset offset = {}, Overflow overflow = Overflow::Ellipsis);

// The room those lines take (text_lines_size in the element's font and alignment); none without
// a font.
TextSize element_lines_size(const SkinElement& e, const Rect& r, std::string_view text,
                            int32_t x_offset, int32_t surface_height);

// A skin background's look for paint_background.
Background background_of(const SkinBackground& b);

// A button in its normal look, or its twin's while the pressed point (px, py; -1 when nothing
// is pressed) lies inside the button's rectangle or force_selected is set. The rectangle is
// always the button's; look, font, text flags and caption come from the chosen record.
void draw_button(Surface& s, const SkinButton& button, const SkinButton& twin, bool force_selected,
                 int32_t px, int32_t py);

// A button that does nothing here: its look faint over what lies below, its caption halfway
// to the colour below it.
void draw_disabled_button(Surface& s, const SkinButton& button);

// A button in its own look with its caption centred both ways.
void draw_captioned_button(Surface& s, const SkinButton& button);

// Whether x lies in a selector's scroll-bar strip of `width` pixels at the left (on_left = 1)
// or right edge of a drawing area `drawing_width` wide. x < 0 means nothing is pressed.
bool in_scrollbar_zone(int32_t x, int32_t drawing_width, uint8_t on_left, uint32_t width);

}  // namespace kelvaro
