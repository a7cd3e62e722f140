// kelvaro-skin: checks a skin folder the way the program loads it, or previews its screens.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lint.h"
#include "preview.h"

namespace {

using kelvaro::DrawingArea;

const char kUsage[] =
    "usage: kelvaro-skin lint [--size WxH] DIR\n"
    "       kelvaro-skin preview [--size WxH] DIR OUT.png\n"
    "  lint     loads DIR/skin.cfg as the program would and reports every missing key, key\n"
    "           the program does not know, file that fails to load, rectangle outside the\n"
    "           screen and font lacking Latin or Cyrillic letters; exit status 1 when\n"
    "           anything is wrong.\n"
    "  preview  draws the splash and a mock of every screen with sample contacts into OUT.png.\n"
    "  The screen size follows the folder's suffix (_qvga 240x320, _x320 320x480,\n"
    "  _vga 480x640, none 320x240) unless --size gives it.\n";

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

int usage_error() {
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const std::string command = args[0];
    if (command != "lint" && command != "preview") return usage_error();
    DrawingArea size;
    bool sized = false;
    std::vector<std::string> paths;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--size" && i + 1 < args.size()) {
            int w = 0, h = 0;
            if (std::sscanf(args[++i].c_str(), "%ix%i", &w, &h) != 2 || w <= 0 || h <= 0)
                return usage_error();
            size = {w, h, w, h};
            sized = true;
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.size() != (command == "lint" ? 1u : 2u)) return usage_error();
    std::string dir = paths[0];
    if (dir.back() != '/') dir += '/';
    if (!sized) size = size_for(dir);
    return command == "lint" ? kelvaro::skin_tool::lint_skin(dir, size)
                             : kelvaro::skin_tool::preview_skin(dir, size, paths[1]);
}
