#pragma once

#include "platform/images.h"

namespace kelvaro::platform {

// Image decoding and PNG writing with QtGui's QImage and QImageReader. Needs no display and no
// QGuiApplication, so the simulator, the tools and the tests use it as the desktop does.
class QtImages final : public Images {
public:
    bool file_size(const std::string& path, int32_t& width, int32_t& height) override;
    bool stream_size(std::span<const uint8_t> bytes, int32_t& width, int32_t& height) override;
    bool decode_file(const std::string& path, uint32_t background, Bitmap& out) override;
    bool decode_stream(std::span<const uint8_t> bytes, int32_t width, int32_t height,
                       uint32_t background, Bitmap& out) override;
    bool stretch(const Bitmap& in, int32_t width, int32_t height, Bitmap& out) override;
    bool write_png(const std::string& path, const uint16_t* pixels, int32_t width,
                   int32_t height) override;
};

}  // namespace kelvaro::platform
