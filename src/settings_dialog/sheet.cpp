/*
 * Holds the sheet's state between the host and the live settings. The constructor binds the
 * settings' keys in a parameter table and lays out the pages. show_page fills a page's controls
 * from the live variables the first time it appears, set_control and control_text let a host type
 * into and read controls, and apply writes every created page back. A control reaches its variable
 * through its key's ParamDestination, a variant read here as a pointer to uint8_t, int32_t,
 * uint32_t or TextString.
 */
#include "settings_dialog/sheet.h"

#include <algorithm>
#include <charconv>

#include "config/utf8.h"

namespace kelvaro {

namespace {

template <typename T>
T* target(const ParamDestination& d) {
    T* const* p = std::get_if<T*>(&d);
    return p ? *p : nullptr;
}

}  // namespace

// The first control with that id on the page, by a linear search; null when none has it.
Control* SettingsPage::control(int32_t id) {
    for (Control& c : controls)
        if (c.id == id) return &c;
    return nullptr;
}

const Control* SettingsPage::control(int32_t id) const {
    for (const Control& c : controls)
        if (c.id == id) return &c;
    return nullptr;
}

std::string number_text(int64_t value) {
    return std::to_string(value);
}

// Skips leading spaces and tabs and one '+', then reads a decimal number and ignores what follows:
// "  +7x" gives 7, "abc" gives 0, or 1 with at_least_one. Text beyond the 64-bit range fails to
// read and counts as 0.
int32_t control_number(const std::string& text, bool at_least_one) {
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int64_t value = 0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    int32_t result = 0;
    if (error == std::errc() && end != t.data()) {
        // Beyond 32 bits the field reads as the nearest 32-bit number.
        result = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    }
    if (result == 0 && at_least_one) result = 1;
    return result;
}

// Keeps only the digits, so "-12a3" becomes "123" and a sign is lost.
std::string digits_only(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

SettingsSheet::SettingsSheet(SheetContext& context) : context_(context) {
    // The table must exist before any page reads or applies its controls, since both look keys up
    // in it.
    build_settings_table(table_, context.settings, context.area);
    const Language& l = context.language;
    // Titles and heights are indexed in the order of PageKind, since each page's kind is set from
    // its index below.
    const TextString* titles[kPageCount] = {
        &l.Options_Main_header,    &l.Options_Speed_header,     &l.Options_Format_header,
        &l.Options_Buttons_header, &l.Options_Ringtones_header, &l.Options_Tolerance_header,
        &l.Options_About_header,
    };
    constexpr int32_t kHeights[kPageCount] = {379, 150, 218, 150, 150, 179, 150};
    for (int i = 0; i < kPageCount; ++i) {
        pages_[i].kind = static_cast<PageKind>(i);
        pages_[i].title = *titles[i];
        pages_[i].height_units = kHeights[i];
    }
    lay_out_pages();
}

void SettingsSheet::show_page(PageKind kind) {
    SettingsPage& p = page(kind);
    // A second showing changes nothing, so the user's edits on an open page are never read over.
    if (p.created) return;
    p.created = true;
    if (kind == PageKind::Main) fill_main_lists(p);
    read_controls(p);
    if (kind == PageKind::Main) read_main_extras(p);
    if (kind == PageKind::Buttons) capturing_ = false;
    // The Ringtones page synchronises its rules with the contacts on its first showing.
    if (kind == PageKind::Ringtones) fill_rules(true);
}

Control* SettingsSheet::find_control(std::string_view key, PageKind* kind) {
    for (SettingsPage& p : pages_) {
        for (Control& c : p.controls) {
            // Controls without a key, such as labels and group boxes, are skipped; the first page
            // in page order with a matching key wins.
            if (c.key.empty() || !text_equal(c.key, key)) continue;
            if (kind) *kind = p.kind;
            return &c;
        }
    }
    return nullptr;
}

void SettingsSheet::set_control(Control& c, std::string_view text) {
    switch (c.kind) {
        case ControlKind::CheckBox:
            // Any nonzero number checks the box: "5" gives 1, "abc" gives 0.
            c.number = control_number(std::string(text), false) != 0 ? 1 : 0;
            break;
        case ControlKind::NumberField:
            c.value = digits_only(std::string(text));
            break;
        case ControlKind::Trackbar:
            // The upper bound is raised to the minimum when the range is reversed, so std::clamp
            // always gets lo <= hi. With range 10..50, "80" gives 50 and "x" gives 10.
            c.number = std::clamp(control_number(std::string(text), false), c.minimum,
                                  std::max(c.minimum, c.maximum));
            break;
        case ControlKind::DropDownList: {
            // An entry by its text, else by its position.
            const std::string digits = digits_only(std::string(text));
            // An all-digit text first selects that position if it exists; a matching entry text
            // then overrides it, the last match winning. With entries "1" and "2", text "1" ends
            // on position 0; with no match at all, the selection is unchanged.
            if (!text.empty() && digits.size() == text.size()) {
                const int32_t index = control_number(digits, false);
                if (index < static_cast<int32_t>(c.entries.size())) c.number = index;
            }
            for (size_t i = 0; i < c.entries.size(); ++i) {
                if (text_equal(c.entries[i].view(), text)) c.number = static_cast<int32_t>(i);
            }
            break;
        }
        case ControlKind::EditableDropDown:
        case ControlKind::Edit:
        case ControlKind::MultiLineEdit:
            c.value = std::string(cut_to_bytes(text, kMaxTemplateBytes));
            break;
        default:
            break;
    }
}

std::string SettingsSheet::control_text(const Control& c) const {
    switch (c.kind) {
        case ControlKind::CheckBox:
        case ControlKind::Trackbar:
            return number_text(c.number);
        case ControlKind::DropDownList:
            // No selection (-1) or a position past the entries shows as empty text.
            if (c.number < 0 || c.number >= static_cast<int32_t>(c.entries.size())) return {};
            return c.entries[static_cast<size_t>(c.number)].str();
        default:
            return c.value;
    }
}

ParamDestination SettingsSheet::destination(std::string_view key) const {
    // A linear search of the table by text_equal; an empty destination when no entry has the key.
    for (const ParamEntry& e : table_.entries())
        if (text_equal(e.name.view(), key)) return e.destination;
    return {};
}

int64_t SettingsSheet::setting_value(std::string_view key) const {
    ParamDestination d = destination(key);
    // uint32_t values widen to int64 without a sign change; a destination of any other type reads
    // as 0.
    if (uint8_t* b = target<uint8_t>(d)) return *b;
    if (int32_t* i = target<int32_t>(d)) return *i;
    if (uint32_t* u = target<uint32_t>(d)) return *u;
    return 0;
}

// The value is converted to the variable's type; a key without a numeric destination changes
// nothing.
void SettingsSheet::store_setting(std::string_view key, int64_t value) {
    ParamDestination d = destination(key);
    if (uint8_t* b = target<uint8_t>(d)) *b = static_cast<uint8_t>(value);
    if (int32_t* i = target<int32_t>(d)) *i = static_cast<int32_t>(value);
    if (uint32_t* u = target<uint32_t>(d)) *u = static_cast<uint32_t>(value);
}

// Controls that edit a setting take it from the live variable.
void SettingsSheet::read_controls(SettingsPage& p) {
    for (Control& c : p.controls) {
        if (c.key.empty()) continue;
        ParamDestination d = destination(c.key);
        // Keys without a table entry leave their control as laid out.
        if (std::holds_alternative<std::monostate>(d)) continue;
        // A text setting goes into the control's value whatever the control's kind.
        if (TextString* text = target<TextString>(d)) {
            c.value = std::string(cut_to_bytes(text->view(), kMaxTemplateBytes));
            continue;
        }
        const int64_t v = setting_value(c.key);
        switch (c.kind) {
            case ControlKind::CheckBox:
                // An inverted box shows the opposite of the setting: a pin with setting 0 is
                // checked.
                c.number = (v != 0) != c.inverted ? 1 : 0;
                break;
            case ControlKind::NumberField:
                c.value = number_text(v);
                break;
            case ControlKind::Trackbar:
                // A value beyond the range (a hand-edited file) shows at its nearest end.
                c.number = static_cast<int32_t>(
                    std::clamp<int64_t>(v, c.minimum, std::max(c.minimum, c.maximum)));
                break;
            case ControlKind::DropDownList:
                // A value past the entries selects nothing (-1); a negative value also leaves the
                // selection below 0, which control_text shows as empty.
                c.number =
                    v < static_cast<int64_t>(c.entries.size()) ? static_cast<int32_t>(v) : -1;
                break;
            default:
                break;
        }
    }
}

// The reverse of read_controls, through the same destinations; a key without a table entry stores
// nothing.
void SettingsSheet::apply_controls(SettingsPage& p) {
    for (const Control& c : p.controls) {
        if (c.key.empty()) continue;
        ParamDestination d = destination(c.key);
        if (TextString* text = target<TextString>(d)) {
            *text = cut_to_bytes(c.value, kMaxTemplateBytes);
            continue;
        }
        switch (c.kind) {
            case ControlKind::CheckBox:
                store_setting(c.key, (c.number != 0) != c.inverted ? 1 : 0);
                break;
            case ControlKind::NumberField:
                // Number fields are converted only here: an empty field stores 0, or 1 for a
                // divisor.
                store_setting(c.key, control_number(c.value, c.at_least_one));
                break;
            case ControlKind::Trackbar:
                store_setting(c.key, c.number);
                break;
            case ControlKind::DropDownList:
                // A list with nothing selected leaves its setting unchanged.
                if (c.number >= 0) store_setting(c.key, c.number);
                break;
            default:
                break;
        }
    }
}

void SettingsSheet::apply() {
    for (SettingsPage& p : pages_) {
        // Pages never shown are skipped, so their settings keep their live values.
        if (!p.created) continue;
        switch (p.kind) {
            case PageKind::Main:
                // The Main page's extras are applied before its controls.
                apply_main_extras(p);
                apply_controls(p);
                break;
            case PageKind::Ringtones:
                // The Ringtones page has no setting controls to apply: it writes its rules file
                // and updates the contacts instead.
                apply_ringtones();
                break;
            case PageKind::Buttons:  // bindings are stored the moment they are captured
            case PageKind::About:
                break;
            default:
                apply_controls(p);
                break;
        }
    }
}

}  // namespace kelvaro
