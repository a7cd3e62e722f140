#pragma once

#include <string>
#include <vector>

namespace kelvaro::platform {

// The command line both hosts share: their own options, then the words that belong to the
// program ("/silent", "/history").
struct HostOptions {
    std::string program_dir;  // empty: the default folder
    std::string device_dir;
    int screen_width = 240;
    int screen_height = 320;
    int scale = 0;           // 0: chosen from the screen size
    int pixel_format = 565;  // 565 or 555
    int orientation = 0;     // display orientation found at start
    bool raw_frame_buffer = true;
    bool help = false;         // --help: print the usage and end
    int task_bar_height = -1;  // -1: as a handset of this screen size has it
    int menu_bar_height = -1;
    std::string screenshot;         // desktop: grab the screen into this PNG once the phone shows
    std::vector<std::string> rest;  // what follows the options (program words, script file)

    int effective_scale() const;
    int effective_task_bar() const;
    int effective_menu_bar() const;
};

// Fills options from argv. 1 on success; 0 with a message in error otherwise.
int parse_host_options(int argc, const char* const* argv, HostOptions& options, std::string& error);

// Usage text of the shared options, one per line.
const char* host_options_usage();

// The program's command line: the words joined by spaces.
std::string program_command_line(const std::vector<std::string>& words);

}  // namespace kelvaro::platform
