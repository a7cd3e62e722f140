/*
 * Loads pictures for skins and photos, fits them to a box and turns them into surface pixels.
 * load_skin_picture and load_photo call load_fitted_bitmap or load_photo_bitmap, which check the
 * declared size with decodable_size, work out the target with fit_size, check that with
 * scalable_size, then decode, stretch and cut with crop_bitmap. picture_from_bitmap converts the
 * 24-bit, bottom-up result at the end.
 */
#include "render/image_fit.h"

#include <algorithm>
#include <cstring>

#include "config/log.h"

namespace kelvaro {

namespace {

// A damaged or hostile picture may declare any size. Decoding is refused beyond these limits,
// so that a small file cannot cost hundreds of megabytes and seconds of scaling.
constexpr int64_t kMaxBoxMultiple = 4;  // scaled intermediate at most this many box areas

bool decodable_size(int32_t w, int32_t h, Log* log) {
    // The product is taken in 64 bits, so a declared 65536 × 65536 cannot wrap to a small number.
    if (int64_t{w} * h <= kMaxPicturePixels) return true;
    if (log) log->write(0, "Picture refused: %dx%d pixels is over the decoding limit", w, h);
    return false;
}

// The size a picture is scaled to before it is cut to the box W × H (no box: no limit).
bool scalable_size(int32_t w, int32_t h, int32_t W, int32_t H, Log* log) {
    // kMaxBoxMultiple is 64-bit, so the whole product is too. A box with a side of 0 or less, such
    // as -1, sets no limit.
    if (W <= 0 || H <= 0 || int64_t{w} * h <= kMaxBoxMultiple * W * H) return true;
    if (log)
        log->write(0, "Picture refused: scaling to %dx%d is too large for a %dx%d box", w, h, W, H);
    return false;
}

}  // namespace

// Full height is tried first, w1 = w0 × H / h0. Without cut, the picture is contained and full
// height is taken when w1 fits in W; with cut, it covers and full height is taken when w1 reaches
// W. Otherwise the width becomes W. Example: 400×200 into 100×100 gives w1 = 200, so 100×50
// without cut and 200×100 with cut. A size that is not positive is left unchanged.
void fit_size(int32_t W, int32_t H, int32_t& width, int32_t& height, bool cut) {
    const int64_t w0 = width, h0 = height;
    if (w0 <= 0 || h0 <= 0) return;
    const int64_t w1 = w0 * H / h0;
    const bool full_height = cut ? w1 >= W : (w1 >= 0 && w1 <= W);
    if (full_height) {
        width = static_cast<int32_t>(w1);
        height = H;
    } else {
        width = W;
        height = static_cast<int32_t>(h0 * W / w0);
    }
}

// Pixels of the rectangle that lie outside the source keep the background. Example: x = -2, w = 5
// on a source 10 wide gives from_x = 0 and to_x = 3, and 3 pixels land in output columns 2..4.
platform::Bitmap crop_bitmap(const platform::Bitmap& source, int32_t x, int32_t y, int32_t w,
                             int32_t h, ColourValue background) {
    platform::Bitmap out;
    if (w <= 0 || h <= 0) return out;
    out.reset(w, h, background);
    // Rows are stored bottom-up: image row r is memory row height - 1 - r.
    const int32_t from_x = std::max(x, 0), to_x = std::min(x + w, source.width);
    if (from_x >= to_x) return out;
    for (int32_t r = 0; r < h; ++r) {
        const int32_t sr = y + r;
        if (sr < 0 || sr >= source.height) continue;
        const uint8_t* from =
            source.bits.data() + static_cast<size_t>(source.height - 1 - sr) * source.row_bytes();
        uint8_t* to = out.bits.data() + static_cast<size_t>(h - 1 - r) * out.row_bytes();
        std::memcpy(to + (from_x - x) * 3, from + from_x * 3,
                    static_cast<size_t>(to_x - from_x) * 3);
    }
    return out;
}

bool load_fitted_bitmap(platform::Images& images, const std::string& path, int32_t W, int32_t H,
                        bool cut, platform::Bitmap& out, Log* log) {
    int32_t natural_w = 0, natural_h = 0;
    // When file_size cannot read the size, decoding goes ahead without the check.
    if (images.file_size(path, natural_w, natural_h) && !decodable_size(natural_w, natural_h, log))
        return false;
    platform::Bitmap decoded;
    if (!images.decode_file(path, 0x000000, decoded)) return false;
    const int32_t w0 = decoded.width, h0 = decoded.height;
    // The picture is scaled only when a box is given and neither side matches it. A picture of the
    // box's width that is taller is cut to its middle H rows. Any other picture is kept at its
    // decoded size.
    if (w0 != W && h0 != H && W != -1 && H != -1) {
        int32_t w = w0, h = h0;
        fit_size(W, H, w, h, cut);
        if (!scalable_size(w, h, W, H, log)) return false;
        return images.stretch(decoded, w, h, out);
    }
    if (w0 == W && h0 > H) {
        out = crop_bitmap(decoded, 0, (h0 - H) / 2, W, H, 0x000000);
        return true;
    }
    out = std::move(decoded);
    return true;
}

std::unique_ptr<Picture> picture_from_bitmap(const Surface& surface,
                                             const platform::Bitmap* bitmap) {
    if (!bitmap) return nullptr;
    const int32_t w = bitmap->width, h = bitmap->height;
    const int32_t stride = bitmap->row_bytes();
    // On a surface that is not 16 bits per pixel, or with bits shorter than the rows, the picture
    // keeps its size but has no pixels.
    if (w < 1 || h < 1 || surface.bits_per_pixel != 16 ||
        bitmap->bits.size() < static_cast<size_t>(h) * stride) {
        auto empty = std::make_unique<Picture>();
        empty->width = w;
        empty->height = h;
        return empty;
    }
    auto picture = make_picture(w, h);
    // When make_picture leaves pixels null, the picture is returned without them.
    if (!picture->pixels) return picture;
    for (int32_t r = 0; r < h; ++r) {
        const uint8_t* from = bitmap->bits.data() + static_cast<size_t>(h - 1 - r) * stride;
        Pixel* to = picture->pixels.get() + static_cast<size_t>(r) * w;
        for (int32_t x = 0; x < w; ++x, from += 3) {
            // A pixel's third byte becomes the lowest byte of the colour value and its first byte
            // the highest.
            const ColourValue c = static_cast<ColourValue>(from[2]) |
                                  static_cast<ColourValue>(from[1]) << 8 |
                                  static_cast<ColourValue>(from[0]) << 16;
            to[x] = convert_colour(surface, c);
        }
    }
    return picture;
}

std::unique_ptr<Picture> load_skin_picture(platform::Images& images, const std::string& path,
                                           const Surface& back, bool full_screen, Log* log) {
    platform::Bitmap bitmap;
    int32_t w = 0, h = 0;
    // A full-screen picture is contained in the back surface; any other picture is decoded at its
    // own size after the same size check.
    const bool loaded =
        full_screen ? load_fitted_bitmap(images, path, back.width, back.height, false, bitmap, log)
                    : (!images.file_size(path, w, h) || decodable_size(w, h, log)) &&
                          images.decode_file(path, 0x000000, bitmap);
    if (!loaded) return nullptr;
    return picture_from_bitmap(back, &bitmap);
}

bool load_photo_bitmap(platform::Images& images, std::span<const uint8_t> bytes, int32_t W,
                       int32_t H, bool cut, int32_t photo_colour_fix, platform::Bitmap& out,
                       Log* log) {
    constexpr ColourValue kWhite = 0xFFFFFF;
    int32_t width = 0, height = 0;
    if (bytes.empty() || !images.stream_size(bytes, width, height)) return false;
    if (width <= 0 || height <= 0 || !decodable_size(width, height, log)) return false;
    // An exact fit is decoded directly unless photo_colour_fix is 1, which sends it down the
    // fitted path.
    if (width == W && height == H && photo_colour_fix != 1)
        return images.decode_stream(bytes, width, height, kWhite, out);
    fit_size(W, H, width, height, cut);
    if (width <= 0 || height <= 0 || !scalable_size(width, height, W, H, log)) return false;
    platform::Bitmap thumbnail;
    if (!images.decode_stream(bytes, width, height, kWhite, thumbnail)) return false;
    // Without cut, or without a box, the thumbnail is used as it is.
    if (!cut || W == -1 || H == -1) {
        out = std::move(thumbnail);
        return true;
    }
    // Cover: cut the overflow away on both sides alike.
    if (width > W)
        out = crop_bitmap(thumbnail, (width - W) / 2, 0, W, height, kWhite);
    else
        out = crop_bitmap(thumbnail, 0, (height - H) / 2, width, H, kWhite);
    return true;
}

std::unique_ptr<Picture> load_photo(platform::Images& images, std::span<const uint8_t> bytes,
                                    const Surface& back, int32_t W, int32_t H, bool cut,
                                    int32_t photo_colour_fix, Log* log) {
    platform::Bitmap bitmap;
    if (!load_photo_bitmap(images, bytes, W, H, cut, photo_colour_fix, bitmap, log)) return nullptr;
    return picture_from_bitmap(back, &bitmap);
}

}  // namespace kelvaro
