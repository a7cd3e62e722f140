// The controls of the Main, Speed, Format, Tolerance and About pages: those of the settings as
// config/settings.def places them, among each page's own labels, group boxes and extras.
#include <algorithm>
#include <string>
#include <utility>

#include "config/version.h"
#include "settings_dialog/setting_controls.h"
#include "settings_dialog/sheet.h"

namespace kelvaro {

namespace {

using namespace setting_controls;
using K = ControlKind;

// Sets only id, kind, key, text and group; every other field keeps Control's default until the
// caller sets it, as the setting lambda does for flags, ranges and entries.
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

// The About page's version line: the language's text with "%v" standing for the version.
TextString version_text(const TextString& text) {
    std::string line(text.view());
    const size_t at = line.find("%v");
    if (at != std::string::npos) line.replace(at, 2, program_version());
    return TextString(line);
}

// The controls of one page with their places, put in order once all are known.
struct PlacedControls {
    // Each control with the slot it was given; slots only order the controls and need not be
    // consecutive.
    std::vector<std::pair<int32_t, Control>> placed;

    void add(int32_t slot, Control c) { placed.emplace_back(slot, std::move(c)); }
    std::vector<Control> in_order() {
        // The sort is stable, so controls sharing a slot keep the order they were added in: a
        // setting's label, added just before its control with the same slot, stays ahead of it.
        std::stable_sort(placed.begin(), placed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Control> controls;
        for (auto& [slot, c] : placed) controls.push_back(std::move(c));
        return controls;
    }
};

}  // namespace

void SettingsSheet::lay_out_pages() {
    const Language& l = context_.language;
    std::array<PlacedControls, kPageCount> pages;
    // A check box carries the caption itself; any other kind gets a separate label, only when
    // label_id is nonzero, followed by the control without text. A setting without a caption gets
    // an empty text.
    auto setting = [&](const char* key, PageKind kind, int32_t slot, const SettingControl& s) {
        PlacedControls& page = pages[static_cast<size_t>(kind)];
        const TextString caption = s.caption ? l.*s.caption : TextString();
        if (s.kind == K::CheckBox) {
            page.add(slot, control(s.id, K::CheckBox, key, caption, s.group));
        } else {
            if (s.label_id) page.add(slot, control(s.label_id, K::Label, "", caption, s.group));
            Control c = control(s.id, s.kind, key, TextString(), s.group);
            page.add(slot, std::move(c));
        }
        // The setting's own control was added last, so the flags, range and entries below go to it
        // and not to its label.
        Control& c = page.placed.back().second;
        c.at_least_one = s.at_least_one;
        c.inverted = s.inverted;
        if (s.kind == K::Trackbar) {
            // The ends are computed once, at layout, from the drawing area: W(1, 4) with an area
            // 240 wide gives 240 * 1 / 4 = 60.
            c.minimum = s.range.minimum.value(context_.area);
            c.maximum = s.range.maximum.value(context_.area);
            c.line_step = 1;
            c.page_step = s.range.page_step.value(context_.area);
        }
        for (LanguageText entry : s.choices) c.entries.push_back(l.*entry);
        for (const char* entry : s.presets) c.entries.emplace_back(entry);
    };
// An entry of settings.def becomes a call only when it has arguments after its comment; the first
// of them is appended to PageKind::, so it names the page, and an entry with none produces no
// code.
#define SETTING(type, field, key, kind, fallback, shipped, comment, ...) \
    __VA_OPT__(setting(key, PageKind::__VA_ARGS__);)
#include "config/settings.def"

    PlacedControls& main = pages[static_cast<size_t>(PageKind::Main)];
    // These slots interleave with those that settings.def gives: the skin label at 10 and its list
    // at 20 come before any setting placed at 30.
    main.add(10, control(2030, K::Label, "", l.Options_Main_skin));
    main.add(20, control(1007, K::DropDownList, "skin", TextString()));
    main.add(70, control(1006, K::CheckBox, "default_manager", l.Options_Main_default_manager));
    main.add(80, control(1008, K::CheckBox, "autorun", l.Options_Main_autorun));
    main.add(200, control(kAttachGroup, K::GroupBox, "", l.Options_Main_attach_wnd));
    main.add(270, control(kHistoryGroup, K::GroupBox, "", l.Options_Main_history_group));
    main.add(340, control(kVibrationGroup, K::GroupBox, "", l.Options_Main_vibro));
    main.add(410, control(2033, K::Label, "", l.Options_Main_need_restart));
    pages[static_cast<size_t>(PageKind::Speed)].add(
        110, control(kScrollGroup, K::GroupBox, "", l.Options_Speed_scroll));
    pages[static_cast<size_t>(PageKind::Format)].add(
        90, control(kInfoGroup, K::GroupBox, "", l.Options_Format_info_window));
    pages[static_cast<size_t>(PageKind::Tolerance)].add(
        70, control(kTapGroup, K::GroupBox, "", l.Options_Tolerance_tap_rgn));
    PlacedControls& about = pages[static_cast<size_t>(PageKind::About)];
    about.add(10, control(107, K::ProgramIcon, "", TextString()));
    about.add(20, control(2001, K::Label, "", l.Options_About_name));
    about.add(30, control(2002, K::Label, "", version_text(l.Options_About_version)));
    about.add(40, control(2003, K::Label, "", l.Options_About_webpage));
    about.add(50, control(2004, K::Label, "", l.Options_About_webpage_address));

    // Each page of the sheet gets its sorted list, replacing whatever it held.
    for (size_t i = 0; i < pages.size(); ++i) pages_[i].controls = pages[i].in_order();
}

}  // namespace kelvaro
