#pragma once

#include <string>
#include <vector>

namespace kelvaro::platform {

class CommandLine;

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
    int task_bar_height = -1;  // -1: as a handset of this screen size has it
    int menu_bar_height = -1;
    std::string screenshot;         // desktop: grab the screen into this PNG once the phone shows
    std::string language;           // desktop: "en" or "ru" to switch the program folder's language
    std::string region;             // the phone's home country ("US"); empty: the host's default
    std::vector<std::string> rest;  // what follows the options (program words, script file)

    int effective_scale() const;
    int effective_task_bar() const;
    int effective_menu_bar() const;
};

enum class Host { Desktop, Simulator };

// Adds the options of the host's command line: the phone's shape and folders, and for the
// desktop --screenshot and --language.
void add_host_options(CommandLine& line, Host host);

// Reads them from a parsed command line: 1, or 0 with "bad value for --NAME: VALUE" in error.
int read_host_options(const CommandLine& line, HostOptions& options, std::string& error);

// What the help says about the program's own words.
extern const char* const kProgramWordsHelp;

// The program's command line: the words joined by spaces.
std::string program_command_line(const std::vector<std::string>& words);

}  // namespace kelvaro::platform
