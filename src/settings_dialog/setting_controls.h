#pragma once

// How a setting shows on the settings sheet: the control that edits it, its caption from the
// language file and, for trackbars, its range from the drawing area. config/settings.def names
// these for every setting the sheet shows.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "config/drawing_area.h"
#include "config/language.h"
#include "settings_dialog/sheet_page.h"

namespace kelvaro {

namespace setting_controls {

// The group boxes settings sit in, by their control ids.
inline constexpr int32_t kAttachGroup = 2029, kHistoryGroup = 2034, kVibrationGroup = 2036;
inline constexpr int32_t kScrollGroup = 2028, kInfoGroup = 2011, kTapGroup = 2018;

// A number of a trackbar's range: fixed, or a fraction of the drawing area's width or height.
struct Span {
    enum class Of : uint8_t { Number, Width, Height };
    int32_t times = 0;
    int32_t per = 1;
    Of of = Of::Number;

    int32_t value(const DrawingArea& area) const {
        switch (of) {
            case Of::Width:
                return area.w * times / per;
            case Of::Height:
                return area.h * times / per;
            default:
                return times;
        }
    }
};
constexpr Span N(int32_t n) {
    return {n, 1, Span::Of::Number};
}
constexpr Span W(int32_t times, int32_t per) {
    return {times, per, Span::Of::Width};
}
constexpr Span H(int32_t times, int32_t per) {
    return {times, per, Span::Of::Height};
}

struct SliderRange {
    Span minimum, maximum, page_step;
};

using LanguageText = TextString Language::*;

// The control of one setting. Controls other than check boxes show their caption on a label of
// its own above them (none when `label_id` is 0).
struct SettingControl {
    ControlKind kind = ControlKind::CheckBox;
    int32_t label_id = 0;
    LanguageText caption = nullptr;
    int32_t id = 0;
    int32_t group = 0;          // the group box it sits in
    bool at_least_one = false;  // number fields
    bool inverted = false;      // check boxes
    SliderRange range{};
    std::vector<LanguageText> choices{};  // drop-down list entries
    std::vector<const char*> presets{};   // editable drop-down presets
};

// The presets of the name templates.
inline const std::vector<const char*> kNameFormats = {"%F", "[%f ]%l", "[%l ]%f", "[%l ][%f ][%m]"};

inline SettingControl check(int32_t id, LanguageText caption, int32_t group = 0) {
    return {.kind = ControlKind::CheckBox, .caption = caption, .id = id, .group = group};
}
// A check box that pins something open: checked means the setting is 0.
inline SettingControl pin(int32_t id, LanguageText caption, int32_t group = 0) {
    SettingControl c = check(id, caption, group);
    c.inverted = true;
    return c;
}
inline SettingControl number(int32_t label_id, LanguageText caption, int32_t id,
                             int32_t group = 0) {
    return {.kind = ControlKind::NumberField,
            .label_id = label_id,
            .caption = caption,
            .id = id,
            .group = group};
}
// A number field where 0 or a non-number reads as 1.
inline SettingControl divisor(int32_t label_id, LanguageText caption, int32_t id,
                              int32_t group = 0) {
    SettingControl c = number(label_id, caption, id, group);
    c.at_least_one = true;
    return c;
}
inline SettingControl slider(int32_t label_id, LanguageText caption, int32_t id, SliderRange range,
                             int32_t group = 0) {
    return {.kind = ControlKind::Trackbar,
            .label_id = label_id,
            .caption = caption,
            .id = id,
            .group = group,
            .range = range};
}
inline SettingControl choice(int32_t label_id, LanguageText caption, int32_t id,
                             std::initializer_list<LanguageText> entries) {
    return {.kind = ControlKind::DropDownList,
            .label_id = label_id,
            .caption = caption,
            .id = id,
            .choices = entries};
}
inline SettingControl presets(int32_t label_id, LanguageText caption, int32_t id,
                              std::vector<const char*> entries, int32_t group = 0) {
    return {.kind = ControlKind::EditableDropDown,
            .label_id = label_id,
            .caption = caption,
            .id = id,
            .group = group,
            .presets = std::move(entries)};
}
inline SettingControl line(int32_t label_id, LanguageText caption, int32_t id) {
    return {.kind = ControlKind::Edit, .label_id = label_id, .caption = caption, .id = id};
}
inline SettingControl lines(int32_t label_id, LanguageText caption, int32_t id, int32_t group = 0) {
    return {.kind = ControlKind::MultiLineEdit,
            .label_id = label_id,
            .caption = caption,
            .id = id,
            .group = group};
}

}  // namespace setting_controls
}  // namespace kelvaro
