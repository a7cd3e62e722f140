// kelvaro-device: prepares the emulated phone's device database.
#include <QGuiApplication>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/log.h"
#include "hosts/device/command_line.h"
#include "hosts/device/contact_fields.h"
#include "hosts/device/device_database.h"
#include "hosts/device/file_as.h"
#include "hosts/device/folders.h"
#include "hosts/device/host_options.h"
#include "hosts/device/sent_messages.h"
#include "hosts/device/sqlite_contact_store.h"
#include "sample_contacts.h"
#include "sync/sync_commands.h"
#include "vcard_commands.h"

namespace {

using namespace kelvaro;

constexpr uint32_t kMostSamples = 1000000;

std::string details() {
    std::string text =
        "Commands:\n"
        "  seed N [--seed S] [--photos]  add N sample contacts, 1 to 1000000 (the same for the\n"
        "                                same seed; --photos draws a portrait for about one in\n"
        "                                four)\n"
        "  add [--file-as ORDER] FIELD=VALUE...\n"
        "                                add one contact; without file_as= it is filed under\n"
        "                                its name in ORDER: last-first (default), first-last,\n"
        "                                company, last-first-company, company-last-first\n"
        "  list                          every contact, one per line\n"
        "  remove ID                     delete a contact\n"
        "  import [--merge] FILE.vcf...  add the contacts of vCard files (- reads standard\n"
        "                                input); --merge adds cards that repeat a contact to it\n"
        "  export [--id ID]... [--version 2.1|3.0] OUT.vcf\n"
        "                                write contacts as vCards (- writes standard output)\n"
        "  account add URL --user NAME (--password-stdin | --password-file FILE) [--name NAME]\n"
        "          [--book HREF] [--insecure]\n"
        "                                the CardDAV account to sync with (one at a time)\n"
        "  account list | account remove the account; removing it keeps the phone's contacts\n"
        "  sync [--prefer server|phone]  sync the contacts with the account's address book\n"
        "                                both ways\n"
        "  messages                      the messages the phone sent (UTC time, service,\n"
        "                                recipient, text), the oldest first\n"
        "A command's own options follow it; `kelvaro-device COMMAND --help` lists them.\n"
        "\n"
        "Fields (values in UTF-8; an empty value leaves the field out):\n ";
    int column = 1;
    for (const device::ContactField& f : device::contact_fields()) {
        const std::string name = f.name;
        if (column + 1 + name.size() > 78) {
            text += "\n ";
            column = 1;
        }
        text += " " + name;
        column += 1 + static_cast<int>(name.size());
    }
    text +=
        "\n  default names a phone field (default=home); birthday and anniversary are\n"
        "  YYYY-MM-DD; photo is a picture file (over 1 MB or 1024 pixels it is stored as a\n"
        "  JPEG of at most 640 pixels on its long side).\n"
        "\n"
        "list, remove, export, messages, sync and account list|remove never create a device "
        "database;\n"
        "seed, add, import and account add make one when the device folder has none.\n";
    return text;
}

bool parse_number(const std::string& text, uint32_t& value) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && p == text.data() + text.size();
}

struct Tool {
    platform::CommandLine& line;  // the tool's own: its failures and hint
    std::string folder;
    Log log;
    std::optional<device::DeviceDatabase> db;
    std::optional<device::SqliteContactStore> store;

    // The device database; a missing one is made only when `create` is set.
    device::SqliteContactStore* open(bool create) {
        const std::filesystem::path path = std::filesystem::path(folder) / "device.db";
        std::error_code ec;
        if (!create && !std::filesystem::is_regular_file(path, ec)) {
            std::fprintf(stderr, "kelvaro-device: no device database %s\n", path.c_str());
            return nullptr;
        }
        if (create) std::filesystem::create_directories(folder, ec);
        log.set_path((std::filesystem::path(folder) / "device_log.txt").string());
        db.emplace(path.string(), log);
        store.emplace(*db, device::TextCodec{});
        if (!store->open()) {
            failed("cannot open " + path.string());
            return nullptr;
        }
        return &*store;
    }

    // The message with the database's cause of the last failure ("database is locked").
    std::string because(const std::string& message) const {
        const std::string cause = db ? db->last_error() : "";
        return cause.empty() ? message : message + ": " + cause;
    }

    // A command the database refused: "database is busy" when another program held it past
    // the wait, else the message and the cause. Exit code 1.
    int failed(const std::string& message) const {
        std::fprintf(stderr, "kelvaro-device: %s\n",
                     db && db->busy() ? "database is busy" : because(message).c_str());
        return 1;
    }
};

// A command's own options, after the command word: empty to go on, else the exit code.
std::optional<int> parse_command(platform::CommandLine& command,
                                 const std::vector<std::string>& args) {
    std::vector<const char*> argv{"kelvaro-device"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return command.parse(static_cast<int>(argv.size()), argv.data());
}

int seed(Tool& tool, const std::vector<std::string>& args) {
    platform::CommandLine& line = tool.line;
    const std::string wanted = "seed needs a count from 1 to " + std::to_string(kMostSamples);
    // "seed -3" is a bad count, not an option.
    if (!args.empty() && args[0].size() > 1 && args[0][0] == '-' &&
        std::isdigit(static_cast<unsigned char>(args[0][1])))
        return line.fail(wanted + ", not " + args[0]);
    platform::CommandLine options("kelvaro-device seed", "N [--seed S] [--photos]",
                                  "Adds N sample contacts, the same for the same seed.");
    options.add({"seed", "the sample set to draw from (default 1)", "S"});
    options.add({"photos", "draw a portrait for about one in four"});
    if (std::optional<int> code = parse_command(options, args)) return *code;
    const std::vector<std::string>& words = options.positional();
    uint32_t count = 0, seed_value = 1;
    if (words.size() != 1 || !parse_number(words[0], count) || count < 1 || count > kMostSamples)
        return line.fail(wanted + (words.empty() ? std::string() : ", not " + words[0]));
    if (options.is_set("seed") && !parse_number(options.value("seed"), seed_value))
        return line.fail("bad value for --seed: " + options.value("seed") +
                         " (a whole number from 0 to 4294967295)");
    const bool photos = options.is_set("photos");
    // Portraits are drawn with fonts, which need a GUI application but no screen.
    std::optional<QGuiApplication> qt;
    int argc = 1;
    char name[] = "kelvaro-device";
    char* argv[] = {name, nullptr};
    if (photos) {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qt.emplace(argc, argv);
    }
    std::vector<device::ContactItem> items =
        device::sample_contacts(static_cast<int>(count), seed_value, photos);
    device::SqliteContactStore* store = tool.open(true);
    if (!store) return 1;
    if (!store->save_items(items)) return tool.failed("cannot write the device database");
    std::printf("seeded %u contacts (seed %u%s)\n", count, seed_value, photos ? ", photos" : "");
    return 0;
}

int add(Tool& tool, const std::vector<std::string>& args) {
    platform::CommandLine& line = tool.line;
    platform::CommandLine options("kelvaro-device add", "[--file-as ORDER] FIELD=VALUE...",
                                  "Adds one contact.");
    options.add({"file-as",
                 QString("the order of the file-as name when file_as= is not given: %1 "
                         "(default last-first)")
                     .arg(device::file_as_order_names()),
                 "ORDER"});
    if (std::optional<int> code = parse_command(options, args)) return *code;
    if (options.positional().empty()) return line.fail("add needs at least one FIELD=VALUE");
    device::ContactItem item;
    std::string error;
    for (const std::string& a : options.positional())
        if (!device::apply_field(item, a, error)) return line.fail(error);
    if (item.texts.empty() && item.numbers.empty() && item.picture.empty())
        return line.fail("add: every field is empty; the contact would hold nothing");
    std::optional<device::FileAsOrder> order = device::FileAsOrder::LastFirst;
    if (options.is_set("file-as"))
        order = device::file_as_order_from_name(options.value("file-as"));
    if (!order)
        return line.fail("bad value for --file-as: " + options.value("file-as") + " (" +
                         device::file_as_order_names() + ")");
    device::SqliteContactStore* store = tool.open(true);
    if (!store) return 1;
    store->set_file_as_order(*order);
    if (!store->save_item(item)) return tool.failed("cannot write the device database");
    std::printf("%u\n", item.object_id);
    return 0;
}

// Tabs and line breaks of a value become spaces, so each record stays one line.
std::string one_line(std::string value) {
    for (char& c : value)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return value;
}

int list(Tool& tool, const std::vector<std::string>& args) {
    if (!args.empty()) return tool.line.fail("list takes no arguments");
    device::SqliteContactStore* store = tool.open(false);
    if (!store) return 1;
    std::vector<device::ContactItem> items;
    if (!store->load_all(items, true)) return tool.failed("cannot read the device database");
    for (const device::ContactItem& item : items) {
        std::printf("%u", item.object_id);
        for (const device::ContactField& f : device::contact_fields()) {
            const std::string value = one_line(device::field_value(item, f));
            if (!value.empty()) std::printf("\t%s=%s", f.name, value.c_str());
        }
        std::printf("\n");
    }
    return 0;
}

int messages(Tool& tool, const std::vector<std::string>& args) {
    if (!args.empty()) return tool.line.fail("messages takes no arguments");
    if (!tool.open(false)) return 1;
    std::vector<device::SentMessage> sent;
    if (!device::SentMessages(*tool.db).read_all(sent))
        return tool.failed("cannot read the device database");
    for (const device::SentMessage& m : sent) {
        const std::time_t when = static_cast<std::time_t>(m.sent);
        std::tm utc{};
        gmtime_r(&when, &utc);
        char time_text[32];
        std::strftime(time_text, sizeof time_text, "%Y-%m-%d %H:%M:%S", &utc);
        std::printf("%lld\t%s\t%s\t%s\t%s\n", static_cast<long long>(m.id), time_text,
                    m.service.c_str(), one_line(m.recipient).c_str(), one_line(m.text).c_str());
    }
    return 0;
}

int remove(Tool& tool, const std::vector<std::string>& args) {
    uint32_t id = 0;
    if (args.size() != 1 || !parse_number(args[0], id)) return tool.line.fail("remove needs an ID");
    device::SqliteContactStore* store = tool.open(false);
    if (!store) return 1;
    if (!store->delete_item(id)) {
        if (tool.db->busy()) return tool.failed("cannot write the device database");
        std::fprintf(stderr, "kelvaro-device: no contact %s\n", args[0].c_str());
        return 1;
    }
    return 0;
}

int import_cards(Tool& tool, const std::vector<std::string>& args) {
    device::SqliteContactStore* store = tool.open(true);
    if (!store) return 1;
    return device::import_command(*tool.db, *store, args);
}

int account(Tool& tool, const std::vector<std::string>& args) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h")
        return device::sync::account_usage(!args.empty());
    // Only adding an account makes a device database.
    if (!tool.open(!args.empty() && args[0] == "add")) return 1;
    return device::sync::account_command(*tool.db, tool.folder, args);
}

int sync_contacts(Tool& tool, const std::vector<std::string>& args) {
    device::SqliteContactStore* store = tool.open(false);
    if (!store) return 1;
    return device::sync::sync_command(*tool.db, *store, tool.folder, args);
}

int export_cards(Tool& tool, const std::vector<std::string>& args) {
    device::SqliteContactStore* store = tool.open(false);
    if (!store) return 1;
    return device::export_command(*store, args);
}

struct Command {
    const char* name;
    int (*run)(Tool& tool, const std::vector<std::string>& args);
};

constexpr Command kCommands[] = {
    {"seed", seed},           {"add", add},
    {"list", list},           {"remove", remove},
    {"import", import_cards}, {"export", export_cards},
    {"messages", messages},   {"account", account},
    {"sync", sync_contacts},
};

}  // namespace

int main(int argc, char** argv) {
    platform::CommandLine line("kelvaro-device", "[--device-dir DIR] COMMAND [ARGUMENTS]",
                               "Prepares the emulated phone's device database (device.db in the "
                               "device folder).",
                               platform::CommandLine::Options::BeforeWords);
    line.add({"device-dir", "device folder (default $XDG_DATA_HOME/kelvaro-device)", "DIR"});
    line.set_details(details());
    if (std::optional<int> code = line.parse(argc, argv)) return *code;

    platform::HostOptions options;
    if (line.is_set("device-dir")) {
        options.device_dir = line.value("device-dir");
        if (options.device_dir.empty()) return line.fail("--device-dir needs a folder");
    }
    const std::vector<std::string>& words = line.positional();
    if (words.empty()) return line.fail("no command given");
    const Command* command = nullptr;
    for (const Command& c : kCommands)
        if (words[0] == c.name) command = &c;
    if (!command) return line.fail("unknown command " + words[0]);

    Tool tool{line, platform::resolve_folders(options).device, {}, {}, {}};
    return command->run(tool, std::vector<std::string>(words.begin() + 1, words.end()));
}
