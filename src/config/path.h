#pragma once

#include <string>
#include <string_view>

namespace kelvaro {

// Configuration files write paths the phone's way ("skins\Default"); this turns such a path,
// relative to a native folder, into a native path. The folder may or may not end in '/'.
std::string native_path(std::string_view folder, std::string_view phone_path);

// The folder part of a native path, with its trailing '/' ("" for a bare file name).
std::string folder_of(std::string_view path);

}  // namespace kelvaro
