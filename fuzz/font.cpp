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
    const char text[] = "Az\xC0\xFF \x01~";
    draw_text(s, x1, y1, x2, y2, text, sizeof text - 1, font, 0xF800, (x1 & 1) != 0, (y1 & 1) != 0,
              x_offset, x_offset >> 8);
    int32_t widest = 0;
    draw_multiline_text(s, TextString("ab\\ncd\\n\\nefg"), Rect{x1, y1, x2, y2}, font, 0x001F,
                        static_cast<uint8_t>(x2 & 3), &widest, x_offset, y2 >> 4);
    text_width(font, text);
    return 0;
}
