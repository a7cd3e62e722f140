#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro::platform {

// Full-screen requests: which shell parts to hide or show while the program owns the screen.
inline constexpr uint32_t kShowTaskBar = 0x01;
inline constexpr uint32_t kHideTaskBar = 0x02;
inline constexpr uint32_t kShowInputButton = 0x04;
inline constexpr uint32_t kHideInputButton = 0x08;
inline constexpr uint32_t kShowStartIcon = 0x10;
inline constexpr uint32_t kHideStartIcon = 0x20;

enum class MessageBoxButtons { Ok, YesNo, YesNoCancel };

// Message box results, as the phone numbers them.
inline constexpr int kResultOk = 1;
inline constexpr int kResultCancel = 2;
inline constexpr int kResultYes = 6;
inline constexpr int kResultNo = 7;

// One entry of an open-file dialog's type list: the name shown and its patterns, joined by ';'
// ("*.mp3;*.wav").
struct FileFilter {
    std::string_view name;
    std::string_view patterns;
};

// What an open-file dialog lists: the files of its type list; the phone's sounds, in the same
// way but opening in the phone's ringtones and letting the user hear a file before choosing it;
// or the pictures the phone shows (its picture chooser, which takes no type list).
enum class FileChooser { Files, Sounds, Pictures };

// The call history's phone-type question: its buttons, and the result each one gives.
enum PhoneTypeButton : int {
    kPhoneTypeCancel = 0,
    kPhoneTypeMobile = 1,
    kPhoneTypeWork = 2,
    kPhoneTypeHome = 3,
    kPhoneTypeOther = 4,
};

// The phone's shell: its two bars, full-screen requests, message boxes, the program's modal
// dialogs and starting other programs.
class Shell {
public:
    virtual ~Shell() = default;

    // Heights of the task bar at the top and the menu bar (with the input-panel button) at the
    // bottom, in display pixels.
    virtual int task_bar_height() const = 0;
    virtual int menu_bar_height() const = 0;
    // An empty menu bar under the main window, kept while the program runs. 1 when created.
    virtual int create_menu_bar() = 0;
    // Applies a combination of the kShow/kHide flags above.
    virtual void full_screen(uint32_t flags) = 0;

    // A modal box owned by the main window. Title and text are UTF-8. Returns kResultOk,
    // kResultYes, kResultNo or kResultCancel. `labels` (UTF-8), when given, name the buttons in
    // their order (Yes, No, Cancel) by what they do; the results stay the same.
    virtual int message_box(std::string_view title, std::string_view text,
                            MessageBoxButtons buttons,
                            std::span<const std::string> labels = {}) = 0;

    // The open-file dialog, modal and owned by the main window; `filters` is its type list
    // (the first one selected) and is not used for FileChooser::Pictures. 1 with the chosen
    // file's path (UTF-8) in `path`; 0 when cancelled, `path` untouched.
    virtual int choose_file(FileChooser kind, std::span<const FileFilter> filters,
                            std::string& path) = 0;

    // The phone-type question, modal and without caption: the prompt (UTF-8) above buttons
    // Mobile (the default), Work, Home, Other and Cancel with the texts of `labels` (UTF-8, in
    // that order). Bit N - 1 of `enabled` enables the button of result N; Cancel is always
    // enabled. Returns the PhoneTypeButton pressed.
    virtual int choose_phone_type(std::string_view prompt, std::span<const std::string, 5> labels,
                                  uint32_t enabled) = 0;

    // Starts another program with these arguments (UTF-8), each handed over exactly as given,
    // never through a command interpreter. The path is absolute, or a bare name looked up beside
    // this program's own binary and then on PATH. 1 when the program started, 0 when it could
    // not. The started program runs on its own; nothing waits for it.
    virtual int start_program(std::string_view path, const std::vector<std::string>& arguments) = 0;

    // The folder whose shortcuts the phone starts when it boots (native path); empty when the
    // phone has none.
    virtual std::string startup_folder() const { return {}; }
};

}  // namespace kelvaro::platform
