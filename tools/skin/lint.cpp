/*
 * Checks a skin folder's skin.cfg the way the program reads it, and prints each problem prefixed
 * with the folder. Both entry points bind a SkinData to a parameter table for the drawing area and
 * read the file through a code page. lint_skin then checks keys and files, and runs the rectangle,
 * size and glyph checks only after load_skin succeeds. guarded_size runs only the size check,
 * silently, on the values as read, and returns the first message. Every check reports through a
 * shared Lint, which counts problems and keeps the first one's text.
 */
#include "lint.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "config/log.h"
#include "config/param_table.h"
#include "hosts/device/iconv_code_page.h"
#include "hosts/device/images_qt.h"
#include "render/bitmap_font.h"
#include "render/surface.h"
#include "skin/skin_loader.h"
#include "skin/skin_rects.h"
#include "skin/skin_table.h"

namespace kelvaro::skin_tool {

namespace {

// quiet suppresses printing but not counting, so guarded_size still gets its first message.
struct Lint {
    std::string dir;
    DrawingArea area;
    bool quiet = false;
    int problems = 0;
    std::string first;

    void report(const std::string& what) {
        if (!quiet) std::printf("%s: %s\n", dir.c_str(), what.c_str());
        // problems++ yields zero only on the first report, so first is set exactly once.
        if (!problems++) first = what;
    }
};

// Keys in the file that no table entry has.
void check_unknown_keys(Lint& lint, const ParamTable& table, const std::string& file) {
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string_view key = trim_blanks(std::string_view(line).substr(0, eq));
        bool known = false;
        // Keys are trimmed of blanks and compared with text_equal against every entry. Lines
        // without '=' were skipped above.
        for (const ParamEntry& e : table.entries()) known = known || text_equal(e.name.view(), key);
        if (!known)
            lint.report("line " + std::to_string(number) + ": unknown key " + std::string(key));
    }
}

// Every file the found entries name, each tried on its own so that all failures are listed.
void check_files(Lint& lint, const ParamTable& table, platform::Images& images) {
    for (const ParamEntry& e : table.entries()) {
        // Entries absent from the file are skipped here. Font and picture keys may be absent, so
        // lint_skin does not report them as missing.
        if (!e.found || !is_text_kind(e.kind)) continue;
        const TextString& value = *std::get<TextString*>(e.destination);
        const std::string path = skin_file_path(lint.dir, value);
        int32_t w = 0, h = 0;
        // Fonts are loaded in full, while pictures are only probed for their size.
        if (e.kind == ValueKind::FontFile) {
            BitmapFont font;
            if (load_font(path, font) != 0)
                lint.report(e.name.str() + ": cannot load font " + value.str());
        } else if (e.kind == ValueKind::PictureFile || e.kind == ValueKind::FullScreenPicture ||
                   e.kind == ValueKind::SkinFile) {
            if (!images.file_size(path, w, h))
                lint.report(e.name.str() + ": cannot load picture " + value.str());
        }
    }
}

bool inside(const Rect& r, int32_t width, int32_t height) {
    // Right and bottom are inclusive: on a 240-wide screen, right may be at most 239. A rectangle
    // with left greater than right fails as well.
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom && r.right < width &&
           r.bottom < height;
}

std::string text_of(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// After loading every rectangle is absolute: row parts within a row, the rest on the screen.
void check_rects(Lint& lint, const ParamTable& table, const SkinData& skin) {
    const int32_t row_width = contact_row_width(skin);
    const auto left = static_cast<int32_t>(skin.ContactList_left);
    const auto right = static_cast<int32_t>(skin.ContactList_right);
    // The contact list's horizontal span is checked against the screen width only.
    if (left < 0 || right >= lint.area.w || left > right)
        lint.report("ContactList.left/right " + std::to_string(left) + ".." +
                    std::to_string(right) + " outside the screen");
    for (const ParamEntry& e : table.entries()) {
        const Rect* const* r = std::get_if<Rect*>(&e.destination);
        if (!r || !e.found) continue;
        int32_t width = lint.area.w, height = lint.area.h;
        const std::string name = e.name.str();
        if (name.starts_with("Contact.")) height = static_cast<int32_t>(skin.Contact.height);
        if (name.starts_with("AbcHead.")) height = static_cast<int32_t>(skin.AbcHead.height);
        if (name.starts_with("GroupHead.")) height = static_cast<int32_t>(skin.GroupHead.height);
        // Only a height that differs from the screen's marks a row. A row exactly as high as the
        // screen is checked, and named, against the screen.
        if (height != lint.area.h) width = row_width;
        if (!inside(**r, width, height))
            lint.report(name + " = " + text_of(**r) + " outside its " + std::to_string(width) +
                        "x" + std::to_string(height) +
                        (height != lint.area.h ? " row" : " screen"));
    }
    const Rect& pad = skin.ContactList_keyboard.rect;
    // Keys may touch the keypad's edges but not pass them.
    for (const Rect& key : skin.ContactList_keyboard.button_rect)
        if (key.left < pad.left || key.top < pad.top || key.right > pad.right ||
            key.bottom > pad.bottom)
            lint.report("a keypad key " + text_of(key) + " lies outside the keypad " +
                        text_of(pad));
}

// Sizes the screens divide by or lay across the screen. The program guards a zero or a size
// beyond the screen (it draws that part as nothing), so a skin that has one is not clean.
void check_sizes(Lint& lint, const ParamTable& table, const SkinData& skin) {
    for (const ParamEntry& e : table.entries()) {
        uint32_t* const* value = std::get_if<uint32_t*>(&e.destination);
        if (!value || !e.found || e.kind != ValueKind::Unsigned) continue;
        const std::string name = e.name.str();
        // Only unsigned entries whose names end in ".width" or ".height" are checked. Widths are
        // limited by the screen width and heights by the screen height.
        const bool wide = name.ends_with(".width"), high = name.ends_with(".height");
        if (!wide && !high) continue;
        const auto limit = static_cast<uint32_t>(wide ? lint.area.w : lint.area.h);
        // Heights and AbcSelect.cell. sizes are divisors and must be at least 1, while other
        // widths may be 0. On a 320-high screen, a height of 0 or 321 reads "must be 1 to 320".
        const bool divisor = high || name.starts_with("AbcSelect.cell.");
        if ((divisor && **value == 0) || **value > limit)
            lint.report(name + " = " + std::to_string(**value) + " must be " +
                        (divisor ? "1" : "0") + " to " + std::to_string(limit) + " (the screen's " +
                        (wide ? "width" : "height") + ")");
    }
    // Ten segments and nine gaps: narrower bars draw no segment at all.
    const Rect& bar = skin.SplashScreen.progress_rect;
    // right minus left is one less than the inclusive width, so a difference of 8 means 9 pixels.
    if (bar.right - bar.left < 9)
        lint.report("SplashScreen.progress.rect = " + text_of(bar) +
                    " is narrower than 10 pixels: no progress segment shows");
}

// Latin letters, and the Cyrillic ones of Windows-1251 (А..я, Ё, ё).
void check_glyphs(Lint& lint, const SkinData& skin) {
    std::vector<unsigned char> letters;
    for (int c = 'A'; c <= 'Z'; ++c) letters.push_back(static_cast<unsigned char>(c));
    for (int c = 'a'; c <= 'z'; ++c) letters.push_back(static_cast<unsigned char>(c));
    for (int c = 0xC0; c <= 0xFF; ++c) letters.push_back(static_cast<unsigned char>(c));
    letters.push_back(0xA8);
    letters.push_back(0xB8);
    for (const auto& font : skin.fonts) {
        int lacking = 0;
        // A glyph without a positive width counts as lacking. A font missing every letter reports
        // 118 (26, 26, 64 and 2).
        for (unsigned char c : letters) lacking += font->glyph(c)->width <= 0 ? 1 : 0;
        if (lacking)
            lint.report(font->name.str() + " lacks " + std::to_string(lacking) +
                        " Latin or Cyrillic letters");
    }
}

}  // namespace

std::string guarded_size(const std::string& dir, const DrawingArea& area) {
    Lint lint;
    lint.dir = dir;
    lint.area = area;
    // Runs silently: only the returned text shows a problem.
    lint.quiet = true;
    SkinData skin;
    ParamTable table;
    build_skin_table(table, skin, lint.area);
    const platform::IconvCodePage code_page;
    table.code_page = &code_page;
    // A missing skin.cfg gives an empty result, the same as a file with no guarded size.
    if (table.read(lint.dir + "skin.cfg") == ParamTable::kReadNoFile) return {};
    // Runs on the values as read, without load_skin.
    check_sizes(lint, table, skin);
    return lint.first;
}

int lint_skin(const std::string& dir, const DrawingArea& area) {
    Lint lint;
    lint.dir = dir;
    lint.area = area;

    const std::string file = lint.dir + "skin.cfg";
    SkinData skin;
    ParamTable table;
    build_skin_table(table, skin, lint.area);
    const platform::IconvCodePage code_page;
    table.code_page = &code_page;
    if (table.read(file) == ParamTable::kReadNoFile) {
        lint.report("cannot open skin.cfg");
        // Without the file, no other check can run.
        return 1;
    }
    check_unknown_keys(lint, table, file);
    // Every other key that was not found is reported as missing.
    for (const ParamEntry& e : table.entries())
        if (!e.found && e.kind != ValueKind::FontFile && e.kind != ValueKind::PictureFile &&
            e.kind != ValueKind::FullScreenPicture)
            lint.report("missing key " + e.name.str());

    platform::QtImages images;
    check_files(lint, table, images);

    Log log;  // the loader's own lines; the reports above already say what is wrong
    Surface back;
    // The loader gets a memory surface the size of the drawing area.
    make_memory_surface(back, lint.area.w, lint.area.h);
    if (load_skin(skin, table, lint.dir, SkinContext{log, images, back, lint.area, nullptr}) ==
        kSkinLoaded) {
        check_rects(lint, table, skin);
        check_sizes(lint, table, skin);
        check_glyphs(lint, skin);
    } else if (lint.problems == 0) {
        lint.report("the skin does not load (no fonts?)");
    }

    if (lint.problems == 0)
        std::printf("%s: clean (%ix%i)\n", lint.dir.c_str(), lint.area.w, lint.area.h);
    return lint.problems ? 1 : 0;
}

}  // namespace kelvaro::skin_tool
