#pragma once

#include <cstdint>
#include <string>

namespace kelvaro {

// The strings of the program's string table: window title (1) and class name (2).
inline constexpr const char* kWindowTitle = "Kelvaro";
inline constexpr const char* kWindowClass = "KELVARO";

// What start-up learns about the program and its window, and the flags activation works with.
struct MainWindow {
    // The folder of every program file, ending in '/'.
    std::string program_folder;
    // The program file, as the autorun shortcut and the contacts-manager registration name it.
    std::string program_path;
    bool silent = false;   // "/silent": start hidden, no first drawing
    bool history = false;  // "/history": start in the call history
    // Fullscreen_mode: bit 0 keeps the task bar, bit 1 the menu bar.
    uint8_t window_mode = 0;
    uint32_t hide_flags = 0;  // shell flags applied on activation
    uint32_t show_flags = 0;  // and on deactivation
    int task_bar_height = 0;  // of the bars kept visible, else 0
    int menu_bar_height = 0;
    bool menu_bar = false;
    // The display orientation found at start-up when it was not the default (0: none saved).
    int saved_orientation = 0;
    // While set, deactivation gives the shell bars back and closes game input.
    uint8_t full_screen_owner = 1;
    // Cleared while the window is inactive; nothing is drawn then.
    uint8_t window_active = 1;
    // The contact store changed while the program could not reload (app/store_changes).
    uint8_t store_change_waiting = 0;
};

}  // namespace kelvaro
