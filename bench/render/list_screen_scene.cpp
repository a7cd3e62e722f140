#include "list_screen_scene.h"

#include <QGuiApplication>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/app.h"
#include "app/redraw.h"
#include "config/log.h"
#include "config/utf8.h"
#include "hosts/device/device_database.h"
#include "hosts/device/folders.h"
#include "hosts/device/sqlite_contact_store.h"
#include "platform/contact_store.h"
#include "sample_contacts.h"

namespace kelvaro::bench {

namespace {

constexpr int kContacts = 300;

// Accented given names, for every other contact with a Latin name: filed by family name, they
// spread through the whole Latin part of the list.
constexpr const char* kAccented[] = {"Zoë",   "José",     "Renée", "Søren",
                                     "Ángel", "François", "Łucja", "Jiří"};

void accent_names(std::vector<device::ContactItem>& items) {
    namespace prop = platform::prop;
    size_t latin = 0;
    for (device::ContactItem& item : items) {
        auto& t = item.texts;
        const auto first = t.find(prop::kFirstName);
        if (first == t.end() || static_cast<unsigned char>(first->second[0]) >= 0x80) continue;
        if (latin++ % 2 != 0) continue;
        first->second = kAccented[(latin / 2) % std::size(kAccented)];
        t[prop::kFileAs] = t[prop::kLastName] + ", " + first->second;
    }
}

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
    accent_names(items);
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
    // Photos are loaded before the list shows, so every frame draws them. The first setting
    // of a name counts: the default line itself is changed.
    const std::filesystem::path settings = root / "program" / "Kelvaro.cfg";
    std::stringstream text;
    text << std::ifstream(settings).rdbuf();
    std::string lines = text.str();
    const std::string off = "Show_after_load_photos=0";
    const size_t at = lines.find(off);
    if (at == std::string::npos) return;
    lines[at + off.size() - 1] = '1';
    std::ofstream(settings) << lines;
    sim_ = std::make_unique<Simulator>(options, out_);
    if (!sim_->start()) return;
    App& app = sim_->app();
    // Where the Latin names end and the Cyrillic ones begin, with a letter head between: the
    // selected row is the last Latin one with a photo, the boundary in the middle of the screen.
    ContactRecord* boundary = app.contacts.list.first();
    while (boundary && static_cast<unsigned char>(boundary->list_text.c_str()[0]) < 0x80)
        boundary = boundary->next;
    if (!boundary) {
        sim_.reset();
        return;
    }
    for (ContactRecord* r = boundary->previous; r && r->row_top > boundary->row_top - height;
         r = r->previous) {
        if (!r->list_picture) continue;
        app.contacts.current = r;
        break;
    }
    app.groups.list.offset = -(boundary->row_top - height / 2);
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
