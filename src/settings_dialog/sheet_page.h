#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/text_string.h"
#include "settings_dialog/page_scroller.h"

namespace kelvaro {

// The sheet's pages in their order on the sheet.
enum class PageKind : uint8_t { Main, Speed, Format, Buttons, Ringtones, Tolerance, About };
inline constexpr int kPageCount = 7;

// Longest text a template control holds.
inline constexpr size_t kMaxTemplateBytes = 1024;

enum class ControlKind : uint8_t {
    Label,
    GroupBox,
    CheckBox,
    NumberField,       // digits only, right-aligned
    Trackbar,          // with a label showing its position
    DropDownList,      // choose one entry
    EditableDropDown,  // any text, entries are presets
    Edit,              // one line, scrolling sideways
    MultiLineEdit,
    ProgramIcon,
};

// One control of a page and what it shows. The hosts draw it and put what the user did back
// into `number` or `value`; the page's rules read and write the settings from here.
struct Control {
    int32_t id = 0;
    ControlKind kind = ControlKind::Label;
    // The setting the control edits, by its key ("skin", "autorun" and "default_manager" for the
    // three that edit something else); empty for texts.
    std::string key;
    TextString text;            // its language text
    int32_t group = 0;          // the group box it sits in
    bool at_least_one = false;  // number field: 0 or a non-number reads as 1
    bool inverted = false;      // check box: checked means the setting is 0
    int32_t number = 0;         // check box 0/1, trackbar position, list selection (-1 none)
    std::string value;          // text of number fields, drop-downs and edits (8-bit)
    int32_t minimum = 0, maximum = 0, line_step = 1, page_step = 1;  // trackbar
    std::vector<TextString> entries;                                 // list entries or presets
};

struct SettingsPage {
    PageKind kind = PageKind::Main;
    TextString title;
    int32_t height_units = 150;  // dialog units; every page is 159 wide
    bool created = false;        // shown at least once: only created pages read and apply
    std::vector<Control> controls;
    PageScroller scroller;

    Control* control(int32_t id);
    const Control* control(int32_t id) const;
};

// What a trackbar's label shows and a number field starts with.
std::string number_text(int64_t value);

// A number field's text read as a signed decimal integer (sign and digits, blanks before them);
// 0 when it is not one, and then, or for 0, 1 with `at_least_one`.
int32_t control_number(const std::string& text, bool at_least_one);

// What a digits-only field keeps of typed text.
std::string digits_only(const std::string& text);

}  // namespace kelvaro
