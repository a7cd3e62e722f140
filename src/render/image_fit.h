#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/images.h"
#include "render/picture.h"
#include "render/surface.h"

namespace kelvaro {

class Log;

// Scales width × height (the natural size on entry) for the box W × H keeping the aspect:
// cut = false fits inside the box, cut = true covers it. Integer division truncates.
void fit_size(int32_t W, int32_t H, int32_t& width, int32_t& height, bool cut);

// Area x, y, w, h of the bitmap; parts outside the source show the background colour value.
platform::Bitmap crop_bitmap(const platform::Bitmap& source, int32_t x, int32_t y, int32_t w,
                             int32_t h, ColourValue background);

// Pictures are refused, with a log line when a log is given, when they are larger than this (the
// size their file declares, read before decoding) or would be scaled to more than four times the
// box's area before the cut.
inline constexpr int64_t kMaxPicturePixels = 16000000;

// Decodes an image file sized for the box W × H (-1 = no box): scaled when it differs from the
// box in both dimensions, cut to the box height keeping the middle rows when exactly as wide
// and taller, else as decoded. False when the file cannot be decoded or is refused.
bool load_fitted_bitmap(platform::Images& images, const std::string& path, int32_t W, int32_t H,
                        bool cut, platform::Bitmap& out, Log* log = nullptr);

// The bitmap in the surface's pixel values. Null for a null bitmap; the pixel array stays null
// when the bitmap is empty or the surface is not 16-bit.
std::unique_ptr<Picture> picture_from_bitmap(const Surface& surface,
                                             const platform::Bitmap* bitmap);

// A skin picture: fitted to the surface's drawing area when full_screen, else natural size.
// Null when the file cannot be decoded.
std::unique_ptr<Picture> load_skin_picture(platform::Images& images, const std::string& path,
                                           const Surface& back, bool full_screen,
                                           Log* log = nullptr);

// A contact photo from its stored bytes, rendered for the box W × H on white: decoded straight
// to the fitted size, and with cut the overflow cut away centred. An image already of the box
// size is used as it is unless photo_colour_fix is 1. False for empty or undecodable data.
bool load_photo_bitmap(platform::Images& images, std::span<const uint8_t> bytes, int32_t W,
                       int32_t H, bool cut, int32_t photo_colour_fix, platform::Bitmap& out,
                       Log* log = nullptr);
std::unique_ptr<Picture> load_photo(platform::Images& images, std::span<const uint8_t> bytes,
                                    const Surface& back, int32_t W, int32_t H, bool cut,
                                    int32_t photo_colour_fix, Log* log = nullptr);

}  // namespace kelvaro
