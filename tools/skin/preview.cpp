#include "preview.h"

#include <cstdio>
#include <string>
#include <vector>

#include "config/log.h"
#include "hosts/device/iconv_code_page.h"
#include "hosts/device/images_qt.h"
#include "render/image_fit.h"
#include "render/primitives.h"
#include "render/render_state.h"
#include "render/surface_png.h"
#include "sample_list.h"
#include "skin/skin_draw.h"
#include "skin/skin_loader.h"
#include "skin/skin_rects.h"
#include "skin/skin_table.h"
#include "skin/splash.h"

namespace kelvaro::skin_tool {

namespace {

void text(Surface& s, const SkinElement& e, const Rect& r, const char* t) {
    draw_element_text(s, e, r, t);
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
    const char* abc[] = {"A", "B", "C", "D", "E", "F", "G", "H", "K", "L", "M",
                         "N", "P", "R", "S", "T", "А", "Б", "В", "Д", "И", "К"};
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
        caption.text_align = Align::MiddleCentre;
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
    caption.text_align = Align::MiddleCentre;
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
    const platform::IconvCodePage code_page;
    table.code_page = &code_page;
    if (table.read(dir + "skin.cfg") == ParamTable::kReadNoFile) {
        std::fprintf(stderr, "kelvaro-skin: cannot open %sskin.cfg\n", dir.c_str());
        return 1;
    }
    Log log;
    if (load_skin(k, table, dir, SkinContext{log, images, render.back, area, &code_page}) !=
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

    SampleList sample(render, k, area);
    draw_splash(render, k, 6);
    shot();
    sample.draw(false, -1);
    shot();
    sample.draw(true, 5);
    shot();
    sample.draw(false, -1);
    overlay(render, k.AbcSelect_background);
    letters(s, k);
    shot();
    paint_background(k.GroupSelect_background.style, s, render,
                     static_cast<Pixel>(k.GroupSelect_background.color),
                     k.GroupSelect_background.picture_ref);
    SkinRow group_item = k.GroupSelect_item;
    menu(s, group_item, k.GroupSelect_sel_item, groups, 9, 4, 0);
    shot();
    sample.draw(false, -1);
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
