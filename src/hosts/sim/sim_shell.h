#pragma once

#include <deque>
#include <optional>
#include <ostream>
#include <string>

#include "hosts/device/emulated_shell.h"

namespace kelvaro::platform {

// The simulator's shell: message boxes and dialogs answered from the script and printed, one
// line each: "message-box TITLE: TEXT -> ANSWER", "file-chooser FILTER -> PATH|cancel" (FILTER
// is "pictures" or the type list's patterns joined by '|'), "phone-type ENABLED -> RESULT"
// (ENABLED the enabled buttons joined by ','), and "exec PATH ARG…" for a program the phone
// would start (it is not run).
class SimShell : public EmulatedShell {
public:
    SimShell(EmulatedWindow& window, std::ostream& out, int task_bar, int menu_bar)
        : EmulatedShell(window, task_bar, menu_bar), out_(out) {}

    int message_box(std::string_view title, std::string_view text, MessageBoxButtons buttons,
                    std::span<const std::string> labels) override;
    // Prints the start, each word shown exactly (see shown_word). A bare name is one of the
    // phone's programs and always starts; a path of a form the desktop refuses, or an absolute
    // path that names no executable file, starts nothing and prints nothing (result 0).
    int start_program(std::string_view path, const std::vector<std::string>& arguments) override;

    // The answer to the next box that asks a question (kResultYes, kResultNo, kResultCancel).
    // Boxes with only OK take none. Unanswered questions get No.
    void queue_answer(int result) { answers_.push_back(result); }

    int choose_file(FileChooser kind, std::span<const FileFilter> filters,
                    std::string& path) override;
    // The file the next file chooser returns; none cancels it, as does an unanswered chooser.
    void queue_file(std::optional<std::string> path) { files_.push_back(std::move(path)); }

    int choose_phone_type(std::string_view prompt, std::span<const std::string, 5> labels,
                          uint32_t enabled) override;
    // The button the next phone-type question is answered with; unanswered questions, and
    // answers naming a disabled button, get Cancel.
    void queue_phone_type(int button) { phone_types_.push_back(button); }

private:
    std::ostream& out_;
    std::deque<int> answers_;
    std::deque<std::optional<std::string>> files_;
    std::deque<int> phone_types_;
};

// The PhoneTypeButton a script names ("mobile", "work", "home", "other", "cancel"); -1 for any
// other word.
int phone_type_button(std::string_view name);

// A word of an "exec" line: as it is when it holds no space, quote, backslash or control
// character and is not empty; else in double quotes, with \" \\ \n \r \t and \xHH escapes.
std::string shown_word(std::string_view word);

}  // namespace kelvaro::platform
