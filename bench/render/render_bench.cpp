// Render primitives and whole frames beside pixman (the nearest operation on an r5g6b5 image)
// and memcpy, in one run; the table at the end prints each figure as a ratio.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/utf8.h"
#include "font_maker.h"
#include "list_screen_scene.h"
#include "platform/display.h"
#include "ratio_reporter.h"
#include "render/bitmap_font.h"
#include "render/primitives.h"
#include "render/surface.h"

namespace kelvaro::bench {
namespace {

// If this font is absent, make_bench_font returns a default font.
const char kFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kName = "Alexander Petrovich Ivanov";
const std::string kPhone = "+7 912 345-67-89, mobile";

// Builds a bitmap font of the given pixel height from the TrueType file, writes it to path and
// loads it back from there. If building or opening the file fails, the font comes back
// default-constructed.
BitmapFont make_bench_font(int32_t height, const std::string& path) {
    mkfont::FontRequest request;
    request.input = kFontFile;
    request.height = height;
    std::vector<uint8_t> bytes;
    std::string error;
    BitmapFont font;
    if (!mkfont::make_font(request, bytes, error)) return font;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return font;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    load_font(path, font);
    return font;
}

// A linear congruential sequence gives each pixel the upper 16 bits of the next state, so the same
// seed always yields the same picture.
std::unique_ptr<Picture> pattern(int32_t w, int32_t h, uint32_t seed) {
    auto p = make_picture(w, h);
    for (int32_t i = 0; i < w * h; ++i) {
        seed = seed * 1664525u + 1013904223u;
        p->pixels[i] = static_cast<Pixel>(seed >> 16);
    }
    return p;
}

// One screen size: our back surface and frame memory, pixman's image over the same kind of
// memory, and the pictures and fonts a list frame draws.
struct Scene {
    int32_t w, h;
    // Ours draws into back. frame is the display memory that present writes into.
    Surface back, frame;
    std::vector<Pixel> frame_memory, peer_memory;
    // pixman's destination is a separate buffer, peer_memory, of the same size, with rows of w * 2
    // bytes.
    pixman_image_t* peer = nullptr;
    std::unique_ptr<Picture> background, photo, button;
    BitmapFont name_font, phone_font;

    Scene(int32_t width, int32_t height) : w(width), h(height) {
        make_memory_surface(back, w, h);
        // An r5g6b5 frame of w by h with rows of 2 * w bytes and no memory yet; attach_surface
        // then points it at frame_memory.
        platform::RawFrameBuffer d{kFormatRGB565, 16, nullptr, 2, 2 * w, w, h};
        configure_surface(frame, d, 0, 0, true);
        frame_memory.assign(static_cast<size_t>(w) * h, 0);
        attach_surface(frame, frame_memory.data());
        peer_memory.assign(static_cast<size_t>(w) * h, 0);
        peer = pixman_image_create_bits(PIXMAN_r5g6b5, w, h,
                                        reinterpret_cast<uint32_t*>(peer_memory.data()), w * 2);
        // The scale is 1 at 240x320 and 2 at 480x640, so the photo is 48 or 96 pixels square.
        const int32_t scale = w / 240;
        background = pattern(w, h, 1);
        photo = pattern(48 * scale, 48 * scale, 2);
        button = pattern(60 * scale, 40 * scale, 3);
        // A quarter of each button is the key colour, as round corners and icons leave it.
        for (int32_t i = 0; i < button->width * button->height; i += 4) button->pixels[i] = 0xF81F;
        // Both scenes write to the same two files, but each load directly follows its own write.
        name_font = make_bench_font(16 * scale, "/tmp/kelvaro_bench_name.fnt");
        phone_font = make_bench_font(12 * scale, "/tmp/kelvaro_bench_phone.fnt");
    }
    ~Scene() { pixman_image_unref(peer); }
    // Copying is deleted, so peer is unreferenced only once.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};

// The work runs once per iteration. ClobberMemory keeps its writes to the buffers from being
// optimised away.
void add(const std::string& name, std::function<void()> work) {
    benchmark::RegisterBenchmark(name.c_str(), [work](benchmark::State& state) {
        for (auto _ : state) {
            work();
            benchmark::ClobberMemory();
        }
    })->Unit(benchmark::kMicrosecond);
}

void register_primitives(Scene& s, RatioReporter& reporter) {
    const int32_t w = s.w, h = s.h;
    // Every peer draws into the same pixman image over peer_memory; every ours draws into s.back.
    pixman_image_t* dst = s.peer;

    // The far corner is given as the last column and row, w - 1 and h - 1.
    add("fill opaque/ours", [&s, w, h] { fill_rect(s.back, 0, 0, w - 1, h - 1, 0x7BEF, 0); });
    add("fill opaque/peer", [&s, w, h] {
        // pixman_fill takes its stride in 32-bit words; at 16 bits a pixel that is w / 2, for
        // example 120 at a width of 240.
        pixman_fill(reinterpret_cast<uint32_t*>(s.peer_memory.data()), w / 2, 16, 0, 0, w, h,
                    0x7BEF);
    });
    reporter.set_goal("fill opaque", 1.0, "pixman_fill");

    // pixman colours have 16-bit channels: red 0x8000 with alpha 0x8000 is half-opaque red.
    pixman_color_t half_red{0x8000, 0, 0, 0x8000};
    pixman_image_t* translucent = pixman_image_create_solid_fill(&half_red);
    add("fill translucent level 8/ours",
        [&s, w, h] { fill_rect(s.back, 0, 0, w - 1, h - 1, 0xF800, 8); });
    add("fill translucent level 8/peer", [=] {
        pixman_image_composite32(PIXMAN_OP_OVER, translucent, nullptr, dst, 0, 0, 0, 0, 0, 0, w, h);
    });
    reporter.set_goal("fill translucent level 8", 1.0, "OVER solid 50% alpha");

    pixman_gradient_stop_t stops[2] = {{0, {0xF000, 0xE000, 0xD000, 0xFFFF}},
                                       {pixman_int_to_fixed(1), {0xC000, 0xB000, 0xA000, 0xFFFF}}};
    // The gradient runs from the top row to row h - 1, matching the rows that vertical_gradient
    // spans.
    pixman_point_fixed_t p1{0, 0}, p2{0, pixman_int_to_fixed(h - 1)};
    pixman_image_t* gradient = pixman_image_create_linear_gradient(&p1, &p2, stops, 2);
    add("vertical gradient/ours",
        [&s, w, h] { vertical_gradient(s.back, 0, 0, w - 1, h - 1, 0xD0E0F0, 0xA0B0C0, 0); });
    add("vertical gradient/peer", [=] {
        pixman_image_composite32(PIXMAN_OP_SRC, gradient, nullptr, dst, 0, 0, 0, 0, 0, 0, w, h);
    });
    reporter.set_goal("vertical gradient", 1.0, "SRC linear gradient");

    // This wraps the background's own pixels without copying them. The Scene owns them and
    // outlives the benchmarks.
    pixman_image_t* source = pixman_image_create_bits(
        PIXMAN_r5g6b5, w, h, reinterpret_cast<uint32_t*>(s.background->pixels.get()), w * 2);
    add("picture copy/ours", [&s, w, h] {
        blit(s.back, {0, 0}, *s.background, rect_of_size(0, 0, w, h));
    });
    add("picture copy/peer", [=] {
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, dst, 0, 0, 0, 0, 0, 0, w, h);
    });
    reporter.set_goal("picture copy", 1.0, "SRC r5g6b5 blit");

    // The keyed picture's nearest peer: OVER from a8r8g8b8 whose alpha is all or nothing.
    auto keyed = pattern(w, h, 4);
    // The vector is shared, and the peer lambda captures it, so the memory pixman reads stays
    // alive after this function returns.
    auto argb = std::make_shared<std::vector<uint32_t>>(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < argb->size(); ++i) {
        if (i % 4 == 0) keyed->pixels[i] = 0xF81F;
        (*argb)[i] = (i % 4 == 0 ? 0 : 0xFF000000u) | keyed->pixels[i];
    }
    pixman_image_t* alpha_source =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, argb->data(), w * 4);
    // The shared pointer lets every copy of the lambda use the one picture.
    std::shared_ptr<Picture> keyed_picture = std::move(keyed);
    add("keyed picture/ours", [&s, w, h, keyed_picture] {
        blit(s.back, {0, 0}, *keyed_picture, rect_of_size(0, 0, w, h), {.key = 0xF81F});
    });
    add("keyed picture/peer", [=] {
        (void)argb;
        pixman_image_composite32(PIXMAN_OP_OVER, alpha_source, nullptr, dst, 0, 0, 0, 0, 0, 0, w,
                                 h);
    });
    reporter.set_goal("keyed picture", 1.0, "OVER a8r8g8b8 with 0/1 alpha");

    // One line of anti-aliased text beside OVER of a solid through the same line as an a8 mask.
    const BitmapFont& font = s.name_font;
    const int32_t text_w = text_width(font, kName), fh = font.height;
    // pixman needs row strides that are a multiple of 4 bytes, so a text 203 pixels wide gets rows
    // of 204.
    const int32_t mask_stride = (text_w + 3) / 4 * 4;
    auto mask_bits = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(mask_stride) * fh);
    int32_t pen = 0;
    for (size_t pos = 0; pos < kName.size();) {
        // next_character decodes one UTF-8 character and moves pos past it.
        const Glyph& g = *font.glyph_for(next_character(kName, pos));
        // A glyph without coverage, such as a space, only moves the pen on.
        if (g.coverage) {
            // Coverage rows hold only the ink columns, indexed from ink_left and ink_top. The
            // factor 17 takes a level of 15 to 255.
            const int32_t columns = g.ink_right - g.ink_left + 1;
            for (int32_t y = g.ink_top; y <= g.ink_bottom; ++y)
                for (int32_t x = g.ink_left; x <= g.ink_right; ++x)
                    (*mask_bits)[static_cast<size_t>(y) * mask_stride + pen + x] =
                        static_cast<uint8_t>(g.coverage[static_cast<size_t>(
                                                 (y - g.ink_top) * columns + x - g.ink_left)] *
                                             17);
        }
        pen += g.width;
    }
    pixman_image_t* mask = pixman_image_create_bits(
        PIXMAN_a8, text_w, fh, reinterpret_cast<uint32_t*>(mask_bits->data()), mask_stride);
    pixman_color_t black{0, 0, 0, 0xFFFF};
    pixman_image_t* ink = pixman_image_create_solid_fill(&black);
    // Ours draws at row 10, as the peer composites at destination row 10 over the same width and
    // height.
    add("text line anti-aliased/ours", [&s, &font, w, fh] {
        draw_text(s.back, Rect{0, 10, w - 1, 10 + fh}, kName, font, 0x0000, Align::TopLeft,
                  Overflow::Clip);
    });
    add("text line anti-aliased/peer", [=] {
        (void)mask_bits;
        pixman_image_composite32(PIXMAN_OP_OVER, ink, mask, dst, 0, 0, 0, 0, 0, 10, text_w, fh);
    });
    reporter.set_goal("text line anti-aliased", 1.0, "OVER solid through a8 mask");
}

void register_frames(Scene& s, RatioReporter& reporter, const std::string& size) {
    // A frame is two bytes a pixel: 240 * 320 * 2 = 153,600 bytes.
    const size_t bytes = static_cast<size_t>(s.w) * s.h * 2;
    add("present " + size + "/ours", [&s] { present(s.frame, s.back); });
    add("present " + size + "/peer",
        [&s, bytes] { std::memcpy(s.frame_memory.data(), s.back.buffer.get(), bytes); });
    reporter.set_goal("present " + size, 1.25, "memcpy of the frame");
}

// The contact list as the program draws it: the default skin of the size, 300 seeded contacts
// (Latin, accented and Cyrillic names) with photos loaded before the list shows, scrolled to
// where the Latin names meet the Cyrillic ones, a row with a photo selected; one redraw draws
// the whole screen into the back surface and presents it.
void register_list_frame(RatioReporter& reporter, int32_t w, int32_t h, const std::string& size) {
    // Both lambdas share one scene through the pointer. If it did not start, nothing is registered
    // for that size, so no row appears.
    auto list = std::make_shared<ListScreenScene>(w, h);
    if (!list->ready()) {
        std::fprintf(stderr, "bench: the list screen at %s did not start\n", size.c_str());
        return;
    }
    const size_t bytes = static_cast<size_t>(w) * h * 2;
    add("list frame " + size + "/ours", [list] { list->frame(); });
    add("list frame " + size + "/peer", [list, bytes] { list->copy_frame(bytes); });
    reporter.set_goal("list frame " + size, 5.0, "memcpy of one frame");
}

}  // namespace
}  // namespace kelvaro::bench

int main(int argc, char** argv) {
    using namespace kelvaro::bench;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The scenes must live until RunSpecifiedBenchmarks returns, because the registered lambdas
    // hold references to them. Only the 240x320 scene runs the primitives.
    Scene qvga(240, 320), vga(480, 640);
    register_primitives(qvga, reporter);
    register_frames(qvga, reporter, "240x320");
    register_frames(vga, reporter, "480x640");
    register_list_frame(reporter, 240, 320, "240x320");
    register_list_frame(reporter, 480, 640, "480x640");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The count of missed goals is not used: the program exits with 0 either way.
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
