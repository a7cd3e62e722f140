/*
 * Reads a chosen picture file whole and checks it before its bytes are handed out. The order is:
 * the file exists, its size is within kPictureFileLimit, it reads fully, its declared pixel count
 * is within kMaxPicturePixels, and a small test decode succeeds. Each refusal writes one level-0
 * line and returns 0.
 */
#include "contacts/picture_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "config/log.h"
#include "platform/images.h"
#include "render/image_fit.h"

namespace kelvaro {

namespace {

// The test decode is made at this box size: enough to read the whole stream, small to keep.
constexpr int32_t kProbeSide = 32;

// Returns 0 so that each check can return the call directly.
int refuse(Log& log, const std::string& path, const char* reason) {
    log.write(0, "Photo not changed, %s: %s", reason, path.c_str());
    return 0;
}

}  // namespace

int read_picture_file(const std::string& path, platform::Images& images, Log& log,
                      std::vector<uint8_t>& bytes) {
    std::error_code error;
    const std::filesystem::path file(path);
    if (!std::filesystem::is_regular_file(file, error)) return refuse(log, path, "no such file");
    // On failure this fills `error`, and the next line tests that rather than the returned size.
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return refuse(log, path, "the file cannot be read");
    if (size > kPictureFileLimit) return refuse(log, path, "the file is too large");
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> read(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(read.data()), static_cast<std::streamsize>(size)))
        return refuse(log, path, "the file cannot be read");
    // The size the file declares is checked before anything is decoded.
    int32_t width = 0, height = 0;
    // The product is taken in 64 bits so that large declared sides cannot overflow. When the
    // stream's size cannot be read, this check is passed and the test decode decides alone.
    if (images.stream_size(read, width, height) && int64_t{width} * height > kMaxPicturePixels)
        return refuse(log, path, "the picture declares too many pixels");
    platform::Bitmap probe;
    // An empty file is refused here without any attempt to decode it.
    if (read.empty() ||
        !load_photo_bitmap(images, read, kProbeSide, kProbeSide, false, 0, probe, &log))
        return refuse(log, path, "the file is not a picture");
    // `bytes` is written only on success, so a refusal leaves the caller's buffer as it was.
    bytes = std::move(read);
    return 1;
}

}  // namespace kelvaro
