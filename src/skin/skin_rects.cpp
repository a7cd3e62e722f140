/*
 * Turns skin rectangles, written relative to an edge, into absolute coordinates once the skin has
 * loaded. Screen rectangles and the three button arrays are placed against the drawing area, where
 * a negative coordinate counts back from its width or height; contact and head row parts are
 * placed against the row width and each row's height; text and key rectangles go inside their
 * container only when the skin gave them. Containers are placed first, so the later steps offset
 * from absolute corners.
 */
#include "skin/skin_rects.h"

#include <cstdint>
#include <initializer_list>

#include "config/wrapping.h"

namespace kelvaro {

namespace {

// Sums wrap around in 32 bits, as the phone did them.
void from_screen_edges(Rect& r, int32_t w, int32_t h) {
    // E.g. left -10 on a 240-wide area becomes 230; non-negative values stay.
    if (r.left < 0) r.left = wrap_add(r.left, w);
    if (r.right < 0) r.right = wrap_add(r.right, w);
    if (r.top < 0) r.top = wrap_add(r.top, h);
    if (r.bottom < 0) r.bottom = wrap_add(r.bottom, h);
}

void inside_container(Rect& r, const Rect& c) {
    // Non-negative values offset from the container's left or top, negative ones from its right or
    // bottom: with container left 10 and right 110, left 5 gives 15 and right -5 gives 105.
    r.left = r.left >= 0 ? wrap_add(c.left, r.left) : wrap_add(c.right, r.left);
    r.right = r.right >= 0 ? wrap_add(c.left, r.right) : wrap_add(c.right, r.right);
    r.top = r.top >= 0 ? wrap_add(c.top, r.top) : wrap_add(c.bottom, r.top);
    r.bottom = r.bottom >= 0 ? wrap_add(c.top, r.bottom) : wrap_add(c.bottom, r.bottom);
}

void list_edge(uint32_t& edge, int32_t w) {
    // Read as signed so a negative skin value shows; with w 240, -1 becomes 238 and -10 becomes
    // 229.
    auto value = static_cast<int32_t>(edge);
    // -1 stands for w - 2: the phone's rule, kept so existing skins place the list alike.
    if (value < 0) edge = static_cast<uint32_t>(wrap_add(wrap_add(value, w), -1));
}

// Finds the entry bound to this exact Rect by address; a rectangle that no entry binds counts as
// not given.
bool found(const ParamTable& table, const Rect& r) {
    for (const ParamEntry& e : table.entries()) {
        const Rect* const* d = std::get_if<Rect*>(&e.destination);
        if (d && *d == &r) return e.found;
    }
    return false;
}

}  // namespace

void make_skin_rects_absolute(SkinData& s, const DrawingArea& area, const ParamTable& table) {
    const int32_t w = area.w, h = area.h;

    std::initializer_list<Rect*> screen = {&s.SplashScreen.picture_add_rect,
                                           &s.SplashScreen.progress_rect,
                                           &s.ContactList_keyboard.rect,
                                           &s.ContactList_abc_select_button.rect,
                                           &s.ContactList_group_select_button.rect,
                                           &s.ContactList_main_menu_button.rect,
                                           &s.ContactList_keyboard_button.rect,
                                           &s.ContactInfo_menu_button.rect,
                                           &s.GroupSelect_item.text_rect,
                                           &s.ContactInfo_menu_item.text_rect,
                                           &s.ContactList_main_menu_item.text_rect,
                                           &s.ContactInfo_photo.rect,
                                           &s.ContactInfo_add_block.rect,
                                           &s.ContactInfo_info.rect,
                                           &s.ContactInfo_info2.rect,
                                           &s.ContactInfo_info.no_photo_rect,
                                           &s.ContactInfo_phone.rect,
                                           &s.ContactInfo_name.rect,
                                           &s.ContactInfo_call_button.rect,
                                           &s.CallerID_photo.rect,
                                           &s.CallerID_add_block.rect,
                                           &s.CallerID_name.rect,
                                           &s.CallerID_phone.rect,
                                           &s.CallerID_answer_button.rect,
                                           &s.CallerID_reject_button.rect,
                                           &s.CallerID_info.rect};
    for (Rect* r : screen) from_screen_edges(*r, w, h);
    for (SkinButton& b : s.ContactList_button) from_screen_edges(b.rect, w, h);
    for (SkinButton& b : s.ContactInfo_button) from_screen_edges(b.rect, w, h);
    for (SkinButton& b : s.CallerID_button) from_screen_edges(b.rect, w, h);

    list_edge(s.ContactList_left, w);
    list_edge(s.ContactList_right, w);

    // Row parts count back from the contact row width rather than from the drawing area's.
    const int32_t row_width = contact_row_width(s);
    auto in_row = [row_width](Rect& r, uint32_t height) {
        from_screen_edges(r, row_width, static_cast<int32_t>(height));
    };
    in_row(s.Contact.text_rect, s.Contact.height);
    in_row(s.Contact.phone_rect, s.Contact.height);
    in_row(s.Contact.photo_rect, s.Contact.height);
    in_row(s.GroupHead.text_rect, s.GroupHead.height);
    in_row(s.AbcHead.text_rect, s.AbcHead.height);

    // The no-photo text rectangle starts as the skin's own text rectangle of the info block.
    if (found(table, s.ContactInfo_info.text_rect)) {
        // Copied before the loop below moves ContactInfo_info.text_rect inside rect, so both
        // placements start from the skin's relative values.
        s.ContactInfo_info.no_photo_text_rect = s.ContactInfo_info.text_rect;
        inside_container(s.ContactInfo_info.no_photo_text_rect, s.ContactInfo_info.no_photo_rect);
    }
    auto inside = [&table](Rect& r, const Rect& container) {
        // A rectangle the skin left out keeps its values instead of gaining the container's
        // corner.
        if (found(table, r)) inside_container(r, container);
    };
    for (Rect& r : s.ContactList_keyboard.button_rect) inside(r, s.ContactList_keyboard.rect);
    // The cast gives the braced list one element type, SkinBlock*.
    for (SkinBlock* b :
         {static_cast<SkinBlock*>(&s.ContactInfo_info), &s.ContactInfo_info2, &s.ContactInfo_phone,
          &s.ContactInfo_name, &s.CallerID_name, &s.CallerID_phone, &s.CallerID_info})
        inside(b->text_rect, b->rect);

    // Photo decode size from the row-relative photo rectangle, e.g. left 4 and right 52 give width
    // 48.
    s.list_photo_width = wrap_sub(s.Contact.photo_rect.right, s.Contact.photo_rect.left);
    s.list_photo_height = wrap_sub(s.Contact.photo_rect.bottom, s.Contact.photo_rect.top);
}

}  // namespace kelvaro
