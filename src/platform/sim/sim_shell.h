#pragma once

#include <deque>
#include <ostream>

#include "platform/device/emulated_shell.h"

namespace kelvaro::platform {

// The simulator's shell: message boxes answered from the script and printed as
// "message-box TITLE: TEXT -> ANSWER".
class SimShell : public EmulatedShell {
public:
    SimShell(EmulatedWindow& window, std::ostream& out, int task_bar, int menu_bar)
        : EmulatedShell(window, task_bar, menu_bar), out_(out) {}

    int message_box(std::string_view title, std::string_view text,
                    MessageBoxButtons buttons) override;

    // The answer to the next box that asks a question (kResultYes, kResultNo, kResultCancel).
    // Boxes with only OK take none. Unanswered questions get No.
    void queue_answer(int result) { answers_.push_back(result); }

private:
    std::ostream& out_;
    std::deque<int> answers_;
};

}  // namespace kelvaro::platform
