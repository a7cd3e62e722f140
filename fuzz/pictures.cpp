// Picture decoding: contact photos for a box from the input (cover or fit), and skin pictures
// from a file at natural size and fitted to the screen.
#include <span>

#include "config/log.h"
#include "fuzz_input.h"
#include "hosts/device/images_qt.h"
#include "render/image_fit.h"
#include "render/surface.h"

using namespace kelvaro;

constexpr int64_t kSkinPicturePixels = 1 << 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::QtImages images;
    static Log log;  // no file: refusals are only counted, not written
    fuzz::FuzzInput in(data, size);
    const int32_t W = 1 + in.byte() % 160, H = 1 + in.byte() % 160;
    const uint8_t flags = in.byte();
    const std::string_view bytes = in.rest();
    const std::span<const uint8_t> photo(reinterpret_cast<const uint8_t*>(bytes.data()),
                                         bytes.size());
    Surface back;
    make_memory_surface(back, 48, 64);
    load_photo(images, photo, back, W, H, (flags & 1) != 0, (flags >> 1) & 1, &log);
    // A skin picture is decoded whole, as its author drew it: one that declares millions of
    // pixels runs the same loops as a small one, for seconds under the sanitizers. Those up to a
    // megapixel are decoded here; the photo path above meets every size, and the limit's
    // refusal is shared by both.
    const std::string path = fuzz::write_scratch("picture", bytes);
    int32_t width = 0, height = 0;
    if (!images.file_size(path, width, height) || int64_t{width} * height <= kSkinPicturePixels)
        load_skin_picture(images, path, back, (flags & 4) != 0, &log);
    return 0;
}
