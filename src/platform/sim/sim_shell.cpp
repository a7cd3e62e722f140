#include "platform/sim/sim_shell.h"

namespace kelvaro::platform {

namespace {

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

}  // namespace

int SimShell::create_menu_bar() {
    if (!window_.exists()) return 0;
    menu_bar_exists_ = true;
    return 1;
}

void SimShell::full_screen(uint32_t flags) {
    if (flags & kHideTaskBar) task_bar_shown_ = false;
    if (flags & kShowTaskBar) task_bar_shown_ = true;
    if (flags & kHideInputButton) input_button_shown_ = false;
    if (flags & kShowInputButton) input_button_shown_ = true;
}

int SimShell::message_box(std::string_view title, std::string_view text,
                          MessageBoxButtons buttons) {
    int result = kResultOk;
    if (buttons != MessageBoxButtons::Ok) {
        result = kResultNo;
        if (!answers_.empty()) {
            result = answers_.front();
            answers_.pop_front();
        }
        if (result == kResultCancel && buttons == MessageBoxButtons::YesNo) result = kResultNo;
    }
    window_.begin_modal();
    out_ << "message-box " << title << ": " << text << " -> " << answer_name(result) << std::endl;
    window_.end_modal();
    return result;
}

}  // namespace kelvaro::platform
