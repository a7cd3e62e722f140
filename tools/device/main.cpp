// kelvaro-device: prepares the emulated phone's device database.
//   kelvaro-device [--device-dir DIR] seed N [--seed S] [--photos]
//   kelvaro-device [--device-dir DIR] add FIELD=VALUE...
//   kelvaro-device [--device-dir DIR] list
//   kelvaro-device [--device-dir DIR] remove ID
//   kelvaro-device [--device-dir DIR] import [--merge] FILE.vcf...
//   kelvaro-device [--device-dir DIR] export [--id ID]... [--version 2.1|3.0] OUT.vcf

#include <QGuiApplication>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/log.h"
#include "platform/device/contact_fields.h"
#include "platform/device/device_database.h"
#include "platform/device/folders.h"
#include "platform/device/host_options.h"
#include "platform/device/sqlite_contact_store.h"
#include "sample_contacts.h"
#include "vcard_commands.h"

namespace {

using namespace kelvaro;

constexpr const char* kUsage =
    "usage: kelvaro-device [--device-dir DIR] COMMAND\n"
    "  seed N [--seed S] [--photos]   add N sample contacts (the same for the same seed)\n"
    "  add FIELD=VALUE...             add one contact; fields as the simulator's edit takes them\n"
    "  list                           every contact, one per line\n"
    "  remove ID                      delete a contact\n"
    "  import [--merge] FILE.vcf...   add the contacts of vCard files (- reads standard input)\n"
    "  export [--id ID]... [--version 2.1|3.0] OUT.vcf\n"
    "                                 write contacts as vCards (- writes standard output)\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "kelvaro-device: %s\n", message.c_str());
    return 2;
}

bool parse_number(const std::string& text, uint32_t& value) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && p == text.data() + text.size();
}

int seed(device::SqliteContactStore& store, const std::vector<std::string>& args) {
    uint32_t count = 0, seed_value = 1;
    bool photos = false;
    if (args.empty() || !parse_number(args[0], count)) return fail("seed needs a count");
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--photos")
            photos = true;
        else if (args[i] == "--seed" && i + 1 < args.size() &&
                 parse_number(args[i + 1], seed_value))
            ++i;
        else
            return fail("seed: unexpected " + args[i]);
    }
    std::vector<device::ContactItem> items =
        device::sample_contacts(static_cast<int>(count), seed_value, photos);
    if (!store.save_items(items)) return fail("cannot write the device database");
    std::printf("seeded %u contacts (seed %u%s)\n", count, seed_value, photos ? ", photos" : "");
    return 0;
}

int add(device::SqliteContactStore& store, const std::vector<std::string>& args) {
    device::ContactItem item;
    std::string error;
    for (const std::string& a : args)
        if (!device::apply_field(item, a, error)) return fail(error);
    if (!store.save_item(item)) return fail("cannot write the device database");
    std::printf("%u\n", item.object_id);
    return 0;
}

int list(device::SqliteContactStore& store) {
    std::vector<device::ContactItem> items;
    if (!store.load_all(items, true)) return fail("cannot read the device database");
    for (const device::ContactItem& item : items) {
        std::printf("%u", item.object_id);
        for (const device::ContactField& f : device::contact_fields()) {
            std::string value = device::field_value(item, f);
            for (char& c : value)
                if (c == '\n' || c == '\r' || c == '\t') c = ' ';
            if (!value.empty()) std::printf("\t%s=%s", f.name, value.c_str());
        }
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    platform::HostOptions options;
    if (args.size() >= 2 && args[0] == "--device-dir") {
        options.device_dir = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Portraits are drawn with fonts, which need a GUI application but no screen.
    std::optional<QGuiApplication> qt;
    if (args[0] == "seed" && std::find(args.begin(), args.end(), "--photos") != args.end()) {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qt.emplace(argc, argv);
    }

    const std::string folder = platform::resolve_folders(options).device;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    Log log;
    log.set_path((std::filesystem::path(folder) / "device_log.txt").string());
    device::DeviceDatabase db((std::filesystem::path(folder) / "device.db").string(), log);
    device::SqliteContactStore store(db, device::TextCodec{});
    if (!store.open()) return fail("cannot open " + db.path());

    const std::string command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "seed") return seed(store, rest);
    if (command == "add") return add(store, rest);
    if (command == "list") return list(store);
    if (command == "import") return device::import_command(db, store, rest);
    if (command == "export") return device::export_command(store, rest);
    if (command == "remove") {
        uint32_t id = 0;
        if (rest.size() != 1 || !parse_number(rest[0], id)) return fail("remove needs an ID");
        if (!store.delete_item(id)) return fail("no contact " + rest[0]);
        return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
