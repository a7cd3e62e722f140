#pragma once

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "settings_dialog/sheet_host.h"

namespace kelvaro {

// The simulator's settings sheet: each opening takes the next script (KEY=VALUE changes, then
// "ok", "cancel" or "default"), sets the controls as a user would and prints
// "settings KEY=VALUE... -> CLOSE" with the values as the controls show them. An opening without
// a script closes as cancelled.
class ScriptedSheet : public SheetHost {
public:
    struct Script {
        std::vector<std::string> assignments;  // UTF-8
        std::string close;
    };

    explicit ScriptedSheet(std::ostream& out) : out_(out) {}

    void queue(Script script) { scripts_.push_back(std::move(script)); }
    // Answers the next file chooser with this path (UTF-8): "ringtone.CATEGORY=PATH" chooses it.
    std::function<void(const std::string& path)> answer_chooser;
    // What the last opening could not do ("" when nothing), cleared.
    std::string take_error() { return std::exchange(error_, std::string()); }

    SheetResult run(SettingsSheet& sheet) override;

private:
    // The control's text afterwards, or nothing with error_ set.
    std::string assign(SettingsSheet& sheet, const std::string& key, const std::string& value);
    std::string assign_key(SettingsSheet& sheet, const std::string& key, const std::string& value);
    std::string assign_ringtone(SettingsSheet& sheet, const std::string& category,
                                const std::string& value);

    std::ostream& out_;
    std::deque<Script> scripts_;
    std::string error_;
};

}  // namespace kelvaro
