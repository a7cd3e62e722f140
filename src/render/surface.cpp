/*
 * Describes 16-bit drawing surfaces, gives them pixels, converts colour values and copies pixels
 * between surfaces. Configuring comes first: it fills in the layout and the range of offsets the
 * pixels can take. Only then can allocate_surface size a buffer from that range, or attach_surface
 * bind the surface to display memory. present copies a whole owned buffer to another surface,
 * while the slide primitives copy runs of rows and need the natural layout on every surface.
 */
#include "render/surface.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/display.h"

namespace kelvaro {

namespace {

// Steps 3-5 of configuring: margins, pixel pitches, drawable height and the offset range.
void size_surface(Surface& s, int32_t top, int32_t bottom, bool keep_margins) {
    // Without keep_margins the stored margins stay as they were, yet the height below still loses
    // top plus bottom.
    if (keep_margins) {
        s.top_margin = top;
        s.bottom_margin = bottom;
    }
    // Pixels are two bytes wide, so a byte stride of 480 gives a pitch of 240, and -640 gives
    // -320.
    s.x_pitch = s.x_pitch_bytes >> 1;
    s.y_pitch = s.y_pitch_bytes >> 1;
    s.height -= top + bottom;
    // 64-bit sums: a description from a broken driver must not overflow.
    const int64_t across = static_cast<int64_t>(s.width - 1) * s.x_pitch;
    const int64_t down = static_cast<int64_t>(s.height - 1) * s.y_pitch;
    // The farthest pixels lie (width - 1) steps across and (height - 1) steps down. A negative
    // part lowers the range and a positive part raises it. Example: 240 by 320 with pitches 1 and
    // 240 gives 0 to 76799, and with pitches -320 and 1 it gives -76480 to 319.
    int64_t lowest = 0, highest = 0;
    (across < 0 ? lowest : highest) += across;
    (down < 0 ? lowest : highest) += down;
    s.lowest_offset = static_cast<int32_t>(std::max<int64_t>(lowest, INT32_MIN));
    s.highest_offset = static_cast<int32_t>(std::min<int64_t>(highest, INT32_MAX));
}

}  // namespace

void configure_surface(Surface& s, const platform::RawFrameBuffer& d, int32_t top, int32_t bottom,
                       bool keep_margins) {
    s.pixel_format = d.format;
    s.bits_per_pixel = d.bits_per_pixel;
    s.frame_pointer = d.frame;
    s.x_pitch_bytes = d.x_stride;
    s.y_pitch_bytes = d.y_stride;
    s.width = d.width;
    s.height = d.height;
    size_surface(s, top, bottom, keep_margins);
}

void configure_surface(Surface& s, platform::Display& display, int32_t top, int32_t bottom,
                       bool keep_margins) {
    platform::RawFrameBuffer raw;
    // A positive answer means the driver filled in the raw record; anything else falls back to the
    // game display's properties.
    if (display.raw_frame_buffer(raw) > 0) {
        configure_surface(s, raw, top, bottom, keep_margins);
        return;
    }
    const platform::GameDisplayProperties gx = display.game_display_properties();
    s.width = static_cast<int32_t>(gx.width);
    s.height = static_cast<int32_t>(gx.height);
    s.x_pitch_bytes = gx.x_pitch;
    s.y_pitch_bytes = gx.y_pitch;
    s.bits_per_pixel = static_cast<uint16_t>(gx.bits_per_pixel);
    // When neither flag is set, pixel_format keeps the value the surface already had.
    if (gx.format_flags & platform::kGameFormat565)
        s.pixel_format = kFormatRGB565;
    else if (gx.format_flags & platform::kGameFormat555)
        s.pixel_format = kFormatRGB555;
    size_surface(s, top, bottom, keep_margins);
}

bool allocate_surface(Surface& s) {
    // A surface that already has a base, whether owned or attached, is never reallocated.
    if (s.base != nullptr || s.bits_per_pixel != 16 || s.width <= 0 || s.height <= 0) return false;
    const int64_t count = static_cast<int64_t>(s.highest_offset) - s.lowest_offset + 1;
    if (count <= 0) return false;
    // There is one pixel per offset in the range. The trailing () zeroes them, and nothrow turns a
    // failed allocation into null.
    s.buffer.reset(new (std::nothrow) Pixel[static_cast<size_t>(count)]());
    if (!s.buffer) return false;
    // Shifted so that base + lowest_offset is the buffer's first pixel and base + highest_offset
    // is its last.
    s.base = s.buffer.get() - s.lowest_offset;
    return true;
}

void attach_surface(Surface& frame, Pixel* address) {
    frame.base = address;
}

bool make_memory_surface(Surface& s, int32_t width, int32_t height, uint16_t format) {
    s = Surface{};
    platform::RawFrameBuffer d;
    d.format = format;
    d.bits_per_pixel = 16;
    // Packed rows: strides of 2 and width * 2 bytes give pitches 1 and width, the natural layout,
    // with no margins.
    d.x_stride = 2;
    d.y_stride = width * 2;
    d.width = width;
    d.height = height;
    configure_surface(s, d, 0, 0, true);
    return allocate_surface(s);
}

Pixel convert_colour(uint16_t format, uint16_t bits_per_pixel, ColourValue c) {
    if (bits_per_pixel != 16) return 0;
    const uint32_t r = c & 0xF8, g = (c >> 8) & 0xF8, b = (c >> 16) & 0xFF;
    // Red lands in bits 11-15, green in 6-10 and blue in 0-4. Pure red 0x0000FF gives 0xF800 here
    // and 0x7C00 as RGB555.
    if (format == kFormatRGB565) return static_cast<Pixel>((r << 8) | (g << 3) | (b >> 3));
    if (format == kFormatRGB555) return static_cast<Pixel>((r << 7) | (g << 2) | (b >> 3));
    return 0;
}

Pixel convert_colour(const Surface& s, ColourValue c) {
    return convert_colour(s.pixel_format, s.bits_per_pixel, c);
}

bool present(Surface& dst, const Surface& src) {
    if (dst.bits_per_pixel != 16 || src.bits_per_pixel != 16 || !src.buffer || !dst.base)
        return false;
    const int32_t rows = std::min(dst.height, src.height);
    if (rows <= 0) return false;
    Pixel* to = dst.base + dst.top_margin * dst.y_pitch;
    // The usual case: both laid out alike with rows going down, one block of whole rows.
    if (dst.x_pitch == src.x_pitch && dst.y_pitch == src.y_pitch && dst.width == src.width &&
        src.height >= dst.height && dst.y_pitch > 0 && (dst.x_pitch == 1 || dst.x_pitch == -1) &&
        dst.y_pitch >= dst.width) {
        // Whole rows of the drawing area; the last row without the padding after it.
        const int64_t count = static_cast<int64_t>(dst.height - 1) * dst.y_pitch + dst.width;
        // count runs from the first row's lowest offset to the last row's final pixel; 240 by 320
        // packed gives 319 * 240 + 240 = 76800. A shorter source buffer falls through to the pixel
        // loop.
        if (count <= src.buffer_pixels()) {
            std::memcpy(to + dst.lowest_offset, src.buffer.get(), static_cast<size_t>(count) * 2);
            return true;
        }
    }
    // Any other pair of layouts: pixel by pixel through both surfaces' pitches.
    const int32_t cols = std::min(dst.width, src.width);
    // Source pixels are read from its base through its own pitches, over the smaller width and
    // height only.
    for (int32_t y = 0; y < rows; ++y)
        for (int32_t x = 0; x < cols; ++x) to[x * dst.x_pitch + y * dst.y_pitch] = *src.at(x, y);
    return true;
}

namespace {

// Row i of a surface of the natural layout in the slide primitives' addressing.
Pixel* slide_row(const Surface& s, int32_t i) {
    return s.base + s.lowest_offset + (s.top_margin + i) * s.y_pitch;
}

// The slides copy whole runs of rows: every surface needs the natural layout, the frame's width
// and at least its rows.
bool slide_ready(const Surface& frame, const Surface& other) {
    return other.bits_per_pixel == 16 && other.buffer && other.natural_layout() &&
           other.width == frame.width && other.height >= frame.height;
}

}  // namespace

bool compose_side_by_side(Surface& frame, const Surface& left, const Surface& right,
                          int32_t split) {
    if (frame.bits_per_pixel != 16 || !frame.base || !frame.natural_layout()) return false;
    if (!slide_ready(frame, left) || !slide_ready(frame, right)) return false;
    const int32_t w = frame.width;
    // Out-of-range splits are clamped: a negative split shows right only, and one past the width
    // shows left only.
    split = std::clamp(split, 0, w);
    for (int32_t i = 0; i < frame.height; ++i) {
        Pixel* row = slide_row(frame, i);
        // Example with width 240 and split 60: columns 0-59 take left's columns 180-239, and
        // columns 60-239 take right's 0-179.
        std::memcpy(row, slide_row(left, i) + (w - split), static_cast<size_t>(split) * 2);
        std::memcpy(row + split, slide_row(right, i), static_cast<size_t>(w - split) * 2);
    }
    return true;
}

bool shift_and_fill(Surface& frame, const Surface& back, int32_t split, int32_t step) {
    if (frame.bits_per_pixel != 16 || !frame.base || !frame.natural_layout()) return false;
    if (!slide_ready(frame, back)) return false;
    const int32_t w = frame.width;
    split = std::clamp(split, 0, w);
    for (int32_t i = 0; i < frame.height; ++i) {
        Pixel* row = slide_row(frame, i);
        const Pixel* from = slide_row(back, i);
        if (step > 0) {
            // Example with width 240, split 40 and step 20: columns 20-219 move to 40-239, then
            // columns 0-39 take back's 200-239. The ranges overlap, hence memmove. If split is
            // below step, nothing moves and only the fill runs.
            if (split >= step)
                std::memmove(row + split, row + split - step, static_cast<size_t>(w - split) * 2);
            std::memcpy(row, from + (w - split), static_cast<size_t>(split) * 2);
        } else {
            // Example with split 200 and step -20: columns 20-219 move to 0-199, then 200-239 take
            // back's 0-39. The check keeps the moved source, which ends at split - step, inside
            // the row.
            if (static_cast<int64_t>(split) - step <= w)
                std::memmove(row, row - step, static_cast<size_t>(split) * 2);
            std::memcpy(row + split, from, static_cast<size_t>(w - split) * 2);
        }
    }
    return true;
}

}  // namespace kelvaro
