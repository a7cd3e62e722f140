/*
 * Answers the shell's dialogs from queues the script fills, and prints one line per dialog. Each
 * dialog takes the front of its own queue, or falls back to a default when that queue is empty.
 * Each dialog's print sits between begin_modal and end_modal on the window. Program starts are
 * printed rather than run, with shown_word keeping each word one visible token.
 */
#include "hosts/sim/sim_shell.h"

#include <cstdio>

#include "hosts/device/program_start.h"

namespace kelvaro::platform {

namespace {

// Maps a result to the word printed after the arrow; any result not listed, kResultOk included,
// prints as ok.
const char* answer_name(int result) {
    switch (result) {
        case kResultYes:
            return "yes";
        case kResultNo:
            return "no";
        case kResultCancel:
            return "cancel";
        default:
            return "ok";
    }
}

// The phone-type buttons' names in the script and in the printed line, by result.
constexpr const char* kPhoneTypeNames[] = {"cancel", "mobile", "work", "home", "other"};

}  // namespace

int SimShell::message_box(std::string_view title, std::string_view text, MessageBoxButtons buttons,
                          std::span<const std::string> labels) {
    int result = kResultOk;
    // Only question boxes take a queued answer; an OK-only box returns kResultOk and leaves the
    // queue untouched.
    if (buttons != MessageBoxButtons::Ok) {
        result = kResultNo;
        if (!answers_.empty()) {
            result = answers_.front();
            answers_.pop_front();
        }
        // A Yes/No box has no Cancel button, so a queued Cancel becomes No.
        if (result == kResultCancel && buttons == MessageBoxButtons::YesNo) result = kResultNo;
    }
    window().begin_modal();
    out_ << "message-box " << title << ": " << text;
    if (!labels.empty()) {
        out_ << " [";
        for (size_t i = 0; i < labels.size(); ++i) out_ << (i ? "|" : "") << labels[i];
        out_ << "]";
    }
    out_ << " -> " << answer_name(result) << std::endl;
    window().end_modal();
    return result;
}

int SimShell::choose_file(FileChooser kind, std::span<const FileFilter> filters,
                          std::string& path) {
    std::optional<std::string> answer;
    if (!files_.empty()) {
        answer = std::move(files_.front());
        files_.pop_front();
    }
    // A Pictures chooser prints only the word pictures; other choosers join each filter's patterns
    // with '|', e.g. filters "*.txt" and "*.csv" give "*.txt|*.csv".
    std::string shown = kind == FileChooser::Pictures ? "pictures" : "";
    if (kind != FileChooser::Pictures) {
        for (const FileFilter& f : filters)
            shown += (shown.empty() ? "" : "|") + std::string(f.patterns);
    }
    window().begin_modal();
    out_ << "file-chooser " << shown << " -> " << (answer ? *answer : "cancel") << std::endl;
    window().end_modal();
    if (!answer) return 0;
    path = std::move(*answer);
    return 1;
}

int SimShell::choose_phone_type(std::string_view prompt, std::span<const std::string, 5>,
                                uint32_t enabled) {
    int button = kPhoneTypeCancel;
    if (!phone_types_.empty()) {
        button = phone_types_.front();
        phone_types_.pop_front();
    }
    // Bit b-1 of enabled enables button b. E.g. enabled 0b0101 enables mobile and home; a queued
    // work tests bit 1, finds 0, and becomes cancel. Out-of-range answers also become cancel.
    if (button < kPhoneTypeCancel || button > kPhoneTypeOther ||
        (button != kPhoneTypeCancel && !(enabled >> (button - 1) & 1)))
        button = kPhoneTypeCancel;
    std::string shown;
    // Lists the enabled buttons in result order, each followed by a comma, then always appends
    // cancel, e.g. "phone-type mobile,home,cancel -> home".
    for (int b = kPhoneTypeMobile; b <= kPhoneTypeOther; ++b)
        if (enabled >> (b - 1) & 1) shown += std::string(kPhoneTypeNames[b]) + ",";
    window().begin_modal();
    out_ << "phone-type " << shown << kPhoneTypeNames[kPhoneTypeCancel];
    if (!prompt.empty()) out_ << " (" << prompt << ")";
    out_ << " -> " << kPhoneTypeNames[button] << std::endl;
    window().end_modal();
    return button;
}

int phone_type_button(std::string_view name) {
    for (int b = kPhoneTypeCancel; b <= kPhoneTypeOther; ++b)
        if (name == kPhoneTypeNames[b]) return b;
    return -1;
}

std::string shown_word(std::string_view word) {
    // An empty word counts as not plain, so it prints as "" rather than vanishing from the line.
    bool plain = !word.empty();
    for (unsigned char c : word)
        if (c <= ' ' || c == '"' || c == '\\' || c == 127) plain = false;
    if (plain) return std::string(word);
    std::string out = "\"";
    for (unsigned char c : word) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Remaining control bytes and DEL become \xHH with two upper-case hex digits, e.g.
                // byte 7 gives \x07; bytes from 128 up pass through unchanged.
                if (c < ' ' || c == 127) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02X", c);
                    out += hex;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

int SimShell::start_program(std::string_view path, const std::vector<std::string>& arguments) {
    if (!device::program_path_allowed(path)) return 0;
    if (path.front() == '/' && device::find_program(path, {}, {}).empty()) return 0;
    out_ << "exec " << shown_word(path);
    for (const std::string& argument : arguments) out_ << ' ' << shown_word(argument);
    out_ << std::endl;
    return 1;
}

}  // namespace kelvaro::platform
