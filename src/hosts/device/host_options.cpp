/*
 * Declares the host's command-line options on a CommandLine and reads their values into
 * HostOptions, checking each against its range. add_host_options runs first. read_host_options
 * skips any option the line does not know, so the desktop-only options are simply absent on the
 * other host. The effective_ methods derive defaults from the screen size when an option holds its
 * unset value (a non-positive scale, a negative bar height). program_command_line joins words back
 * into one line.
 */
#include "hosts/device/host_options.h"

#include "hosts/device/command_line.h"
#include "hosts/device/number_display.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace kelvaro::platform {

namespace {

bool parse_int(std::string_view text, int& value, int lowest, int highest) {
    int parsed = 0;
    // from_chars accepts no leading whitespace or '+', and trailing text such as "12px" fails the
    // end check.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    // value is written only on success, so a rejected value leaves the field as it was.
    if (parsed < lowest || parsed > highest) return false;
    value = parsed;
    return true;
}

bool parse_size(std::string_view text, int& width, int& height) {
    // The size splits at the first 'x', and each side must be 16 to 4096: "240x320" gives width
    // 240 and height 320.
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return parse_int(text.substr(0, x), width, 16, 4096) &&
           parse_int(text.substr(x + 1), height, 16, 4096);
}

// Bar height of a real handset: 26 pixels at 96 dpi (240-pixel short side), scaled with the
// display's density, which follows its short side.
int handset_bar_height(int width, int height) {
    int short_side = std::min(width, height);
    // Adding 120 makes the division round to nearest: a 240x320 screen gives (6240+120)/240 = 26,
    // and 480x640 gives (12480+120)/240 = 52.
    return (26 * short_side + 120) / 240;
}

}  // namespace

int HostOptions::effective_scale() const {
    if (scale > 0) return scale;
    // With no scale given, screens up to 320 in both directions are doubled: 240x320 gets 2, while
    // 480x640 gets 1.
    return screen_width <= 320 && screen_height <= 320 ? 2 : 1;
}

int HostOptions::effective_task_bar() const {
    // Only a negative height means unset here, because 0 is a valid height (no bar).
    return task_bar_height >= 0 ? task_bar_height : handset_bar_height(screen_width, screen_height);
}

int HostOptions::effective_menu_bar() const {
    return menu_bar_height >= 0 ? menu_bar_height : handset_bar_height(screen_width, screen_height);
}

void add_host_options(CommandLine& line, Host host) {
    line.add({"program-dir", "program folder (default $XDG_DATA_HOME/kelvaro)", "DIR"});
    line.add({"device-dir", "device folder (default $XDG_DATA_HOME/kelvaro-device)", "DIR"});
    line.add({"screen", "display size (default 240x320)", "WxH"});
    line.add({"scale", "window pixels per display pixel, 1 to 8 (default 2 up to 320)", "N"});
    line.add({"pixel-format", "frame-buffer pixel format (default 565)", "565|555"});
    line.add({"orientation", "display orientation at start: 0, 1, 2 or 4", "N"});
    line.add({"no-raw-framebuffer", "the display offers only the game-display path"});
    line.add({"task-bar", "task bar height, 0 to 200 (default as a handset of that size)", "N"});
    line.add({"menu-bar", "menu bar height, 0 to 200 (default as a handset of that size)", "N"});
    line.add({"region",
              host == Host::Desktop
                  ? "the phone's home country for numbers dialled without one (default: the "
                    "locale's, from LC_ALL, LC_TELEPHONE or LANG)"
                  : "the phone's home country for numbers dialled without one (default: none)",
              "CC"});
    // The language and screenshot options exist only on the desktop.
    if (host == Host::Desktop) {
        line.add({"language", "switch the program folder's language file, then start", "en|ru"});
        line.add({"screenshot", "grab the screen into a PNG once the phone shows, then end", "FILE"});
    }
}

int read_host_options(const CommandLine& line, HostOptions& options, std::string& error) {
    struct Reader {
        const char* name;
        bool (*read)(const std::string& value, HostOptions& options);
    };
    // Each reader stores the value and reports whether it is acceptable; the table's order is the
    // order of checking, and the first bad value ends reading with an error. Path options fail
    // only when empty.
    static const Reader kReaders[] = {
        {"program-dir",
         [](const std::string& v, HostOptions& o) { return !(o.program_dir = v).empty(); }},
        {"device-dir",
         [](const std::string& v, HostOptions& o) { return !(o.device_dir = v).empty(); }},
        {"screen", [](const std::string& v,
                      HostOptions& o) { return parse_size(v, o.screen_width, o.screen_height); }},
        {"scale", [](const std::string& v, HostOptions& o) { return parse_int(v, o.scale, 1, 8); }},
        {"pixel-format",
         [](const std::string& v, HostOptions& o) {
             // The range 555 to 565 together with the equality test admits exactly 555 and 565.
             return parse_int(v, o.pixel_format, 555, 565) &&
                    (o.pixel_format == 555 || o.pixel_format == 565);
         }},
        {"orientation",
         [](const std::string& v, HostOptions& o) {
             // The range 0 to 4 without 3 leaves 0, 1, 2 and 4.
             return parse_int(v, o.orientation, 0, 4) && o.orientation != 3;
         }},
        {"task-bar", [](const std::string& v,
                        HostOptions& o) { return parse_int(v, o.task_bar_height, 0, 200); }},
        {"menu-bar", [](const std::string& v,
                        HostOptions& o) { return parse_int(v, o.menu_bar_height, 0, 200); }},
        {"region",
         [](const std::string& v, HostOptions& o) {
             // The code is upper-cased (ASCII letters only) before known_region checks it, so "se"
             // is stored as "SE".
             o.region = v;
             for (char& c : o.region)
                 if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
             return known_region(o.region);
         }},
        {"language",
         [](const std::string& v, HostOptions& o) {
             o.language = v;
             return v == "en" || v == "ru";
         }},
        {"screenshot",
         [](const std::string& v, HostOptions& o) { return !(o.screenshot = v).empty(); }},
    };
    for (const Reader& reader : kReaders) {
        // knows() guards against names the host never added, such as the desktop-only ones on the
        // other host.
        if (!line.knows(reader.name) || !line.is_set(reader.name)) continue;
        const std::string value = line.value(reader.name);
        if (!reader.read(value, options)) {
            error = "bad value for --" + std::string(reader.name) + ": " + value;
            return 0;
        }
    }
    // This is a flag without a value: when it is absent, the raw frame buffer is offered.
    options.raw_frame_buffer = !line.is_set("no-raw-framebuffer");
    // Words after the options are kept for the program.
    options.rest = line.positional();
    return 1;
}

const char* const kProgramWordsHelp =
    "Program words (after the options, as the phone passes them):\n"
    "  /silent                 start hidden, without drawing\n"
    "  /history                start in the call history; with a running instance, show it\n"
    "                          there and end\n";

std::string program_command_line(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        // Words are joined with single spaces and no quoting, so a word that itself contains a
        // space can no longer be told apart from two words.
        if (!line.empty()) line += ' ';
        line += word;
    }
    return line;
}

}  // namespace kelvaro::platform
