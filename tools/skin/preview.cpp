/*
 * Loads a skin into the program's skin data exactly as the program does, over an off-screen back
 * surface. It then has SampleList draw the splash and each styled screen in turn onto that same
 * surface, copying it after every screen into a list of snapshots. Finally it tiles the snapshots
 * left to right on one sheet and writes the sheet as a PNG. Any failure to make the two surfaces,
 * open skin.cfg, load the skin or write the file returns 1 before anything is written.
 */
#include "preview.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/log.h"
#include "hosts/device/iconv_code_page.h"
#include "hosts/device/images_qt.h"
#include "render/image_fit.h"
#include "render/primitives.h"
#include "render/render_state.h"
#include "render/surface_png.h"
#include "sample_list.h"
#include "skin/skin_draw.h"
#include "skin/skin_loader.h"
#include "skin/skin_rects.h"
#include "skin/skin_table.h"
#include "skin/splash.h"

namespace kelvaro::skin_tool {

namespace {

// The caller-ID screen's sample photo: the skin's own no-photo picture, fitted as the phone fits
// a caller's photo.
std::unique_ptr<Picture> caller_photo(const SkinData& k, platform::Images& images,
                                      const Surface& like) {
    // The picture is fitted to the photo rectangle's own width and height; a picture that fails to
    // load yields null instead of stopping the preview.
    const Rect& box = k.CallerID_photo.rect;
    platform::Bitmap bitmap;
    if (!load_fitted_bitmap(images, k.CallerID_photo.no_photo.str(), box.width(), box.height(),
                            false, bitmap))
        return nullptr;
    return picture_from_bitmap(like, &bitmap);
}

}  // namespace

int preview_skin(const std::string& dir, const DrawingArea& area, const std::string& out) {
    platform::QtImages images;
    RenderState render;
    // Both surfaces take the full drawing area; if either cannot be made the preview stops before
    // reading the skin.
    if (!make_memory_surface(render.back, area.w, area.h) ||
        !make_memory_surface(render.second_back, area.w, area.h))
        return 1;
    SkinData k;
    ParamTable table;
    // The table is built over k, so reading skin.cfg fills k's fields; the code page is attached
    // before the read so its texts are converted as they are read.
    build_skin_table(table, k, area);
    const platform::IconvCodePage code_page;
    table.code_page = &code_page;
    // Only a missing file stops here; every other read outcome is left for load_skin to judge.
    if (table.read(dir + "skin.cfg") == ParamTable::kReadNoFile) {
        std::fprintf(stderr, "kelvaro-skin: cannot open %sskin.cfg\n", dir.c_str());
        return 1;
    }
    Log log;
    if (load_skin(k, table, dir, SkinContext{log, images, render.back, area, &code_page}) !=
        kSkinLoaded) {
        std::fprintf(stderr, "kelvaro-skin: %s does not load; run lint\n", dir.c_str());
        return 1;
    }

    std::vector<Surface> shots;
    // Every screen is drawn over the same back surface, so each one is copied into its own surface
    // before the next draw overwrites it.
    auto shot = [&]() {
        Surface copy;
        make_memory_surface(copy, area.w, area.h);
        present(copy, render.back);
        shots.push_back(std::move(copy));
    };
    // The skin's folder lies in the program folder's "skins".
    std::string program_folder = (std::filesystem::path(dir) / ".." / "..").lexically_normal();
    if (program_folder.empty() || program_folder.back() != '/') program_folder += '/';
    SampleList sample(render, k, area, program_folder, &code_page);
    draw_splash(render, k, 6);
    shot();
    // The order of these calls is the left-to-right order on the sheet: splash, list, favourites
    // with key 5 pressed, letters, groups, main menu, info, info menu, caller ID, nine shots in
    // all.
    sample.draw(false, -1);
    shot();
    sample.draw(true, 5);
    shot();
    sample.draw_letters();
    shot();
    sample.draw_groups();
    shot();
    sample.draw_main_menu();
    shot();
    sample.draw_info();
    shot();
    sample.draw_info_menu();
    shot();
    sample.draw_caller_id(caller_photo(k, images, render.back));
    shot();

    // All screens side by side, 8 pixels apart.
    Surface sheet;
    const int32_t gap = 8;
    const auto n = static_cast<int32_t>(shots.size());
    // With nine shots 320 wide, the sheet is 9*320 + 8*8 = 2944 pixels wide; n is never zero here,
    // so n - 1 cannot go negative.
    make_memory_surface(sheet, n * area.w + (n - 1) * gap, area.h);
    // The copies below never touch the gaps, so the gaps keep this fill.
    fill_rect(sheet, 0, 0, sheet.width - 1, sheet.height - 1, convert_colour(sheet, 0x808080), 0);
    // Shot i starts at x = i * (width + gap); at width 320, the third shot starts at 656.
    for (int32_t i = 0; i < n; ++i)
        for (int32_t y = 0; y < area.h; ++y)
            for (int32_t x = 0; x < area.w; ++x)
                *sheet.at(i * (area.w + gap) + x, y) = *shots[static_cast<size_t>(i)].at(x, y);
    if (!write_surface_png(images, sheet, out)) {
        std::fprintf(stderr, "kelvaro-skin: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %i screens\n", out.c_str(), n);
    return 0;
}

}  // namespace kelvaro::skin_tool
