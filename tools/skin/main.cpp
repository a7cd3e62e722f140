// kelvaro-skin: checks a skin folder the way the program loads it, or previews its screens.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "hosts/device/command_line.h"
#include "lint.h"
#include "preview.h"

namespace {

using kelvaro::DrawingArea;

constexpr int kSmallestSide = 16, kLargestSide = 4096;

const char kDetails[] =
    "Commands:\n"
    "  lint DIR               loads DIR/skin.cfg as the program would and reports every\n"
    "                         missing key, key the program does not know, file that fails to\n"
    "                         load, rectangle outside the screen, size the program guards (zero\n"
    "                         or beyond the screen) and font lacking Latin or Cyrillic letters;\n"
    "                         exit status 1 when anything is wrong\n"
    "  preview DIR OUT.png    draws the splash and every screen as the program draws it, with\n"
    "                         sample contacts and the settings and language of the program\n"
    "                         folder the skin lies in\n"
    "\n"
    "The screen size follows the folder's suffix (_qvga 240x320, _x320 320x480, _vga 480x640,\n"
    "none 320x240) unless --size gives it.\n";

bool ends_with(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// The display a skin variant is made for, from its folder name.
DrawingArea size_for(std::string dir) {
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    if (ends_with(dir, "_qvga")) return {240, 320, 240, 320};
    if (ends_with(dir, "_x320")) return {320, 480, 320, 480};
    if (ends_with(dir, "_vga")) return {480, 640, 480, 640};
    return {320, 240, 320, 240};
}

bool parse_side(std::string_view text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= kSmallestSide &&
           value <= kLargestSide;
}

bool parse_size(const std::string& text, DrawingArea& area) {
    const size_t x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !parse_side(std::string_view(text).substr(0, x), w) ||
        !parse_side(std::string_view(text).substr(x + 1), h))
        return false;
    area = {w, h, w, h};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    kelvaro::platform::CommandLine line(
        "kelvaro-skin", "[--size WxH] lint DIR | preview DIR OUT.png",
        "Checks a skin folder the way the program loads it, or draws a preview of its screens.");
    line.add({"size",
              "the screen to check against, each side 16 to 4096 (default: from the "
              "folder's suffix)",
              "WxH"});
    line.set_details(kDetails);
    if (std::optional<int> code = line.parse(argc, argv)) return *code;
    const std::vector<std::string>& args = line.positional();
    if (args.empty()) return line.fail("no command given (lint or preview)");
    const std::string& command = args[0];
    if (command != "lint" && command != "preview") return line.fail("unknown command " + command);
    const size_t wanted = command == "lint" ? 2 : 3;
    if (args.size() != wanted)
        return line.fail(command + " takes " + (command == "lint" ? "DIR" : "DIR OUT.png") +
                         ", got " + std::to_string(args.size() - 1) + " arguments");
    std::string dir = args[1];
    std::error_code fs_error;
    if (!std::filesystem::is_directory(dir, fs_error)) return line.fail("no folder " + dir);
    if (dir.back() != '/') dir += '/';
    DrawingArea size = size_for(dir);
    if (line.is_set("size") && !parse_size(line.value("size"), size))
        return line.fail("bad value for --size: " + line.value("size") + " (WxH, each side " +
                         std::to_string(kSmallestSide) + " to " + std::to_string(kLargestSide) +
                         ")");
    if (command == "lint") return kelvaro::skin_tool::lint_skin(dir, size);
    // The preview draws what the program would draw; sizes the program guards it refuses.
    if (const std::string guarded = kelvaro::skin_tool::guarded_size(dir, size); !guarded.empty()) {
        std::fprintf(stderr, "kelvaro-skin: %s: %s; run lint\n", dir.c_str(), guarded.c_str());
        return 1;
    }
    return kelvaro::skin_tool::preview_skin(dir, size, args[2]);
}
