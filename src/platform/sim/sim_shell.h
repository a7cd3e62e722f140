#pragma once

#include <cstdint>
#include <deque>
#include <ostream>

#include "platform/device/emulated_window.h"
#include "platform/shell.h"

namespace kelvaro::platform {

// The simulator's shell: bars of fixed heights, full-screen requests remembered, message boxes
// answered from the script and printed as "message-box TITLE: TEXT -> ANSWER".
class SimShell : public Shell {
public:
    SimShell(EmulatedWindow& window, std::ostream& out, int task_bar, int menu_bar)
        : window_(window), out_(out), task_bar_(task_bar), menu_bar_(menu_bar) {}

    int task_bar_height() const override { return task_bar_; }
    int menu_bar_height() const override { return menu_bar_; }
    int create_menu_bar() override;
    void full_screen(uint32_t flags) override;
    int message_box(std::string_view title, std::string_view text,
                    MessageBoxButtons buttons) override;

    // The answer to the next box that asks a question (kResultYes, kResultNo, kResultCancel).
    // Boxes with only OK take none. Unanswered questions get No.
    void queue_answer(int result) { answers_.push_back(result); }

    bool task_bar_shown() const { return task_bar_shown_; }
    bool menu_bar_exists() const { return menu_bar_exists_; }

private:
    EmulatedWindow& window_;
    std::ostream& out_;
    int task_bar_;
    int menu_bar_;
    std::deque<int> answers_;
    bool task_bar_shown_ = true;
    bool input_button_shown_ = true;
    bool menu_bar_exists_ = false;
};

}  // namespace kelvaro::platform
