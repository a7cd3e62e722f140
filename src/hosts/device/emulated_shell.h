#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "hosts/device/emulated_window.h"
#include "platform/shell.h"

namespace kelvaro::platform {

// The shell's bars as both hosts emulate them: the task bar at the top, the menu bar with the
// input-panel button at the bottom, hidden and shown by full-screen requests. Message boxes are
// the host's.
class EmulatedShell : public Shell {
public:
    EmulatedShell(EmulatedWindow& window, int task_bar, int menu_bar)
        : window_(window), task_bar_(task_bar), menu_bar_(menu_bar) {}

    int task_bar_height() const override { return task_bar_; }
    int menu_bar_height() const override { return menu_bar_; }
    int create_menu_bar() override;
    void full_screen(uint32_t flags) override;

    std::string startup_folder() const override { return startup_folder_; }
    void set_startup_folder(std::string folder) { startup_folder_ = std::move(folder); }

    bool task_bar_shown() const { return task_bar_shown_; }
    bool input_button_shown() const { return input_button_shown_; }
    bool menu_bar_exists() const { return menu_bar_exists_ && window_.exists(); }

protected:
    EmulatedWindow& window() { return window_; }

private:
    EmulatedWindow& window_;
    int task_bar_;
    int menu_bar_;
    bool task_bar_shown_ = true;
    bool input_button_shown_ = true;
    bool menu_bar_exists_ = false;
    std::string startup_folder_;
};

}  // namespace kelvaro::platform
