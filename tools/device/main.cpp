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
#include "contacts/contact_loading.h"
#include "contacts/contact_model.h"
#include "hosts/device/call_log.h"
#include "hosts/device/command_line.h"
#include "hosts/device/contact_fields.h"
#include "hosts/device/device_data.h"
#include "hosts/device/device_database.h"
#include "hosts/device/emulated_phone.h"
#include "hosts/device/file_as.h"
#include "hosts/device/folders.h"
#include "hosts/device/host_options.h"
#include "hosts/device/phone_number_plan.h"
#include "hosts/device/sent_messages.h"
#include "hosts/device/sqlite_contact_store.h"
#include "hosts/device/sqlite_registry.h"
#include "sample_calls.h"
#include "sample_contacts.h"
#include "sync/sync_commands.h"
#include "vcard_commands.h"
#include "vcard_merge.h"

namespace {

using namespace kelvaro;

// The largest count `seed N` accepts; both the help text and the error message quote it.
constexpr uint32_t kMostSamples = 1000000;
// The largest --calls value that seed accepts.
constexpr uint32_t kMostSampleCalls = 100000;
// File-time units (100 ns each) in one second.
constexpr uint64_t kFileTimeSecond = 10000000;
constexpr uint64_t kUnixEpochSeconds = 11644473600;  // 1601-01-01 to 1970-01-01

// The top-level --help details: the command summary, then every contact field name wrapped across
// lines, then notes on field values and on which commands create a database.
std::string details() {
    std::string text =
        "Commands:\n"
        "  seed N [--seed S] [--photos] [--calls M]\n"
        "                                add N sample contacts, 1 to 1000000 (the same for the\n"
        "                                same seed; --photos draws a portrait for about one in\n"
        "                                four), and a call log of M calls with them\n"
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
        "          [--book HREF] [--interval MIN] [--insecure]\n"
        "                                the CardDAV account to sync with (one at a time;\n"
        "                                the desktop phone syncs every MIN minutes, 15)\n"
        "  account list | account remove the account; removing it keeps the phone's contacts\n"
        "  sync [--prefer server|phone]  sync the contacts with the account's address book\n"
        "                                both ways\n"
        "  duplicates [--merge]          contacts that are the same person (the same name and a\n"
        "                                matching number or e-mail address); --merge joins them\n"
        "  calllog add KIND NUMBER [--at TIME] [--duration S]\n"
        "                                add a call to the phone's call log: KIND missed,\n"
        "                                incoming or outgoing, NUMBER or withheld\n"
        "  calllog list | calllog clear  the call log, the newest first; forget every call\n"
        "  messages                      the messages the phone sent (UTC time, service,\n"
        "                                recipient, text), the oldest first\n"
        "A command's own options follow it; `kelvaro-device COMMAND --help` lists them.\n"
        "\n"
        "Fields (values in UTF-8; an empty value leaves the field out):\n ";
    int column = 1;
    for (const device::ContactField& f : device::contact_fields()) {
        const std::string name = f.name;
        // Wraps before a name that would pass column 78. With column at 70, a 9-letter name gives
        // 70+1+9=80, so a new line starting with one space begins, and the name then ends at
        // column 11.
        if (column + 1 + name.size() > 78) {
            text += "\n ";
            column = 1;
        }
        text += " " + name;
        column += 1 + static_cast<int>(name.size());
    }
    text +=
        "\n  default names a phone field (default=home); birthday and anniversary are\n"
        "  YYYY-MM-DD, or --MM-DD without a year; photo is a picture file (over 1 MB or 1024\n"
        "  pixels it is stored as a JPEG of at most 640 pixels on its long side).\n"
        "\n"
        "list, remove, export, duplicates, messages, sync, account list|remove, calllog list and\n"
        "calllog clear never create a device database; seed, add, import, account add and calllog\n"
        "add make one when the device folder has none.\n";
    return text;
}

// True only when the whole text is a decimal number that fits in 32 bits. An empty text, a sign, a
// space, trailing letters or a value past 4294967295 all fail.
bool parse_number(const std::string& text, uint32_t& value) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && p == text.data() + text.size();
}

// State every command shares: the top-level command line, which reports usage failures; the
// resolved device folder; the log; and the database and contact store that open() fills in.
struct Tool {
    platform::CommandLine& line;  // the tool's own: its failures and hint
    std::string folder;
    Log log;
    // Declared before store, which is built on it, so the store is destroyed first.
    std::optional<device::DeviceDatabase> db;
    std::optional<device::SqliteContactStore> store;

    // The device database; a missing one is made only when `create` is set.
    device::SqliteContactStore* open(bool create) {
        const std::filesystem::path path = std::filesystem::path(folder) / "device.db";
        std::error_code ec;
        // An error while checking the path counts as no database.
        if (!create && !std::filesystem::is_regular_file(path, ec)) {
            std::fprintf(stderr, "kelvaro-device: no device database %s\n", path.c_str());
            return nullptr;
        }
        // A failure to create the folder is ignored here and shows up when the store fails to
        // open.
        if (create) std::filesystem::create_directories(folder, ec);
        // The log goes next to the database and is pointed there before the database is made with
        // it.
        log.set_path((std::filesystem::path(folder) / "device_log.txt").string());
        db.emplace(path.string(), log);
        store.emplace(*db);
        // The failure is printed here, so callers only have to return 1 on null.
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
    // A program name comes first because the parser reads the list like a program's argv. The
    // pointers refer into `args`, which outlives the call.
    std::vector<const char*> argv{"kelvaro-device"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return command.parse(static_cast<int>(argv.size()), argv.data());
}

// The current time as a file time (100-ns units since 1601-01-01 UTC).
uint64_t file_time_now() {
    // Example: a time of 0, the Unix epoch, gives 11644473600 * 10000000 file-time units.
    return (static_cast<uint64_t>(std::time(nullptr)) + kUnixEpochSeconds) * kFileTimeSecond;
}

// Stores the calls in one transaction: all of them or none.
bool add_calls(Tool& tool, const std::vector<platform::CallLogEntry>& calls) {
    device::CallLogTable log(*tool.db);
    // The callback reports -1 as soon as a call is not stored as exactly one row, which also ends
    // the loop; only a result of 1 counts as success.
    return tool.db->transaction(device::DeviceDatabase::Access::Write, "add calls", [&](sqlite3*) {
        for (const platform::CallLogEntry& call : calls)
            if (log.add(call) != 1) return -1;
        return 1;
    }) == 1;
}

// Order matters here. The count and options are checked first, and the Qt application exists only
// when photos are wanted. Contacts are generated before the database is opened, and the call log
// is drawn from the saved items only after their save succeeded.
int seed(Tool& tool, const std::vector<std::string>& args) {
    platform::CommandLine& line = tool.line;
    const std::string wanted = "seed needs a count from 1 to " + std::to_string(kMostSamples);
    // "seed -3" is a bad count, not an option.
    if (!args.empty() && args[0].size() > 1 && args[0][0] == '-' &&
        std::isdigit(static_cast<unsigned char>(args[0][1])))
        return line.fail(wanted + ", not " + args[0]);
    platform::CommandLine options("kelvaro-device seed", "N [--seed S] [--photos] [--calls M]",
                                  "Adds N sample contacts, the same for the same seed.");
    options.add({"seed", "the sample set to draw from (default 1)", "S"});
    options.add({"photos", "draw a portrait for about one in four"});
    options.add({"calls",
                 QString("also add a call log of M calls (0 to %1, default 0) over the last %2 "
                         "days, mostly with these contacts' numbers in other spellings")
                     .arg(kMostSampleCalls)
                     .arg(device::kSampleCallDays),
                 "M"});
    if (std::optional<int> code = parse_command(options, args)) return *code;
    const std::vector<std::string>& words = options.positional();
    uint32_t count = 0, seed_value = 1;
    if (words.size() != 1 || !parse_number(words[0], count) || count < 1 || count > kMostSamples)
        return line.fail(wanted + (words.empty() ? std::string() : ", not " + words[0]));
    // Any 32-bit value, 0 included, is a valid seed.
    if (options.is_set("seed") && !parse_number(options.value("seed"), seed_value))
        return line.fail("bad value for --seed: " + options.value("seed") +
                         " (a whole number from 0 to 4294967295)");
    uint32_t calls = 0;
    if (options.is_set("calls") &&
        (!parse_number(options.value("calls"), calls) || calls > kMostSampleCalls))
        return line.fail("bad value for --calls: " + options.value("calls") + " (0 to " +
                         std::to_string(kMostSampleCalls) + ")");
    const bool photos = options.is_set("photos");
    // Portraits are drawn with fonts, which need a GUI application but no screen.
    std::optional<QGuiApplication> qt;
    // The command line handed to the Qt application, which only exists when photos are drawn.
    int argc = 1;
    char name[] = "kelvaro-device";
    char* argv[] = {name, nullptr};
    if (photos) {
        // The offscreen platform is chosen only when the environment names none, so a platform the
        // user set stands.
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qt.emplace(argc, argv);
    }
    std::vector<device::ContactItem> items =
        device::sample_contacts(static_cast<int>(count), seed_value, photos);
    device::SqliteContactStore* store = tool.open(true);
    if (!store) return 1;
    if (!store->save_items(items)) return tool.failed("cannot write the device database");
    // The calls go in a transaction of their own, started only after save_items has returned true.
    if (calls > 0 && !add_calls(tool, device::sample_calls(items, static_cast<int>(calls),
                                                           seed_value, file_time_now())))
        return tool.failed("cannot write the call log");
    // Example: "seed 5 --calls 3 --photos" prints "seeded 5 contacts and 3 calls (seed 1,
    // photos)".
    std::printf("seeded %u contacts%s (seed %u%s)\n", count,
                calls ? (" and " + std::to_string(calls) + " calls").c_str() : "", seed_value,
                photos ? ", photos" : "");
    return 0;
}

// Every field is applied and the file-as order is checked before the database is opened, so a bad
// argument never creates a database.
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
    // Empty values leave their fields out, so a contact given only empty fields would be stored
    // with nothing in it.
    if (item.texts.empty() && item.numbers.empty() && item.picture.empty())
        return line.fail("add: every field is empty; the contact would hold nothing");
    // Starts as the default, so it can only become empty when --file-as names an order that
    // file_as_order_from_name rejects.
    std::optional<device::FileAsOrder> order = device::FileAsOrder::LastFirst;
    if (options.is_set("file-as"))
        order = device::file_as_order_from_name(options.value("file-as"));
    if (!order)
        return line.fail("bad value for --file-as: " + options.value("file-as") + " (" +
                         device::file_as_order_names() + ")");
    device::SqliteContactStore* store = tool.open(true);
    if (!store) return 1;
    // Set on the store before the save, which files a contact without file_as= under its name in
    // this order.
    store->set_file_as_order(*order);
    if (!store->save_item(item)) return tool.failed("cannot write the device database");
    // Prints the identifier the save left in the item.
    std::printf("%u\n", item.object_id);
    return 0;
}

// Tabs and line breaks of a value become spaces, so each record stays one line.
std::string one_line(std::string value) {
    // Each character is replaced on its own, so "a\r\nb" becomes "a  b" with two spaces.
    for (char& c : value)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return value;
}

// A command without options of its own: --help shows `summary`; words are left for the command.
std::optional<int> parse_plain(const char* command, const char* synopsis, const char* summary,
                               const std::vector<std::string>& args) {
    platform::CommandLine options(std::string("kelvaro-device ") + command, synopsis, summary);
    return parse_command(options, args);
}

int list(Tool& tool, const std::vector<std::string>& args) {
    if (std::optional<int> code = parse_plain(
            "list", "", "Lists every contact: its identifier and each FIELD=VALUE, tab-separated.",
            args))
        return *code;
    // This checks the raw words, so once --help has been handled, any word left at all is refused.
    if (!args.empty()) return tool.line.fail("list takes no arguments");
    device::SqliteContactStore* store = tool.open(false);
    if (!store) return 1;
    std::vector<device::ContactItem> items;
    if (!store->load_all(items, true)) return tool.failed("cannot read the device database");
    for (const device::ContactItem& item : items) {
        std::printf("%u", item.object_id);
        // Fields print in contact_fields order with empty ones skipped, so a line reads like
        // "12\tfirst=A\tlast=B".
        for (const device::ContactField& f : device::contact_fields()) {
            const std::string value = one_line(device::field_value(item, f));
            if (!value.empty()) std::printf("\t%s=%s", f.name, value.c_str());
        }
        std::printf("\n");
    }
    return 0;
}

// "YYYY-MM-DD hh:mm:ss" of a UTC time in seconds since 1970.
std::string utc_text(std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    // The text is nineteen characters for a four-digit year, well inside the 32-byte buffer.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

int messages(Tool& tool, const std::vector<std::string>& args) {
    if (std::optional<int> code = parse_plain(
            "messages", "",
            "Lists the messages the phone sent (UTC time, service, recipient, text), oldest first.",
            args))
        return *code;
    if (!args.empty()) return tool.line.fail("messages takes no arguments");
    if (!tool.open(false)) return 1;
    std::vector<device::SentMessage> sent;
    if (!device::SentMessages(*tool.db).read_all(sent))
        return tool.failed("cannot read the device database");
    // Each line holds the message's id, then its send time, service, recipient and text,
    // tab-separated, with recipient and text flattened to one line.
    for (const device::SentMessage& m : sent)
        std::printf("%lld\t%s\t%s\t%s\t%s\n", static_cast<long long>(m.id),
                    utc_text(static_cast<std::time_t>(m.sent)).c_str(), m.service.c_str(),
                    one_line(m.recipient).c_str(), one_line(m.text).c_str());
    return 0;
}

// Indexed by the stored kind: 0 missed, 1 incoming, 2 outgoing. add stores the index, and list
// prints the name back.
constexpr const char* kCallKinds[] = {"missed", "incoming", "outgoing"};

// "YYYY-MM-DD hh:mm[:ss]" (or with a T, and a trailing Z) in UTC as seconds since 1970.
std::optional<std::time_t> parse_utc(const std::string& text) {
    std::tm t{};
    char sep = 0;
    int used = 0;
    // %n is not counted as a conversion, so n is 6 without seconds and 7 with them. `used` ends at
    // whichever %n the scan reached last: the end of the minutes or the end of the seconds.
    const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d%n:%2d%n", &t.tm_year, &t.tm_mon,
                              &t.tm_mday, &sep, &t.tm_hour, &t.tm_min, &used, &t.tm_sec, &used);
    // %c accepts any character, so the separator between date and time is checked here. A count
    // below 6 returns before `used` is relied on.
    if (n < 6 || (sep != 'T' && sep != ' ')) return std::nullopt;
    std::string_view rest = std::string_view(text).substr(static_cast<size_t>(used));
    // A trailing Z is accepted only as the whole rest; "10:00:" leaves ":" behind and is refused.
    if (rest == "Z") rest = "";
    if (!rest.empty() || t.tm_year < 1970 || t.tm_mon < 1 || t.tm_mon > 12 || t.tm_mday < 1 ||
        t.tm_mday > 31 || t.tm_hour > 23 || t.tm_min > 59 || t.tm_sec > 59)
        return std::nullopt;
    // The ranges were checked on the numbers as written; only then are they turned into struct
    // tm's offsets from 1900 and from January.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    const int day = t.tm_mday;
    // timegm moves an impossible day into the next month, so a 30th of February comes back with a
    // different tm_mday and is refused.
    const std::time_t when = timegm(&t);
    if (t.tm_mday != day) return std::nullopt;  // the 31st of a shorter month
    return when;
}

// The first word picks list, clear or add. list and clear only open an existing database; add
// creates one, but only after its arguments are checked.
int calllog(Tool& tool, const std::vector<std::string>& args) {
    platform::CommandLine& line = tool.line;
    platform::CommandLine options("kelvaro-device calllog",
                                  "add KIND NUMBER [--at TIME] [--duration S] | list | clear",
                                  "The phone's call log, which the call history shows.");
    options.set_details(
        "Commands:\n"
        "  add KIND NUMBER  store one call: KIND missed, incoming or outgoing; NUMBER as the\n"
        "                   network gives it, or withheld\n"
        "  list             every call, the newest first: UTC start, kind, number, seconds\n"
        "  clear            forget every call\n");
    options.add({"at", "when the call began, in UTC: YYYY-MM-DDThh:mm[:ss] (default now)", "TIME"});
    options.add({"duration", "how long it lasted, in seconds (default 0)", "S"});
    if (std::optional<int> code = parse_command(options, args)) return *code;
    const std::vector<std::string>& words = options.positional();
    const std::string verb = words.empty() ? "" : words[0];
    if (verb == "list" || verb == "clear") {
        // --at and --duration belong to add, so list and clear refuse them along with any extra
        // word.
        if (words.size() != 1 || options.is_set("at") || options.is_set("duration"))
            return line.fail("calllog " + verb + " takes no arguments");
        if (!tool.open(false)) return 1;
        device::CallLogTable log(*tool.db);
        if (verb == "clear") {
            // The number of calls removed, or a value below zero on failure.
            const int removed = log.clear();
            if (removed < 0) return tool.failed("cannot write the call log");
            std::printf("removed %d call%s\n", removed, removed == 1 ? "" : "s");
            return 0;
        }
        std::vector<platform::CallLogEntry> calls;
        // SIZE_MAX sets no limit on how many calls are read.
        if (!log.read_newest_first(calls, SIZE_MAX)) return tool.failed("cannot read the call log");
        for (const platform::CallLogEntry& c : calls) {
            // Whole seconds of a file time; any fraction of a second is dropped.
            const auto seconds = [](uint64_t t) { return t / kFileTimeSecond; };
            // A stored kind outside the three names prints as "other".
            const char* kind = c.kind >= 0 && c.kind <= 2 ? kCallKinds[c.kind] : "other";
            std::printf(
                "%s\t%s\t%s\t%llu\n",
                utc_text(static_cast<std::time_t>(seconds(c.start) - kUnixEpochSeconds)).c_str(),
                kind, c.number.empty() ? "withheld" : one_line(c.number).c_str(),
                static_cast<unsigned long long>(seconds(c.end) - seconds(c.start)));
        }
        return 0;
    }
    if (verb != "add") return line.fail("calllog needs add, list or clear");
    if (words.size() != 3) return line.fail("calllog add needs KIND and NUMBER");
    int32_t kind = -1;
    for (int32_t k = 0; k < 3; ++k)
        if (words[1] == kCallKinds[k]) kind = k;
    if (kind < 0)
        return line.fail("not a kind of call: " + words[1] + " (missed, incoming, outgoing)");
    // A withheld number is stored empty, and list prints an empty number as "withheld" again.
    const std::string number = words[2] == "withheld" ? "" : words[2];
    if (!number.empty() && !platform::dialable_number(number))
        return line.fail("not a phone number: " + words[2] +
                         " (digits with + * # - ( ) and spaces, or withheld)");
    // Kind 2 is outgoing, and an outgoing call needs a number that was dialled.
    if (number.empty() && kind == 2) return line.fail("an outgoing call has a number");
    std::time_t start = std::time(nullptr);
    if (options.is_set("at")) {
        const std::optional<std::time_t> at = parse_utc(options.value("at"));
        if (!at)
            return line.fail("bad value for --at: " + options.value("at") +
                             " (YYYY-MM-DDThh:mm[:ss] in UTC)");
        start = *at;
    }
    uint32_t duration = 0;
    if (options.is_set("duration") && !parse_number(options.value("duration"), duration))
        return line.fail("bad value for --duration: " + options.value("duration") +
                         " (whole seconds)");
    if (!tool.open(true)) return 1;
    // The same conversion as file_time_now, applied to the chosen start.
    const uint64_t begin = (static_cast<uint64_t>(start) + kUnixEpochSeconds) * kFileTimeSecond;
    if (device::CallLogTable(*tool.db).add(
            {begin, begin + duration * kFileTimeSecond, kind, number}) != 1)
        return tool.failed("cannot write the call log");
    return 0;
}

int remove(Tool& tool, const std::vector<std::string>& args) {
    if (std::optional<int> code =
            parse_plain("remove", "ID", "Deletes the contact with this identifier.", args))
        return *code;
    uint32_t id = 0;
    // The ID is any whole 32-bit number; a missing, extra or non-numeric word is a usage error.
    if (args.size() != 1 || !parse_number(args[0], id)) return tool.line.fail("remove needs an ID");
    device::SqliteContactStore* store = tool.open(false);
    if (!store) return 1;
    // A failed delete is told apart by the database's busy state. When busy, failed() prints
    // "database is busy"; otherwise the contact is taken to be missing.
    if (!store->delete_item(id)) {
        if (tool.db->busy()) return tool.failed("cannot write the device database");
        std::fprintf(stderr, "kelvaro-device: no contact %s\n", args[0].c_str());
        return 1;
    }
    return 0;
}

// The database and store for the vCard commands, made when `create` is set.
device::OpenDevice opener(Tool& tool, bool create) {
    // Nothing is opened until the command calls the result. The callable holds `tool` by
    // reference, so it is only usable while `tool` lives. When opening fails it returns an empty
    // OpenedDevice, after open() has printed why.
    return [&tool, create] {
        device::SqliteContactStore* store = tool.open(create);
        return store ? device::OpenedDevice{&*tool.db, store} : device::OpenedDevice{};
    };
}

int import_cards(Tool& tool, const std::vector<std::string>& args) {
    // Importing may create the database; exporting, below, only opens an existing one.
    return device::import_command(args, opener(tool, true));
}

int account(Tool& tool, const std::vector<std::string>& args) {
    // Help and the bare command print usage before any database is opened. The argument is true
    // only when help was asked for.
    if (args.empty() || args[0] == "--help" || args[0] == "-h")
        return device::sync::account_usage(!args.empty());
    // Only adding an account makes a device database.
    if (!tool.open(!args.empty() && args[0] == "add")) return 1;
    return device::sync::account_command(*tool.db, tool.folder, args);
}

int sync_contacts(Tool& tool, const std::vector<std::string>& args) {
    // Syncing never creates a database; the sync command gets the folder and every argument,
    // options included.
    device::SqliteContactStore* store = tool.open(false);
    if (!store) return 1;
    return device::sync::sync_command(*tool.db, *store, tool.folder, args);
}

int export_cards(Tool& tool, const std::vector<std::string>& args) {
    return device::export_command(args, opener(tool, false));
}

int duplicates(Tool& tool, const std::vector<std::string>& args) {
    platform::CommandLine& line = tool.line;
    platform::CommandLine options(
        "kelvaro-device duplicates", "[--merge]",
        "Lists contacts that are the same person as an earlier one: the same name and a number "
        "with the same last digits, or the same e-mail address.");
    options.add({"merge",
                 "join each into the earlier contact, keeping every number, address "
                 "and the photo"});
    if (std::optional<int> code = parse_command(options, args)) return *code;
    if (!options.positional().empty()) return line.fail("duplicates takes no arguments");
    device::SqliteContactStore* store = tool.open(false);
    if (!store) return 1;
    std::vector<device::ContactItem> items;
    if (!store->load_all(items, false)) return tool.failed("cannot read the device database");
    // Duplicates are matched with the matching preferences stored in the device's registry. The
    // matcher is given a numbering plan by pointer, and that plan lives until this function
    // returns.
    ContactModel preferences;
    device::SqliteRegistry registry(*tool.db);
    read_device_preferences(preferences, registry);
    const platform::PhoneNumberPlan plan;
    preferences.matcher.set_plan(&plan);
    const std::vector<device::DuplicateGroup> groups =
        device::find_stored_duplicates(items, preferences.matcher);
    int repeats = 0;
    for (const device::DuplicateGroup& g : groups) {
        std::string ids;
        // The repeating ids are joined by single spaces, for example "7 9".
        for (uint32_t r : g.repeats) ids += (ids.empty() ? "" : " ") + std::to_string(r);
        std::string name;
        // The kept contact's name is filed last-first whatever order the store uses. It stays
        // empty if no loaded contact has the kept id.
        for (const device::ContactItem& item : items)
            if (item.object_id == g.kept)
                name = one_line(device::compose_file_as(item, device::FileAsOrder::LastFirst));
        // One line per group: the kept id, its name, then the ids that repeat it.
        std::printf("%u\t%s\trepeated by %s\n", g.kept, name.c_str(), ids.c_str());
        repeats += static_cast<int>(g.repeats.size());
    }
    if (!options.is_set("merge")) {
        // Example: a count of 1 gives "1 contact repeats an earlier one". A count of 2 gives "2
        // contacts repeat an earlier one (duplicates --merge joins them)", and 0 gives "0 contacts
        // repeat an earlier one".
        std::printf("%d contact%s repeat%s an earlier one%s\n", repeats, repeats == 1 ? "" : "s",
                    repeats == 1 ? "s" : "", repeats ? " (duplicates --merge joins them)" : "");
        return 0;
    }
    device::MergeReport report;
    // Joins exactly the groups listed above, with the same matcher that found them.
    if (!device::merge_stored_duplicates(*tool.db, *store, groups, preferences.matcher, report))
        return tool.failed("cannot write the device database");
    std::printf("joined %d contact%s into the earlier one\n", report.joined,
                report.joined == 1 ? "" : "s");
    for (const std::string& apart : report.kept_apart)
        std::printf("not joined, fields would be lost: %s\n", apart.c_str());
    // The exit code is 1 when any contact was kept apart, even though the others were joined.
    return report.kept_apart.empty() ? 0 : 1;
}

// One entry of the command table: the word that selects the command, and the function that runs it
// with the words after that word.
struct Command {
    const char* name;
    int (*run)(Tool& tool, const std::vector<std::string>& args);
};

// main looks a command up here by exact name.
constexpr Command kCommands[] = {
    {"seed", seed},
    {"add", add},
    {"list", list},
    {"remove", remove},
    {"import", import_cards},
    {"export", export_cards},
    {"messages", messages},
    {"account", account},
    {"sync", sync_contacts},
    {"calllog", calllog},
    {"duplicates", duplicates},
};

}  // namespace

// Parses only the top-level options, resolves the device folder, picks the command by its first
// word and hands it the remaining words, its own options included.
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
        // An explicitly empty --device-dir is refused.
        if (options.device_dir.empty()) return line.fail("--device-dir needs a folder");
    }
    const std::vector<std::string>& words = line.positional();
    if (words.empty()) return line.fail("no command given");
    const Command* command = nullptr;
    for (const Command& c : kCommands)
        if (words[0] == c.name) command = &c;
    if (!command) return line.fail("unknown command " + words[0]);

    // The log, database and store start empty; the command opens the database through tool.open
    // when it needs it.
    Tool tool{line, platform::resolve_folders(options).device, {}, {}, {}};
    return command->run(tool, std::vector<std::string>(words.begin() + 1, words.end()));
}
