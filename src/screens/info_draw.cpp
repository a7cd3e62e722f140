#include <algorithm>
#include <string>

#include "config/drawing_area.h"
#include "config/settings.h"
#include "contacts/contact_model.h"
#include "render/primitives.h"
#include "render/render_state.h"
#include "screens/info_screen.h"
#include "screens/screen.h"
#include "screens/text_room.h"
#include "skin/skin_data.h"
#include "skin/skin_draw.h"

namespace kelvaro {

namespace {

// Contact action code of the favourite button, drawn selected while the contact is one.
constexpr uint8_t kFavouriteButton = 11;

void draw_phone_line(ScreenContext& c, Surface& s, const ContactRecord& r, bool photo) {
    const SkinData& skin = c.skin;
    const SkinBlock& phone = skin.ContactInfo_phone;
    const TextString line = expand_template(r, c.settings.ContactInfo_phone_text_format.view(),
                                            kStartCurrent, c.templates);
    paint_element(s, phone, phone.rect);
    SkinElement look = phone;
    if (r.phones()[r.current_phone].property <= 0)
        look.text_color = skin.ContactInfo_phone_def_text_color;
    const Rect text_rect = photo
                               ? phone.text_rect
                               : beside_missing_photo(phone.text_rect, skin.ContactInfo_photo.rect);
    draw_element_text(s, look, text_rect, line.view());
}

// The templates end their lines with a line-feed byte; the skin's fonts break lines at the
// written separator backslash-n, which a template may also hold.
TextString with_written_breaks(const TextString& text) {
    std::string out;
    for (char ch : text.view()) {
        if (ch == '\n') {
            out += "\\n";
        } else {
            out += ch;
        }
    }
    return TextString(out);
}

// The room a block's text takes where it is dragged to: the drag is bounded by it. A block
// without text takes none.
void measure_block(const SkinElement& look, const Rect& text_rect, const TextString& text,
                   InfoBlock& block, int32_t surface_height) {
    const TextSize size =
        text.empty() ? TextSize{}
                     : element_lines_size(look, text_rect, with_written_breaks(text).view(),
                                          block.x, surface_height);
    block.width = size.width;
    block.height = size.height;
}

// A text block: its element, then its lines moved by the block's drag and clipped to the text
// rectangle. A block without text is not drawn at all, so no empty frame shows.
void draw_block(Surface& s, const SkinElement& look, const Rect& area, const Rect& text_rect,
                const TextString& text, const InfoBlock& block) {
    if (text.empty()) return;
    paint_element(s, look, area);
    // A block at rest ends what does not fit with "…"; dragged, it shows what lies beyond.
    const bool at_rest = block.x == 0 && block.y == 0;
    draw_element_lines(s, look, text_rect, with_written_breaks(text).view(), {block.x, block.y},
                       at_rest ? Overflow::Ellipsis : Overflow::Clip);
}

// The held photo over the whole screen, centred, cut where it is larger.
void draw_full_photo(ScreenContext& c, Surface& s, const Picture& photo) {
    const int32_t w = c.area.w, h = c.area.h;
    const int32_t x = photo.width <= w + 1 ? (w + 1 - photo.width) >> 1 : 0;
    const int32_t y = photo.height <= h + 1 ? (h + 1 - photo.height) >> 1 : 0;
    blit(s, {x, y}, photo,
         rect_of_size(0, 0, std::min(photo.width, w + 1), std::min(photo.height, h + 1)));
}

}  // namespace

void layout_info_screen(ScreenContext& c, const Surface& target) {
    const SkinData& skin = c.skin;
    InfoScreen& info = c.screens.info;
    const bool photo = c.render.info_photo != nullptr;
    const SkinInfoBlock& block1 = skin.ContactInfo_info;
    measure_block(block1, photo ? block1.text_rect : block1.no_photo_text_rect, info.text1,
                  info.block[0], target.height);
    measure_block(skin.ContactInfo_info2, skin.ContactInfo_info2.text_rect, info.text2,
                  info.block[1], target.height);

    // The full-screen photo is decoded once while it is held, again for another contact.
    const ContactRecord* r = c.contacts.current;
    if (!info.full_photo || !photo || !r || !c.actions) {
        info.full_picture.reset();
        info.full_picture_of = nullptr;
    } else if (!info.full_picture || info.full_picture_of != r) {
        info.full_picture = c.actions->contact_photo(*r, c.area.w, c.area.h, false);
        info.full_picture_of = r;
    }
}

void draw_info_screen(ScreenContext& c, Surface& s) {
    const SkinData& skin = c.skin;
    InfoScreen& info = c.screens.info;
    const TouchState& t = c.touch();
    const Picture* photo = c.render.info_photo.get();
    const SkinBackground& background = skin.ContactInfo_background;
    paint_background(s, c.render, background_of(background));
    paint_element(s, skin.ContactInfo_add_block, skin.ContactInfo_add_block.rect);
    if (photo)
        centred_picture(s, skin.ContactInfo_photo.rect, *photo, skin.ContactInfo_photo.center);
    const ContactRecord* r = c.contacts.current;
    paint_element(s, skin.ContactInfo_name, skin.ContactInfo_name.rect);
    if (r) {
        const Rect& name = skin.ContactInfo_name.text_rect;
        draw_element_text(s, skin.ContactInfo_name,
                          photo ? name : beside_missing_photo(name, skin.ContactInfo_photo.rect),
                          r->list_text.view());
        if (r->has_current_phone()) draw_phone_line(c, s, *r, photo != nullptr);
    }
    draw_button(s, skin.ContactInfo_call_button, skin.ContactInfo_call_button_sel, false,
                t.pressed_x, t.pressed_y);
    for (int i = 0; i < SkinData::kInfoButtons; ++i) {
        const SkinButton& b = skin.ContactInfo_button[i];
        const bool favourite = b.function == kFavouriteButton && r && r->favourite == 1;
        draw_button(s, b, skin.ContactInfo_button_sel[i], favourite, t.pressed_x, t.pressed_y);
    }
    const SkinInfoBlock& block1 = skin.ContactInfo_info;
    draw_block(s, block1, photo ? block1.rect : block1.no_photo_rect,
               photo ? block1.text_rect : block1.no_photo_text_rect, info.text1, info.block[0]);
    const SkinBlock& block2 = skin.ContactInfo_info2;
    draw_block(s, block2, block2.rect, block2.text_rect, info.text2, info.block[1]);

    draw_captioned_button(s, skin.ContactInfo_menu_button);

    if (info.full_photo && photo && r && info.full_picture)
        draw_full_photo(c, s, *info.full_picture);
}

}  // namespace kelvaro
