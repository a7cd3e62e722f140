#pragma once

#include <string>

#include "platform/images.h"
#include "render/picture.h"
#include "render/surface.h"

namespace kelvaro {

// Screenshots: the surface's drawing area (or a picture) as a PNG file. False when there is
// nothing to write or the file cannot be written.
bool write_surface_png(platform::Images& images, const Surface& surface, const std::string& path);
bool write_picture_png(platform::Images& images, const Picture& picture, uint16_t pixel_format,
                       const std::string& path);

}  // namespace kelvaro
