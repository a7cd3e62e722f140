#include "list_screen_scene.h"

#include <QGuiApplication>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "app/redraw.h"
#include "config/log.h"
#include "config/utf8.h"
#include "hosts/device/device_database.h"
#include "hosts/device/folders.h"
#include "hosts/device/sqlite_contact_store.h"
#include "sample_contacts.h"

namespace kelvaro::bench {

namespace {

constexpr int kContacts = 300;

// The sample photos are painted with Qt's fonts, which need an application object.
void ensure_gui() {
    if (QGuiApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_render";
    static char* argv[] = {name, nullptr};
    static QGuiApplication gui(argc, argv);
}

bool seed(const std::string& device_dir) {
    ensure_gui();
    std::filesystem::create_directories(device_dir);
    Log log;
    device::DeviceDatabase db(device_dir + "/device.db", log);
    device::SqliteContactStore store(db);
    std::vector<device::ContactItem> items = device::sample_contacts(kContacts, 5, true);
    return store.save_items(items) == 1;
}

}  // namespace

ListScreenScene::ListScreenScene(int32_t width, int32_t height) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("kelvaro-bench-list-" + std::to_string(width));
    std::filesystem::remove_all(root);
    platform::HostOptions options;
    options.program_dir = (root / "program").string();
    options.device_dir = (root / "device").string();
    options.screen_width = width;
    options.screen_height = height;
    std::string error;
    if (!seed(options.device_dir) ||
        !platform::prepare_program_folder(options.program_dir, platform::default_data_folder(),
                                          error))
        return;
    // Photos are loaded before the list shows, so every frame draws them.
    std::ofstream(root / "program" / "Kelvaro.cfg", std::ios::app)
        << "\nShow_after_load_photos=1\n";
    sim_ = std::make_unique<Simulator>(options, out_);
    if (!sim_->start()) return;
    App& app = sim_->app();
    app.groups.list.offset = -app.groups.list.content / 2;
    const size_t bytes = static_cast<size_t>(width) * height * 2;
    from_.assign(bytes, 1);
    to_.assign(bytes, 0);
}

void ListScreenScene::frame() {
    redraw(sim_->app());
}

void ListScreenScene::copy_frame(size_t bytes) {
    std::memcpy(to_.data(), from_.data(), bytes);
}

}  // namespace kelvaro::bench
