#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/drawing_area.h"
#include "config/language.h"
#include "config/log.h"
#include "config/param_table.h"
#include "config/settings.h"
#include "contacts/contact_operations.h"
#include "contacts/ringtone_rules.h"
#include "settings_dialog/sheet_page.h"

namespace kelvaro {

class ContactList;

namespace platform {
class CodePage;
class Registry;
}  // namespace platform

// What the sheet edits and the services it needs. The sheet edits the live settings: there is no
// copy of the values.
struct SheetContext {
    Settings& settings;
    const Language& language;
    const DrawingArea& area;
    Log& log;
    std::vector<RingtoneRule>& rules;
    ContactList& contacts;
    RingtoneWriter write_ringtone;
    // Asks the Ringtones page's Yes/No question.
    ConfirmQuestion confirm;
    // The audio-file chooser: 1 with the chosen path in the text, 0 (text unchanged) when
    // cancelled.
    std::function<int(TextString& path)> choose_audio;
    platform::Registry* registry = nullptr;
    std::string program_folder;  // ends in '/'
    std::string program_path;    // the program file, as the shortcut and the registry name it
    std::string startup_folder;  // the phone's startup folder, empty when it has none
    // The code page of the files the sheet writes (config/file_text.h).
    const platform::CodePage* code_page = nullptr;
};

// How the sheet was closed.
enum class SheetResult : uint8_t { Ok, Cancel };

// The registry value (local-machine root) that names the phone's contacts manager, and the value
// that gives the place back to the phone's own contacts program. The phone's database has the key
// from the start; the sheet never creates it.
inline constexpr std::string_view kManagerKey = "Shell\\Applications\\Contacts";
inline constexpr std::string_view kManagerValue = "Program";
inline constexpr std::string_view kPhoneContactsProgram = ":contacts";

// The key binding rows of the Buttons page: the setting and its action name.
struct KeyRow {
    const char* key;
    int32_t Settings::*binding;
    TextString Language::*name;
};
inline constexpr int kKeyRowCount = 0
#define KEY_SETTING(...) +1
#include "config/settings.def"
    ;
// The rows in their order on the page, from the settings' declarations.
inline constexpr std::array<KeyRow, kKeyRowCount> kKeyRows = [] {
    std::array<KeyRow, kKeyRowCount> rows{};
#define KEY_SETTING(field, setting_key, shipped, comment, row, action_name)        \
    if (rows.at(row).key) throw "two key bindings on one row of the Buttons page"; \
    rows[row] = {setting_key, &Settings::field, action_name};
#include "config/settings.def"
    return rows;
}();

// The open settings sheet: its seven pages and their rules, shared by the Qt sheet and the
// simulator's scripted one. Hosts create a page when it is first shown, let the user change the
// controls, and report the closing; the sheet reads and writes the settings.
class SettingsSheet {
public:
    explicit SettingsSheet(SheetContext& context);

    SheetContext& context() { return context_; }
    SettingsPage& page(int index) { return pages_[static_cast<size_t>(index)]; }
    SettingsPage& page(PageKind kind) { return page(static_cast<int>(kind)); }

    // Reads the page's values into its controls the first time it is shown.
    void show_page(PageKind kind);

    // The control that edits this setting ("skin", "autorun", "default_manager" and the keys of
    // the settings), and its page; null when no page has one.
    Control* find_control(std::string_view key, PageKind* kind = nullptr);
    // Puts typed or chosen text into a control as the control would take it: digits only for
    // number fields, 0 or 1 for check boxes, the nearest end of the range for trackbars, an
    // entry's text or position for drop-down lists (no change when there is no such entry).
    void set_control(Control& control, std::string_view text);
    // What the control shows, as text.
    std::string control_text(const Control& control) const;

    // Main page's Default command: the sheet closes as cancelled and the default settings file
    // replaces the settings file.
    void choose_defaults() { defaults_ = true; }
    bool defaults() const { return defaults_; }

    // Buttons page: capture of the next key-down into the selected row's binding.
    void select_key_row(int row) { key_row_ = row; }
    int key_row() const { return key_row_; }
    bool capturing() const { return capturing_; }
    void start_capture();
    // True when the key became the binding (capture ends); Home and Action are never taken.
    bool capture_key(uint32_t virtual_key);
    void undefine_key();
    void end_capture() { capturing_ = false; }
    int32_t binding(int row) const;

    // Ringtones page: the rules as the list shows them (category, edited ringtone).
    void select_rule(int row) { rule_row_ = row; }
    int rule_row() const { return rule_row_; }
    // The selected rule: the selected row, else the first; -1 without rules.
    int selected_rule() const;
    void fill_rules(bool synchronise);
    // Chooses an audio file for the selected rule.
    void change_ringtone();
    // Asks first; Yes clears the edited ringtone.
    void remove_ringtone();
    void move_rule(int step);

    // The sheet was confirmed: every created page applies its controls.
    void apply();

private:
    // Controls of every page with their texts and ranges, made with the sheet.
    void lay_out_pages();
    // Page creation: what the controls show, from the settings and the phone.
    void fill_main_lists(SettingsPage& page);
    void read_main_extras(SettingsPage& page);
    void read_controls(SettingsPage& page);
    void apply_controls(SettingsPage& page);
    void apply_main_extras(SettingsPage& page);
    void apply_ringtones();
    ParamDestination destination(std::string_view key) const;
    int64_t setting_value(std::string_view key) const;
    void store_setting(std::string_view key, int64_t value);

    SheetContext& context_;
    std::array<SettingsPage, kPageCount> pages_;
    ParamTable table_;  // binds the settings' keys to the live variables
    bool defaults_ = false;
    bool capturing_ = false;
    int key_row_ = -1;
    int rule_row_ = -1;
};

// Names of the skins made for this screen width: folders of "skins" in the program folder whose
// name ends in the width's suffix and that hold a readable skin.cfg, without the suffix, sorted.
std::vector<TextString> skin_names(const std::string& program_folder, int32_t screen_width);

// Writes one "category=ringtone" line per rule with a category, in list order, through a
// temporary file. 0 on success, 1 when the file cannot be written.
int write_ringtone_rules(const std::string& path, const std::vector<RingtoneRule>& rules,
                         const platform::CodePage* code_page);

// Opens the sheet on the host and closes it by the rules: on OK every shown page applies; then
// the settings file is written (after Default, the default file is copied over it instead).
class SheetHost;
SheetResult run_settings_sheet(SheetContext& context, SheetHost& host);

}  // namespace kelvaro
