// Skin loading from a folder: the input is skin.cfg in a folder that holds the default skin's
// pictures and a small font under every font name the default skin uses. A loaded skin draws its
// splash and the elements with texts, as the screens do.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "config/log.h"
#include "config/param_table.h"
#include "fuzz_input.h"
#include "hosts/device/images_qt.h"
#include "render/render_state.h"
#include "skin/skin_draw.h"
#include "skin/skin_loader.h"
#include "skin/skin_references.h"
#include "skin/skin_table.h"
#include "skin/splash.h"

using namespace kelvaro;
namespace fs = std::filesystem;

namespace {

// A one-bit font, 9 rows high, every glyph 5 columns wide with a diagonal of ink.
std::string small_font() {
    std::string bytes;
    // Appends v as four bytes, lowest first, so the font's numbers are little-endian whatever the
    // host's byte order.
    auto put = [&bytes](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    put(9);
    bytes += std::string(2, '\0');
    // One glyph for each code from 32 through 255, 224 in all: a width of 5, then six image bytes.
    for (int code = 32; code < 256; ++code) {
        put(5);
        std::string image(6, '\0');  // 45 bits
        for (int row = 0; row < 9; ++row) {
            // Row r inks column r % 5 of a bitmap five bits wide stored row after row. Row 0 sets
            // bit 0, row 1 bit 6 and row 8 bit 43, so the last bit falls in byte 5, inside the
            // six. Bits fill each byte from its high bit down.
            const int bit = row * 5 + row % 5;
            image[bit / 8] = static_cast<char>(image[bit / 8] | (0x80 >> (bit % 8)));
        }
        bytes += image;
    }
    return bytes;
}

const std::string& skin_folder() {
    // The lambda builds the folder once per process; every later call returns the same path
    // without touching the disk.
    static const std::string folder = [] {
        const fs::path dir = fuzz::scratch_folder() / "skin";
        const fs::path source = KELVARO_SOURCE_DIR "/data/skins/Default_qvga";
        fs::create_directories(dir);
        // Only the source's .png files are copied, overwriting any left by an earlier run, so
        // skin.cfg is the one file that varies between inputs.
        for (const auto& entry : fs::directory_iterator(source))
            if (entry.path().extension() == ".png")
                fs::copy_file(entry.path(), dir / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
        const std::string font = small_font();
        std::ifstream list(source / "fonts.list");
        std::string name;
        // Each line's first word is taken as a name; only names ending in .fnt get a copy of the
        // font. ignore then skips the rest of the line (up to 1 << 20 characters), so later words
        // on it are never read as names.
        while (list >> name) {
            if (name.ends_with(".fnt")) std::ofstream(dir / name, std::ios::binary) << font;
            list.ignore(1 << 20, '\n');
        }
        // The trailing slash lets callers append file names directly, as in folder + "skin.cfg".
        return dir.string() + "/";
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::QtImages images;
    static Log log;
    const std::string& folder = skin_folder();
    // Overwrites skin.cfg in the shared folder for each input; table.read below reads it from
    // there.
    fuzz::write_scratch("skin/skin.cfg",
                        std::string_view(reinterpret_cast<const char*>(data), size));

    RenderState render;
    make_memory_surface(render.back, 240, 320);
    const DrawingArea area{240, 294, 240, 320};
    SkinData skin;
    ParamTable table;
    build_skin_table(table, skin, area);
    table.read(folder + "skin.cfg");
    const int result = load_skin(skin, table, folder, SkinContext{log, images, render.back, area});
    if (result == kSkinLoaded) {
        // The splash is drawn at progress 0, 5 and 10.
        for (int32_t progress = 0; progress <= 10; progress += 5)
            draw_splash(render, skin, progress);
        Surface& s = render.back;
        draw_button(s, skin.ContactList_abc_select_button, skin.ContactList_abc_select_button,
                    false, 10, 10);
        for (const SkinBlock* b : std::initializer_list<const SkinBlock*>{
                 &skin.ContactInfo_name, &skin.ContactInfo_phone, &skin.ContactInfo_info,
                 &skin.CallerID_name, &skin.CallerID_phone}) {
            paint_element(s, *b, b->rect);
            draw_element_text(s, *b, b->text_rect, "Name Имя");
            // "one\\ntwo" holds a backslash followed by n, not a newline character.
            draw_element_lines(s, *b, b->text_rect, "one\\ntwo");
            element_lines_size(*b, b->text_rect, "one\\ntwo", 0, s.height);
        }
        for (const SkinButton& b : skin.ContactList_button) draw_button(s, b, b, true, 0, 0);
    }
    // Runs whether or not the skin loaded.
    release_skin_tables(skin);
    return 0;
}
