// The controls of the Main, Speed, Format, Tolerance and About pages: ids, kinds, the settings
// they edit, their language texts, and the trackbar ranges from the drawing area.
#include <initializer_list>
#include <string>

#include "config/version.h"
#include "settings_dialog/sheet.h"

namespace kelvaro {

namespace {

using K = ControlKind;

Control control(int32_t id, ControlKind kind, const char* key, const TextString& text,
                int32_t group = 0) {
    Control c;
    c.id = id;
    c.kind = kind;
    c.key = key;
    c.text = text;
    c.group = group;
    return c;
}

Control trackbar(int32_t id, const char* key, int32_t minimum, int32_t maximum, int32_t page_step,
                 int32_t group = 0) {
    Control c = control(id, K::Trackbar, key, TextString(), group);
    c.minimum = minimum;
    c.maximum = maximum;
    c.line_step = 1;
    c.page_step = page_step;
    return c;
}

Control number_field(int32_t id, const char* key, int32_t group = 0, bool at_least_one = false) {
    Control c = control(id, K::NumberField, key, TextString(), group);
    c.at_least_one = at_least_one;
    return c;
}

Control drop_down(int32_t id, const char* key, std::initializer_list<const TextString*> entries) {
    Control c = control(id, K::DropDownList, key, TextString());
    for (const TextString* e : entries) c.entries.push_back(*e);
    return c;
}

Control presets(int32_t id, const char* key, std::initializer_list<const char*> entries,
                int32_t group = 0) {
    Control c = control(id, K::EditableDropDown, key, TextString(), group);
    for (const char* e : entries) c.entries.emplace_back(e);
    return c;
}

}  // namespace

void SettingsSheet::lay_out_main(SettingsPage& p) {
    const Language& l = context_.language;
    constexpr int32_t kAttach = 2029, kHistory = 2034, kVibration = 2036;
    p.controls = {
        control(2030, K::Label, "", l.Options_Main_skin),
        control(1007, K::DropDownList, "skin", TextString()),
        control(2031, K::Label, "", l.Options_Main_mode),
        drop_down(1015, "Fullscreen_mode",
                  {&l.Options_Main_mode_fullscreen, &l.Options_Main_mode_taskbar,
                   &l.Options_Main_mode_menubar, &l.Options_Main_mode_normal}),
        control(2032, K::Label, "", l.Options_Main_first_window),
        drop_down(1018, "Start_window",
                  {&l.Options_Main_first_window_contacts, &l.Options_Main_first_window_letters,
                   &l.Options_Main_first_window_categories, &l.Options_Main_first_window_companies,
                   &l.Options_Main_first_window_favourites, &l.Options_Main_first_window_history}),
        control(1006, K::CheckBox, "default_manager", l.Options_Main_default_manager),
        control(1008, K::CheckBox, "autorun", l.Options_Main_autorun),
        control(1004, K::CheckBox, "CallerID", l.Options_Main_callerid),
        control(1003, K::CheckBox, "Show_after_load_photos", l.Options_Main_after_photos),
        control(1005, K::CheckBox, "ContactList.show_photos", l.Options_Main_list_photos),
        control(1009, K::CheckBox, "ContactInfo.show_photos", l.Options_Main_info_photos),
        control(1013, K::CheckBox, "Selected_group_header_on_top", l.Options_Main_group_head),
        control(1014, K::CheckBox, "One_tap_contact_select", l.Options_Main_one_tap_select_contact),
        control(1016, K::CheckBox, "Close_after_operation", l.Options_Main_close_after_operation),
        control(1019, K::CheckBox, "CallerID.phone.with_mask", l.Options_Main_mask_for_callerid),
        control(1024, K::CheckBox, "Joint_search", l.Options_Main_joint_search),
        control(1030, K::CheckBox, "Cycle_scroll", l.Options_Main_cycle_scroll),
        control(1031, K::CheckBox, "Reverse_scroll", l.Options_Main_reverse_scroll),
        control(kAttach, K::GroupBox, "", l.Options_Main_attach_wnd),
        control(1020, K::CheckBox, "One_touch_abc_select", l.Options_Main_abc_sel, kAttach),
        control(1021, K::CheckBox, "One_touch_group_select", l.Options_Main_grp_sel, kAttach),
        control(1022, K::CheckBox, "One_touch_main_menu_select", l.Options_Main_main_menu_attach,
                kAttach),
        control(1023, K::CheckBox, "One_touch_info_menu_select", l.Options_Main_info_menu_attach,
                kAttach),
        control(1041, K::Label, "", l.Options_Main_wait_before_recall),
        number_field(1017, "Recall.delay"),
        control(kHistory, K::GroupBox, "", l.Options_Main_history_group),
        control(1042, K::Label, "", l.Options_Main_history_max_size, kHistory),
        number_field(1025, "Max_history_size", kHistory),
        control(1026, K::CheckBox, "History.unique", l.Options_Main_history_unique, kHistory),
        control(1029, K::CheckBox, "History.missed", l.Options_Main_history_missed, kHistory),
        control(1027, K::CheckBox, "History.incoming", l.Options_Main_history_incoming, kHistory),
        control(1028, K::CheckBox, "History.outgoing", l.Options_Main_history_outgoing, kHistory),
        control(kVibration, K::GroupBox, "", l.Options_Main_vibro),
        control(1043, K::Label, "", l.Options_Main_vibro_channel, kVibration),
        number_field(1032, "Vibration_channel", kVibration),
        control(1033, K::CheckBox, "Vibration_on_tap", l.Options_Main_vibro_on_tap, kVibration),
        number_field(1035, "Vibration_on_tap.length", kVibration),
        control(1034, K::CheckBox, "Vibration_on_connect", l.Options_Main_vibro_on_connection,
                kVibration),
        number_field(1036, "Vibration_on_connect.length", kVibration),
        control(2033, K::Label, "", l.Options_Main_need_restart),
    };
    // Checked pins a selector or menu open: its one-touch setting is then 0.
    for (int32_t id : {1020, 1021, 1022, 1023}) p.control(id)->inverted = true;
}

void SettingsSheet::lay_out_speed(SettingsPage& p) {
    const Language& l = context_.language;
    const int32_t h = context_.area.h;
    constexpr int32_t kScroll = 2028;
    p.controls = {
        control(2019, K::Label, "", l.Options_Speed_inertia),
        trackbar(1001, "ContactList.scroll.deceleration_percent", 50, 99, 5),
        control(2020, K::Label, "", l.Options_Speed_speed),
        trackbar(1002, "ContactList.scroll.speed", 1, h / 3, h / 60),
        control(2025, K::Label, "", l.Options_Speed_slide_div),
        number_field(1014, "Window_change.slide.speed_div", 0, true),
        control(2026, K::Label, "", l.Options_Speed_search_div),
        number_field(1016, "ContactList.group_search.speed_div", 0, true),
        control(2027, K::Label, "", l.Options_Speed_tap),
        number_field(1019, "Tap.delay"),
        control(kScroll, K::GroupBox, "", l.Options_Speed_scroll),
        control(2023, K::Label, "", l.Options_Speed_abc_wnd, kScroll),
        number_field(1008, "AbcSelect.scroll.speed_div", kScroll, true),
        control(2024, K::Label, "", l.Options_Speed_grp_wnd, kScroll),
        number_field(1012, "GroupSelect.scroll.speed_div", kScroll, true),
        control(2021, K::Label, "", l.Options_Speed_main_menu, kScroll),
        number_field(1004, "MainMenuSelect.scroll.speed_div", kScroll, true),
        control(2022, K::Label, "", l.Options_Speed_contact_menu, kScroll),
        number_field(1006, "InfoMenuSelect.scroll.speed_div", kScroll, true),
    };
}

void SettingsSheet::lay_out_format(SettingsPage& p) {
    const Language& l = context_.language;
    constexpr int32_t kInfo = 2011;
    const auto names = {"%F", "[%f ]%l", "[%l ]%f", "[%l ][%f ][%m]"};
    p.controls = {
        control(2007, K::Label, "", l.Options_Format_contact_text),
        presets(1025, "Contact.text.format", names),
        control(2008, K::Label, "", l.Options_Format_contact_phone),
        presets(1026, "Contact.phone.format",
                {"[%p (%t)]", "[%P (%t)]", "[%t: %p]", "[%t: %P]", "[%p ][(%c)]"}),
        control(2009, K::Label, "", l.Options_Format_phone_mask),
        control(1027, K::Edit, "Contact.phone.mask", TextString()),
        control(2012, K::Label, "", l.Options_Format_callerid),
        presets(1028, "CallerID.name.text.format", names),
        control(kInfo, K::GroupBox, "", l.Options_Format_info_window),
        control(2010, K::Label, "", l.Options_Format_info_phone, kInfo),
        presets(1024, "ContactInfo.phone.text.format",
                {"[%t: %p]", "[%t: %P]", "[%p (%t)]", "[%P (%t)]"}, kInfo),
        control(2006, K::Label, "", l.Options_Format_info_main, kInfo),
        control(1010, K::MultiLineEdit, "ContactInfo.info.format", TextString(), kInfo),
        control(2005, K::Label, "", l.Options_Format_info_add, kInfo),
        control(1011, K::MultiLineEdit, "ContactInfo.info2.format", TextString(), kInfo),
        control(2013, K::Label, "", l.Options_Format_callerid_text, kInfo),
        control(1012, K::MultiLineEdit, "CallerID.info.format", TextString(), kInfo),
    };
}

void SettingsSheet::lay_out_tolerance(SettingsPage& p) {
    const Language& l = context_.language;
    const int32_t w = context_.area.w, h = context_.area.h;
    constexpr int32_t kTap = 2018;
    p.controls = {
        control(2013, K::Label, "", l.Options_Tolerance_before),
        trackbar(1033, "ContactList.start_move_height", 0, h / 5, h / 100),
        control(2014, K::Label, "", l.Options_Tolerance_slide_min),
        trackbar(1034, "Slide.min_width", w / 48, 5 * w / 6, w / 100),
        control(2015, K::Label, "", l.Options_Tolerance_slide_max),
        trackbar(1005, "Slide.max_height", h / 64, h / 4, h / 100),
        control(kTap, K::GroupBox, "", l.Options_Tolerance_tap_rgn),
        control(2016, K::Label, "", l.Options_Tolerance_tap_wdt, kTap),
        trackbar(1006, "Tap.max_width", 1, w / 6, w / 100, kTap),
        control(2017, K::Label, "", l.Options_Tolerance_tap_hgt, kTap),
        trackbar(1007, "Tap.max_height", 1, h / 6, h / 100, kTap),
        control(2019, K::Label, "", l.Options_Tolerance_change_phone_hgt),
        trackbar(1008, "ContactInfo.change_phone.height", 0, h / 2, h / 100),
    };
}

namespace {

// The About page's version line: the language's text with "%v" standing for the version.
TextString version_text(const TextString& text) {
    std::string line(text.view());
    const size_t at = line.find("%v");
    if (at != std::string::npos) line.replace(at, 2, program_version());
    return TextString(line);
}

}  // namespace

void SettingsSheet::lay_out_about(SettingsPage& p) {
    const Language& l = context_.language;
    p.controls = {
        control(107, K::ProgramIcon, "", TextString()),
        control(2001, K::Label, "", l.Options_About_name),
        control(2002, K::Label, "", version_text(l.Options_About_version)),
        control(2003, K::Label, "", l.Options_About_webpage),
        control(2004, K::Label, "", l.Options_About_webpage_address),
    };
}

}  // namespace kelvaro
