/*
 * Writes a surface's or a picture's pixels as a PNG through the platform's image writer. The
 * pixels are first packed row by row and converted from RGB555 to RGB565; other formats pass
 * through unchanged.
 */
#include "render/surface_png.h"

#include <vector>

namespace kelvaro {

namespace {

// RGB555 pixels become RGB565 by moving red and green up one bit.
Pixel to_565(Pixel p, uint16_t format) {
    if (format != kFormatRGB555) return p;
    // Bits 5-14 move up to 6-15 and blue stays, so RGB555 red 0x7C00 becomes 0xF800, with green's
    // new low bit zero.
    return static_cast<Pixel>(((p & 0x7FE0) << 1) | (p & 0x1F));
}

}  // namespace

bool write_surface_png(platform::Images& images, const Surface& surface, const std::string& path) {
    if (!surface.drawable() || surface.width <= 0 || surface.height <= 0) return false;
    std::vector<uint16_t> packed(static_cast<size_t>(surface.width) * surface.height);
    // Pixels are read through the surface's pitches, so a rotated or padded layout comes out as
    // packed rows.
    for (int32_t y = 0; y < surface.height; ++y)
        for (int32_t x = 0; x < surface.width; ++x)
            packed[static_cast<size_t>(y) * surface.width + x] =
                to_565(*surface.at(x, y), surface.pixel_format);
    return images.write_png(path, packed.data(), surface.width, surface.height);
}

bool write_picture_png(platform::Images& images, const Picture& picture, uint16_t pixel_format,
                       const std::string& path) {
    if (!picture.pixels || picture.width <= 0 || picture.height <= 0) return false;
    std::vector<uint16_t> packed(
        picture.pixels.get(),
        picture.pixels.get() + static_cast<size_t>(picture.width) * picture.height);
    for (uint16_t& p : packed) p = to_565(p, pixel_format);
    return images.write_png(path, packed.data(), picture.width, picture.height);
}

}  // namespace kelvaro
