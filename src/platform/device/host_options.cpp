/*
 * Parses the command line the hosts share. Options come first, each as "--name=value" or "--name
 * value". The first word without the "--" prefix, or a bare "--" (which is dropped), hands itself
 * and everything after it to rest. Each value is range-checked, and a bad one stops parsing with a
 * message. The effective_* methods fill in defaults that depend on the screen size.
 */
#include "platform/device/host_options.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace kelvaro::platform {

namespace {

// The whole text must be a base-10 number, optionally negative, with no spaces or trailing
// characters ("12x" fails); value is written only when it lies within lowest..highest.
bool parse_int(std::string_view text, int& value, int lowest, int highest) {
    int parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if (parsed < lowest || parsed > highest) return false;
    value = parsed;
    return true;
}

// The format is "WxH" with a lowercase x, and each side must be 16 to 4096; width may already be
// set when the height fails.
bool parse_size(std::string_view text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return parse_int(text.substr(0, x), width, 16, 4096) &&
           parse_int(text.substr(x + 1), height, 16, 4096);
}

// Bar height of a real handset: 26 pixels at 96 dpi (240-pixel short side), scaled with the
// display's density, which follows its short side.
int handset_bar_height(int width, int height) {
    // Adding 120 rounds to the nearest pixel: 240×320 gives 6360 / 240 = 26, and 480×640 gives
    // 12600 / 240 = 52.
    int short_side = std::min(width, height);
    return (26 * short_side + 120) / 240;
}

}  // namespace

int HostOptions::effective_scale() const {
    if (scale > 0) return scale;
    // The automatic scale doubles only displays with both sides at most 320: 240×320 → 2, and
    // 480×640 → 1.
    return screen_width <= 320 && screen_height <= 320 ? 2 : 1;
}

int HostOptions::effective_task_bar() const {
    return task_bar_height >= 0 ? task_bar_height : handset_bar_height(screen_width, screen_height);
}

int HostOptions::effective_menu_bar() const {
    return menu_bar_height >= 0 ? menu_bar_height : handset_bar_height(screen_width, screen_height);
}

int parse_host_options(int argc, const char* const* argv, HostOptions& options,
                       std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // rfind at position 0 tests for the "--" prefix.
        if (arg.rfind("--", 0) != 0 || arg == "--") {
            int first = arg == "--" ? i + 1 : i;
            for (int j = first; j < argc; ++j) options.rest.emplace_back(argv[j]);
            return 1;
        }
        std::string_view value;
        size_t equals = arg.find('=');
        std::string_view name = arg.substr(0, equals);
        // Only the part before '=' is compared, so these two flags ignore any "=value" and never
        // consume the next word.
        if (name == "--help") {
            options.help = true;
            continue;
        }
        if (name == "--no-raw-framebuffer") {
            options.raw_frame_buffer = false;
            continue;
        }
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next word is taken as the value whatever it looks like, even one starting with
            // "--".
            value = argv[++i];
        } else {
            error = std::string(name) + " needs a value";
            return 0;
        }
        bool ok = true;
        if (name == "--program-dir") {
            options.program_dir = std::string(value);
            // The folder is stored before the check, so an empty value fails only after it has
            // been written.
            ok = !value.empty();
        } else if (name == "--device-dir") {
            options.device_dir = std::string(value);
            ok = !value.empty();
        } else if (name == "--screen") {
            ok = parse_size(value, options.screen_width, options.screen_height);
        } else if (name == "--scale") {
            ok = parse_int(value, options.scale, 1, 8);
        } else if (name == "--pixel-format") {
            // The range check rejects non-numbers, and the second test leaves only 555 and 565.
            ok = parse_int(value, options.pixel_format, 555, 565) &&
                 (options.pixel_format == 555 || options.pixel_format == 565);
        } else if (name == "--orientation") {
            // Accepted orientations are 0, 1, 2 and 4; 3 is refused.
            ok = parse_int(value, options.orientation, 0, 4) && options.orientation != 3;
        } else if (name == "--screenshot") {
            options.screenshot = std::string(value);
            ok = !value.empty();
        } else if (name == "--task-bar") {
            ok = parse_int(value, options.task_bar_height, 0, 200);
        } else if (name == "--menu-bar") {
            ok = parse_int(value, options.menu_bar_height, 0, 200);
        } else {
            error = "unknown option " + std::string(name);
            return 0;
        }
        // Parsing stops at the first bad option, and options already parsed keep their values.
        if (!ok) {
            error = "bad value for " + std::string(name) + ": " + std::string(value);
            return 0;
        }
    }
    return 1;
}

const char* host_options_usage() {
    return "  --help                 this text\n"
           "  --program-dir DIR      program folder (default $XDG_DATA_HOME/kelvaro)\n"
           "  --device-dir DIR       device folder (default $XDG_DATA_HOME/kelvaro-device)\n"
           "  --screen WxH           display size (default 240x320)\n"
           "  --scale N              window pixels per display pixel (default 2 up to 320)\n"
           "  --pixel-format 565|555 frame-buffer pixel format (default 565)\n"
           "  --orientation N        display orientation at start: 0, 1, 2 or 4\n"
           "  --no-raw-framebuffer   the display offers only the game-display path\n"
           "  --task-bar N           task bar height (default as a handset of that size)\n"
           "  --menu-bar N           menu bar height (default as a handset of that size)\n"
           "  --screenshot FILE      desktop: grab the screen into a PNG once the phone shows\n";
}

std::string program_command_line(const std::vector<std::string>& words) {
    // Words are joined as they are, without quoting; an empty list gives an empty line.
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty()) line += ' ';
        line += word;
    }
    return line;
}

}  // namespace kelvaro::platform
