/*
 * Thin helpers that take a skin record's look (style, level, colours, picture, font, alignment)
 * and pass it to the render primitives. The button helpers choose or copy a record before drawing,
 * so the skin data passed in is never modified.
 */
#include "skin/skin_draw.h"

#include "render/bitmap_font.h"
#include "render/primitives.h"
#include "render/surface.h"

namespace kelvaro {

void paint_element(Surface& s, const SkinElement& e, const Rect& r, int32_t sx, int32_t sy) {
    const Paint paint{e.paint,       e.level,       static_cast<Pixel>(e.color),
                      e.grad1_color, e.grad2_color, e.picture_ref};
    paint_style(s, r, paint, {sx, sy});
}

Background background_of(const SkinBackground& b) {
    return Background{b.paint, b.level, static_cast<Pixel>(b.color), b.picture_ref};
}

int32_t draw_element_text(Surface& s, const SkinElement& e, const Rect& r, std::string_view text) {
    // No resolved font means nothing is drawn and an advance of 0.
    if (!e.text_font_ref) return 0;
    return draw_text(s, r, text, *e.text_font_ref, static_cast<Pixel>(e.text_color), e.text_align,
                     Overflow::Ellipsis);
}

int32_t draw_element_lines(Surface& s, const SkinElement& e, const Rect& r, std::string_view text,
                           TextOffset offset, Overflow overflow) {
    if (!e.text_font_ref) return 0;
    return draw_text_lines(s, r, text, *e.text_font_ref, static_cast<Pixel>(e.text_color),
                           e.text_align, overflow, offset);
}

TextSize element_lines_size(const SkinElement& e, const Rect& r, std::string_view text,
                            int32_t x_offset, int32_t surface_height) {
    if (!e.text_font_ref) return {};
    return text_lines_size(r, text, *e.text_font_ref, e.text_align, x_offset, surface_height);
}

void draw_button(Surface& s, const SkinButton& button, const SkinButton& twin, bool force_selected,
                 int32_t px, int32_t py) {
    const bool selected = force_selected || button.rect.contains(px, py);
    const SkinButton& look = selected ? twin : button;
    paint_element(s, look, button.rect);
    draw_element_text(s, look, button.rect, look.text.view());
}

void draw_disabled_button(Surface& s, const SkinButton& button) {
    constexpr int kFaintLevel = 12;  // sixteenths of the screen below that show through
    const Rect& r = button.rect;
    // Centre pixel of the button; it is read only when it lies on a drawable surface.
    const int32_t cx = r.left + r.width() / 2, cy = r.top + r.height() / 2;
    const bool inside = s.drawable() && cx >= 0 && cy >= 0 && cx < s.width && cy < s.height;
    SkinButton look = button;
    if (inside)
        look.text_color = blend_pixel(static_cast<Pixel>(button.text_color), *s.at(cx, cy), 8);
    // Only raises the level: a button already at 12 or more keeps its own.
    if (button.level < kFaintLevel) look.level = kFaintLevel;
    paint_element(s, look, r);
    draw_element_text(s, look, r, look.text.view());
}

void draw_captioned_button(Surface& s, const SkinButton& button) {
    paint_element(s, button, button.rect);
    // A copy carries the centred alignment, so this button's loaded text_align stays as it is.
    SkinElement caption = button;
    caption.text_align = Align::MiddleCentre;
    draw_element_text(s, caption, button.rect, button.text.view());
}

bool in_scrollbar_zone(int32_t x, int32_t drawing_width, uint8_t on_left, uint32_t width) {
    if (x < 0 || x >= drawing_width) return false;
    // Held in 64 bits so a huge unsigned width cannot wrap negative; width 20 in a 240-wide area
    // makes the right strip x 220..239.
    const auto strip = static_cast<int64_t>(width);
    if (on_left == 1) return x < strip;
    // Any on_left other than 0 or 1 has no strip.
    return on_left == 0 && x >= drawing_width - strip;
}

}  // namespace kelvaro
