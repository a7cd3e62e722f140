/*
 * Maps backslashed phone paths onto native ones under a folder and splits off a path's folder
 * part.
 */
#include "config/path.h"

namespace kelvaro {

std::string native_path(std::string_view folder, std::string_view phone_path) {
    std::string converted(phone_path);
    for (char& c : converted)
        if (c == '\\') c = '/';
    // A converted path starting with '/' is already absolute and ignores the folder.
    if (!converted.empty() && converted.front() == '/') return converted;
    std::string result(folder);
    if (!result.empty() && result.back() != '/') result += '/';
    return result + converted;
}

std::string folder_of(std::string_view path) {
    auto slash = path.find_last_of("/\\");
    if (slash == std::string_view::npos) return {};
    return std::string(path.substr(0, slash + 1));
}

}  // namespace kelvaro
