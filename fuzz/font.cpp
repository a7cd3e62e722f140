// Font files: loading, then drawing a text from the input into a rectangle from the input.
#include "fuzz_input.h"
#include "render/bitmap_font.h"
#include "render/surface.h"

using namespace kelvaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    // The first 20 bytes place the text; the rest is the font file.
    const int32_t x1 = in.int32(), y1 = in.int32(), x2 = in.int32(), y2 = in.int32();
    const int32_t x_offset = in.int32();
    const std::string path = fuzz::write_scratch("font.fnt", in.rest());
    BitmapFont font;
    if (load_font(path, font) != 0) return 0;
    Surface s;
    make_memory_surface(s, 24, 16);
    const std::string_view text = "AzАя Ö\xC3 \x01~";
    const Rect r{x1, y1, x2, y2};
    draw_text(s, r, text, font, 0xF800, align_from_flags(static_cast<uint8_t>(x1 & 3)),
              (y1 & 1) ? Overflow::Ellipsis : Overflow::Clip);
    const Align align = align_from_flags(static_cast<uint8_t>(x2 & 3));
    draw_text_lines(s, r, "ab\\ncd\\n\\nefg", font, 0x001F, align,
                    (y2 & 1) ? Overflow::Ellipsis : Overflow::Clip, {x_offset, y2 >> 4});
    text_lines_size(r, "ab\\ncd\\n\\nefg", font, align, x_offset, s.height);
    text_width(font, text);
    return 0;
}
