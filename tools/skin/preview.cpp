#include "preview.h"

#include <cstdio>
#include <string>
#include <vector>

#include "config/log.h"
#include "platform/device/images_qt.h"
#include "render/image_fit.h"
#include "render/primitives.h"
#include "render/render_state.h"
#include "render/surface_png.h"
#include "skin/skin_draw.h"
#include "skin/skin_loader.h"
#include "skin/skin_rects.h"
#include "skin/skin_table.h"
#include "skin/splash.h"

namespace kelvaro::skin_tool {

namespace {

// Sample rows: name, phone, and whether a letter head goes before the row.
struct SampleRow {
    const char* name;
    const char* phone;
    const char* head;
};

// Cyrillic samples are Windows-1251, as the program's texts are.
const SampleRow kRows[] = {
    {"Anna Abbott", "+44 20 7946 0101", "A"},
    {"Andrew Baker", "Mobile: +1 555 0142", nullptr},
    {"Bella Chen", "+49 30 901820", "B"},
    {"Boris Novak", "Work: +420 2 2481 0000", nullptr},
    {"\xC0\xED\xED\xE0 \xCF\xE5\xF2\xF0\xEE\xE2\xE0", "+7 495 123-45-67", "\xC0"},
    {"Carlos Diaz", "+34 91 123 4567", "C"},
    {"Chloe Evans", "+61 2 9374 4000", nullptr},
    {"Daniel Fox", "+1 202 555 0199", "D"},
};

void text(Surface& s, const SkinElement& e, const Rect& r, const char* t) {
    draw_element_text(s, e, r, t, static_cast<int32_t>(std::string(t).size()));
}

Rect offset(const Rect& r, int32_t dx, int32_t dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

void list_buttons(Surface& s, const SkinData& k, int forced) {
    for (int i = 0; i < SkinData::kListButtons; ++i)
        draw_button(s, k.ContactList_button[i], k.ContactList_button_sel[i], i == forced, -1, -1);
    for (const SkinButton* b :
         {&k.ContactList_abc_select_button, &k.ContactList_group_select_button,
          &k.ContactList_main_menu_button, &k.ContactList_keyboard_button}) {
        paint_element(s, *b, b->rect);
        SkinElement caption = *b;
        caption.text_center = 3;
        text(s, caption, b->rect, b->text.c_str());
    }
}

// The list as the list screen lays it out: group head, letter heads, rows, one selected.
void list(Surface& s, const RenderState& render, const SkinData& k, const char* group) {
    paint_background(k.Background.style, s, render, static_cast<Pixel>(k.Background.color),
                     k.Background.picture_ref);
    const int32_t left = static_cast<int32_t>(k.ContactList_left);
    const int32_t right = static_cast<int32_t>(k.ContactList_right);
    const int32_t after = static_cast<int32_t>(k.Contact.pixels_after);
    int32_t y = k.ContactList_abc_select_button.rect.bottom + 1;
    if (group) {
        const Rect head{left, y, right, y + static_cast<int32_t>(k.GroupHead.height) - 1};
        paint_element(s, k.GroupHead, head);
        text(s, k.GroupHead, offset(k.GroupHead.text_rect, left, y), group);
        y = head.bottom + after + 1;
    }
    for (size_t i = 0; i < std::size(kRows) && y < s.height; ++i) {
        const SampleRow& row = kRows[i];
        if (row.head) {
            const Rect head{left, y, right, y + static_cast<int32_t>(k.AbcHead.height) - 1};
            paint_element(s, k.AbcHead, head);
            text(s, k.AbcHead, offset(k.AbcHead.text_rect, left, y), row.head);
            y = head.bottom + after + 1;
        }
        const Rect r{left, y, right, y + static_cast<int32_t>(k.Contact.height) - 1};
        const bool selected = i == 1;
        const SkinElement& look =
            selected ? static_cast<const SkinElement&>(k.SelectedContact) : k.Contact;
        const SkinPhoneLine& phone =
            selected ? static_cast<const SkinPhoneLine&>(k.SelectedContact) : k.Contact;
        paint_element(s, look, r);
        text(s, look, offset(k.Contact.text_rect, left, y), row.name);
        SkinElement phone_look = look;
        phone_look.text_font_ref = phone.phone_font_ref;
        phone_look.text_color = i == 3 ? phone.phone_def_color : phone.phone_color;
        phone_look.text_center = phone.phone_center;
        text(s, phone_look, offset(k.Contact.phone_rect, left, y), row.phone);
        y = r.bottom + after + 1;
    }
}

void keypad(Surface& s, const SkinData& k, int pressed) {
    const SkinKeyboard& pad = k.ContactList_keyboard;
    for (int i = 0; i < SkinKeyboard::kKeys; ++i) {
        const Rect& r = pad.button_rect[i];
        const SkinElement& look = i == pressed ? k.ContactList_keyboard_sel : pad;
        paint_element(s, look, r, r.left - pad.rect.left, r.top - pad.rect.top);
        SkinElement caption = look;
        caption.text_center = 3;
        text(s, caption, r,
             i == SkinKeyboard::kMode && pad.button_text[i].empty() ? "Name"
                                                                    : pad.button_text[i].c_str());
    }
}

// A selector over the screen below: the background is painted translucent over a copy.
void overlay(RenderState& render, const SkinBackground& b) {
    present(render.second_back, render.back);
    paint_background(b.style, render.second_back, render, static_cast<Pixel>(b.color),
                     b.picture_ref);
    present(render.back, render.second_back);
}

void menu(Surface& s, const SkinRow& item, const SkinElement& sel, const char* const* items,
          int count, int selected, uint32_t strip) {
    const int32_t h = static_cast<int32_t>(item.height);
    for (int i = 0; i < count; ++i) {
        const Rect r{0, i * h, s.width - static_cast<int32_t>(strip) - 1, i * h + h - 1};
        const SkinElement& look = i == selected ? sel : item;
        paint_element(s, look, r);
        text(s, look, {item.text_rect.left, r.top, item.text_rect.right, r.bottom}, items[i]);
    }
}

void letters(Surface& s, const SkinData& k) {
    const char* abc[] = {"A", "B", "C", "D", "E", "F",    "G",    "H",    "K",    "L",    "M",
                         "N", "P", "R", "S", "T", "\xC0", "\xC1", "\xC2", "\xC4", "\xC8", "\xCA"};
    const int32_t cw = static_cast<int32_t>(k.AbcSelect_cell.width);
    const int32_t ch = static_cast<int32_t>(k.AbcSelect_cell.height);
    const int32_t columns = cw > 0 ? s.width / cw : 1;
    for (int i = 0; i < static_cast<int>(std::size(abc)); ++i) {
        const Rect r{i % columns * cw, i / columns * ch, i % columns * cw + cw - 1,
                     i / columns * ch + ch - 1};
        const bool sel = i == 5;
        const SkinLetterLook& look =
            sel ? k.AbcSelect_sel_cell : static_cast<const SkinLetterLook&>(k.AbcSelect_cell);
        paint_element(s, look, r);
        SkinElement caption = look;
        caption.text_center = 3;
        caption.text_color = static_cast<unsigned char>(abc[i][0]) >= 0x80
                                 ? look.russian_char_color
                                 : look.english_char_color;
        text(s, caption, r, abc[i]);
    }
}

void info_screen(Surface& s, const RenderState& render, const SkinData& k) {
    paint_background(k.ContactInfo_background.style, s, render,
                     static_cast<Pixel>(k.ContactInfo_background.color),
                     k.ContactInfo_background.picture_ref);
    paint_element(s, k.ContactInfo_add_block, k.ContactInfo_add_block.rect);
    paint_element(s, k.ContactInfo_name, k.ContactInfo_name.rect);
    text(s, k.ContactInfo_name, k.ContactInfo_name.text_rect, "Andrew Baker");
    paint_element(s, k.ContactInfo_phone, k.ContactInfo_phone.rect);
    SkinElement phone = k.ContactInfo_phone;
    phone.text_color = k.ContactInfo_phone_def_text_color;
    text(s, phone, k.ContactInfo_phone.text_rect, "+1 555 0142");
    draw_button(s, k.ContactInfo_call_button, k.ContactInfo_call_button_sel, false, -1, -1);
    for (int i = 0; i < SkinData::kInfoButtons; ++i)
        draw_button(s, k.ContactInfo_button[i], k.ContactInfo_button_sel[i],
                    k.ContactInfo_button[i].function == 11, -1, -1);
    paint_element(s, k.ContactInfo_info, k.ContactInfo_info.no_photo_rect);
    draw_element_lines(s, k.ContactInfo_info, k.ContactInfo_info.no_photo_text_rect,
                       "Mobile: +1 555 0142\\nWork: +1 555 0100\\nandrew@example.com");
    paint_element(s, k.ContactInfo_info2, k.ContactInfo_info2.rect);
    draw_element_lines(s, k.ContactInfo_info2, k.ContactInfo_info2.text_rect,
                       "Northwind Traders\\nBirthday: 12 May");
    SkinElement caption = k.ContactInfo_menu_button;
    caption.text_center = 3;
    paint_element(s, caption, k.ContactInfo_menu_button.rect);
    text(s, caption, k.ContactInfo_menu_button.rect, k.ContactInfo_menu_button.text.c_str());
}

void caller_screen(Surface& s, const RenderState& render, const SkinData& k,
                   platform::Images& images) {
    paint_background(k.CallerID_background.style, s, render,
                     static_cast<Pixel>(k.CallerID_background.color),
                     k.CallerID_background.picture_ref);
    paint_element(s, k.CallerID_add_block, k.CallerID_add_block.rect);
    const Rect& box = k.CallerID_photo.rect;
    platform::Bitmap bitmap;
    if (load_fitted_bitmap(images, k.CallerID_photo.no_photo.str(), box.width(), box.height(),
                           false, bitmap)) {
        auto photo = picture_from_bitmap(s, &bitmap);
        centred_picture(s, box.left, box.top, box.right, box.bottom, photo.get(),
                        k.CallerID_photo.center);
    }
    paint_element(s, k.CallerID_name, k.CallerID_name.rect);
    text(s, k.CallerID_name, k.CallerID_name.text_rect, "Bella Chen");
    paint_element(s, k.CallerID_phone, k.CallerID_phone.rect);
    text(s, k.CallerID_phone, k.CallerID_phone.text_rect, "+49 30 901820");
    paint_element(s, k.CallerID_info, k.CallerID_info.rect);
    draw_element_lines(s, k.CallerID_info, k.CallerID_info.text_rect, "Mobile - Northwind");
    const Rect& answer = k.CallerID_answer_button.rect;
    draw_button(s, k.CallerID_answer_button, k.CallerID_answer_button_sel, false, answer.left,
                answer.top);
    draw_button(s, k.CallerID_reject_button, k.CallerID_reject_button_sel, false, -1, -1);
    for (int i = 0; i < SkinData::kCallerButtons; ++i)
        draw_button(s, k.CallerID_button[i], k.CallerID_button_sel[i], false, -1, -1);
}

}  // namespace

int preview_skin(const std::string& dir, const DrawingArea& area, const std::string& out) {
    platform::QtImages images;
    RenderState render;
    if (!make_memory_surface(render.back, area.w, area.h) ||
        !make_memory_surface(render.second_back, area.w, area.h))
        return 1;
    SkinData k;
    ParamTable table;
    build_skin_table(table, k, area);
    if (table.read(dir + "skin.cfg") == ParamTable::kReadNoFile) {
        std::fprintf(stderr, "kelvaro-skin: cannot open %sskin.cfg\n", dir.c_str());
        return 1;
    }
    Log log;
    if (load_skin(k, table, dir, SkinContext{log, images, render.back, area, nullptr}) !=
        kSkinLoaded) {
        std::fprintf(stderr, "kelvaro-skin: %s does not load; run lint\n", dir.c_str());
        return 1;
    }

    const char* main_items[] = {"New contact", "Settings", "Minimize", "Close"};
    const char* info_items[] = {"Edit contact", "Delete contact", "Change photo", "Full info",
                                "Send SMS",     "Send e-mail",    "Set favourite"};
    const char* groups[] = {"All contacts", "Favourites",  "Call history",
                            "Family",       "Friends",     "Northwind Traders",
                            "Work",         "No category", "Show companies"};
    std::vector<Surface> shots;
    auto shot = [&]() {
        Surface copy;
        make_memory_surface(copy, area.w, area.h);
        present(copy, render.back);
        shots.push_back(std::move(copy));
    };
    Surface& s = render.back;

    draw_splash(render, k, 6);
    shot();
    list(s, render, k, nullptr);
    list_buttons(s, k, 0);
    shot();
    list(s, render, k, "Favourites");
    list_buttons(s, k, 1);
    keypad(s, k, 5);
    shot();
    list(s, render, k, nullptr);
    list_buttons(s, k, 0);
    overlay(render, k.AbcSelect_background);
    letters(s, k);
    shot();
    paint_background(k.GroupSelect_background.style, s, render,
                     static_cast<Pixel>(k.GroupSelect_background.color),
                     k.GroupSelect_background.picture_ref);
    SkinRow group_item = k.GroupSelect_item;
    menu(s, group_item, k.GroupSelect_sel_item, groups, 9, 4, 0);
    shot();
    list(s, render, k, nullptr);
    list_buttons(s, k, 0);
    overlay(render, k.ContactList_main_menu_background);
    menu(s, k.ContactList_main_menu_item, k.ContactList_main_menu_sel_item, main_items, 4, 1,
         k.ContactList_main_menu_scrollbar.width);
    shot();
    info_screen(s, render, k);
    shot();
    overlay(render, k.ContactInfo_menu_background);
    menu(s, k.ContactInfo_menu_item, k.ContactInfo_menu_sel_item, info_items, 7, 2,
         k.ContactInfo_menu_scrollbar.width);
    shot();
    caller_screen(s, render, k, images);
    shot();

    // All screens side by side, 8 pixels apart.
    Surface sheet;
    const int32_t gap = 8;
    const auto n = static_cast<int32_t>(shots.size());
    make_memory_surface(sheet, n * area.w + (n - 1) * gap, area.h);
    fill_rect(sheet, 0, 0, sheet.width - 1, sheet.height - 1, convert_colour(sheet, 0x808080), 0);
    for (int32_t i = 0; i < n; ++i)
        for (int32_t y = 0; y < area.h; ++y)
            for (int32_t x = 0; x < area.w; ++x)
                *sheet.at(i * (area.w + gap) + x, y) = *shots[static_cast<size_t>(i)].at(x, y);
    if (!write_surface_png(images, sheet, out)) {
        std::fprintf(stderr, "kelvaro-skin: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %i screens\n", out.c_str(), n);
    return 0;
}

}  // namespace kelvaro::skin_tool
