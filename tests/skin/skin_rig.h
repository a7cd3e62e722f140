#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "config/log.h"
#include "support/scratch.h"
#include "hosts/device/images_qt.h"
#include "platform/shell.h"
#include "render/surface.h"
#include "skin/skin_loader.h"
#include "skin/skin_table.h"

namespace kelvaro::testing {

// Remembers every message box; answers OK. Choosers are cancelled.
class RecordingShell : public platform::Shell {
public:
    int task_bar_height() const override { return 0; }
    int menu_bar_height() const override { return 0; }
    int create_menu_bar() override { return 1; }
    void full_screen(uint32_t) override {}
    int message_box(std::string_view title, std::string_view text, platform::MessageBoxButtons,
                    std::span<const std::string>) override {
        boxes.push_back(std::string(title) + ": " + std::string(text));
        return platform::kResultOk;
    }
    int choose_file(platform::FileChooser, std::span<const platform::FileFilter>,
                    std::string&) override {
        return 0;
    }
    int choose_phone_type(std::string_view, std::span<const std::string, 5>, uint32_t) override {
        return platform::kPhoneTypeCancel;
    }
    int start_program(std::string_view, const std::vector<std::string>&) override { return 0; }
    std::vector<std::string> boxes;
};

// A skin folder in a scratch directory, the services loading needs, and the log they write.
struct SkinRig {
    explicit SkinRig(int32_t w = 240, int32_t h = 320, int32_t W = 240, int32_t H = 320)
        : dir(scratch_dir().string()), area{w, h, W, H} {
        log.set_path(dir + "/kv_log.txt");
        make_memory_surface(back, w, h);
    }

    SkinContext context() { return SkinContext{log, images, back, area, nullptr}; }

    // A file below the scratch directory with this text.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir + "/" + name) << text;
    }

    // Writes `cfg` as the folder's skin.cfg and reads it into `skin` with a fresh skin table.
    void read_skin(SkinData& skin, ParamTable& table, const std::string& cfg) const {
        write("skin.cfg", cfg);
        build_skin_table(table, skin, area);
        table.read(dir + "/skin.cfg");
    }

    std::string log_text() const {
        std::ifstream in(dir + "/kv_log.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A one-bit font whose every glyph is `width` pixels wide and blank.
    void write_font(const std::string& name, int32_t height, int32_t width = 4) const {
        std::ofstream out(dir + "/" + name, std::ios::binary);
        auto put32 = [&out](int32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        put32(height);
        out.put(0).put(0);
        const std::string image((width * height + 7) / 8, '\0');
        for (int code = 32; code < 256; ++code) {
            put32(width);
            out.write(image.data(), static_cast<std::streamsize>(image.size()));
        }
    }

    // A PNG of one colour (RGB565 pixel value).
    void write_png(const std::string& name, int32_t w, int32_t h, uint16_t pixel = 0x07E0) {
        std::vector<uint16_t> pixels(static_cast<size_t>(w * h), pixel);
        images.write_png(dir + "/" + name, pixels.data(), w, h);
    }

    std::string dir;
    DrawingArea area;
    Log log;
    platform::QtImages images;
    Surface back;
};

}  // namespace kelvaro::testing
