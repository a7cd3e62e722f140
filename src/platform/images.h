#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kelvaro::platform {

// A decoded picture in the phone's 24-bit device-independent layout: rows bottom-up, each row
// padded to a multiple of four pixels, every pixel three bytes blue, green, red. The render
// code turns it into 16-bit pixel values.
struct Bitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bits;  // height × row_bytes()

    int32_t row_bytes() const { return ((width + 3) / 4) * 4 * 3; }
    // Makes the bitmap w × h, every pixel the colour value (red in the low byte).
    void reset(int32_t w, int32_t h, uint32_t colour) {
        width = w;
        height = h;
        bits.assign(static_cast<size_t>(h) * static_cast<size_t>(row_bytes()), 0);
        for (int32_t y = 0; y < h; ++y) {
            uint8_t* row = bits.data() + static_cast<size_t>(y) * row_bytes();
            for (int32_t x = 0; x < w; ++x) {
                row[x * 3] = static_cast<uint8_t>(colour >> 16);
                row[x * 3 + 1] = static_cast<uint8_t>(colour >> 8);
                row[x * 3 + 2] = static_cast<uint8_t>(colour);
            }
        }
    }
};

// Image decoding and encoding: PNG, JPEG, BMP and GIF at least. Stateless and safe to use from
// the photo thread and the main thread at once. Sizes are in pixels; every call returns false,
// leaving its output empty, when the data cannot be read or decoded.
class Images {
public:
    virtual ~Images() = default;

    // The natural size without decoding the pixels.
    virtual bool file_size(const std::string& path, int32_t& width, int32_t& height) = 0;
    virtual bool stream_size(std::span<const uint8_t> bytes, int32_t& width, int32_t& height) = 0;

    // Decodes at natural size; transparent parts show the background colour value.
    virtual bool decode_file(const std::string& path, uint32_t background, Bitmap& out) = 0;
    // Decodes straight to width × height (a thumbnail: formats that can, like JPEG, decode at
    // the reduced size instead of scaling the full image afterwards).
    virtual bool decode_stream(std::span<const uint8_t> bytes, int32_t width, int32_t height,
                               uint32_t background, Bitmap& out) = 0;

    // Smooth scaling of a whole bitmap to width × height.
    virtual bool stretch(const Bitmap& in, int32_t width, int32_t height, Bitmap& out) = 0;

    // Writes packed RGB565 pixels (rows top first, `width` pixels each) as a PNG file.
    virtual bool write_png(const std::string& path, const uint16_t* pixels, int32_t width,
                           int32_t height) = 0;
};

}  // namespace kelvaro::platform
