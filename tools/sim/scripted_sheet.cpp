/*
 * Drives the settings sheet from queued scripts. Each opening takes the next script, or closes as
 * cancel when none is queued, and applies each KEY=VALUE by its prefix: key.NAME to a key binding,
 * ringtone.CATEGORY to a ringtone rule, anything else to the control found by that name. One line
 * then reports what the controls show. The first failing assignment stores error_, skips the rest
 * and forces a cancel, and take_error hands the error on.
 */
#include "scripted_sheet.h"

#include <charconv>


namespace kelvaro {

namespace {

constexpr std::string_view kKeyPrefix = "key.";
constexpr std::string_view kRingtonePrefix = "ringtone.";

bool starts_with(const std::string& text, std::string_view prefix) {
    // The text must be longer than the prefix, so a bare "key." goes to assign rather than to the
    // key rows.
    return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

SheetResult ScriptedSheet::run(SettingsSheet& sheet) {
    Script script;
    if (!scripts_.empty()) {
        script = std::move(scripts_.front());
        scripts_.pop_front();
    } else {
        script.close = "cancel";
    }
    std::string line = "settings";
    for (const std::string& assignment : script.assignments) {
        const size_t eq = assignment.find('=');
        const std::string key = assignment.substr(0, eq);
        // An assignment without '=' gets an empty value.
        const std::string value = eq == std::string::npos ? "" : assignment.substr(eq + 1);
        std::string shown;
        if (starts_with(key, kKeyPrefix)) {
            shown = assign_key(sheet, key.substr(kKeyPrefix.size()), value);
        } else if (starts_with(key, kRingtonePrefix)) {
            shown = assign_ringtone(sheet, key.substr(kRingtonePrefix.size()), value);
        } else {
            shown = assign(sheet, key, value);
        }
        // A failed key is left out of the printed line.
        if (!error_.empty()) break;
        line += " " + key + "=" + shown;
    }
    if (!error_.empty()) script.close = "cancel";
    // "default" fills in the defaults and still returns Cancel, because only "ok" gives Ok.
    if (script.close == "default") sheet.choose_defaults();
    out_ << line << " -> " << script.close << std::endl;
    return script.close == "ok" ? SheetResult::Ok : SheetResult::Cancel;
}

std::string ScriptedSheet::assign(SettingsSheet& sheet, const std::string& key,
                                  const std::string& value) {
    PageKind page = PageKind::Main;
    // find_control also reports the control's page, which is shown before the control is set.
    Control* control = sheet.find_control(key, &page);
    if (!control) {
        error_ = "settings: no control edits " + key;
        return {};
    }
    sheet.show_page(page);
    sheet.set_control(*control, value);
    return sheet.control_text(*control);
}

std::string ScriptedSheet::assign_key(SettingsSheet& sheet, const std::string& key,
                                      const std::string& value) {
    int row = -1;
    for (int i = 0; i < kKeyRowCount; ++i)
        if (text_equal(kKeyRows[static_cast<size_t>(i)].key, key)) row = i;
    if (row < 0) {
        error_ = "settings: no key binding " + key;
        return {};
    }
    sheet.show_page(PageKind::Buttons);
    sheet.select_key_row(row);
    sheet.start_capture();
    if (value == "undefine") {
        sheet.undefine_key();
    } else {
        uint32_t code = 0;
        const bool hex =
            value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X');
        const char* first = value.data() + (hex ? 2 : 0);
        auto [end, error] =
            std::from_chars(first, value.data() + value.size(), code, hex ? 16 : 10);
        if (error != std::errc() || end != value.data() + value.size() || first == end) {
            error_ = "settings: not a key code: " + value;
            return {};
        }
        sheet.capture_key(code);
        // The sheet closes after the script: capturing ends without a key.
        sheet.end_capture();
    }
    // The binding is shown in decimal, so 0x72 prints as 114.
    return std::to_string(sheet.binding(row));
}

std::string ScriptedSheet::assign_ringtone(SettingsSheet& sheet, const std::string& category,
                                           const std::string& value) {
    sheet.show_page(PageKind::Ringtones);
    const std::string wanted = category;
    const std::vector<RingtoneRule>& rules = sheet.context().rules;
    int row = -1;
    // Here the first matching category wins, since the loop stops once row is set.
    for (size_t i = 0; i < rules.size() && row < 0; ++i)
        if (text_equal(rules[i].category.view(), wanted)) row = static_cast<int>(i);
    if (row < 0) {
        error_ = "settings: no ringtone category " + category;
        return {};
    }
    sheet.select_rule(row);
    if (value == "up" || value == "down") {
        sheet.move_rule(value == "up" ? -1 : 1);
        // A move reports its direction word rather than a ringtone path.
        return value;
    }
    if (value == "remove") {
        sheet.remove_ringtone();
    } else if (answer_chooser) {
        answer_chooser(value);
        sheet.change_ringtone();
    }
    return rules[static_cast<size_t>(row)].edited.str();
}

}  // namespace kelvaro
