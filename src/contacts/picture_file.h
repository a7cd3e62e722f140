#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvaro {

class Log;
namespace platform {
class Images;
}

// The largest picture file taken for a contact; the store keeps its bytes as they are.
inline constexpr uintmax_t kPictureFileLimit = 16u * 1024 * 1024;

// Reads a picture file the user chose for a contact, whole and unchanged: 1 with its bytes. 0,
// with a level-0 log line naming the file, when it cannot be read, is larger than
// kPictureFileLimit or does not decode as a picture, so the contact keeps the photo it has.
int read_picture_file(const std::string& path, platform::Images& images, Log& log,
                      std::vector<uint8_t>& bytes);

}  // namespace kelvaro
