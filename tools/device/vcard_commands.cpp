/*
 * Runs the import and export subcommands of kelvaro-device. Each command first parses its own
 * options from the words that follow the command name. A bad value exits with 2 before the device
 * is opened through the OpenDevice callback. Import loads the device's contact preferences into
 * the number matcher and sets up a VcardImporter with the fallback charset and the favourites
 * category. It then feeds every file into one ImportReport and prints that report's summary.
 * Export checks the contact identifiers and the version, lets export_vcards build the whole text,
 * and writes it to standard output or replaces the target file, reporting counts on standard
 * error.
 */
#include "vcard_commands.h"
#include "hosts/device/iconv_code_page.h"

#include <QSaveFile>
#include <QStringList>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "config/language.h"
#include "config/param_table.h"
#include "contacts/contact_loading.h"
#include "contacts/contact_model.h"
#include "hosts/device/command_line.h"
#include "hosts/device/device_data.h"
#include "hosts/device/folders.h"
#include "hosts/device/host_options.h"
#include "hosts/device/phone_number_plan.h"
#include "hosts/device/sqlite_registry.h"
#include "platform/codepage.h"
#include "vcard_charset.h"
#include "vcard_export.h"
#include "vcard_import.h"

namespace kelvaro::device {

namespace {

// Every message goes to standard error with the program's prefix, and the exit code is 2 whatever
// the message is.
int usage_error(const std::string& message) {
    std::fprintf(stderr, "kelvaro-device: %s\n", message.c_str());
    return 2;
}

// A command's own options after its word: empty to go on, else the exit code.
std::optional<int> parse(platform::CommandLine& command, const std::vector<std::string>& args) {
    // CommandLine expects a full argv, so a program name is put in front of the command's own
    // words; the pointers borrow from `args`, which stays alive for the whole call.
    std::vector<const char*> argv{"kelvaro-device"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return command.parse(static_cast<int>(argv.size()), argv.data());
}

// The category the program takes for its favourites group: the program folder's language
// text, else the default language's.
std::string favourites_category(const platform::CodePage& code_page) {
    // The English "Favourites" is used when lang.cfg is not a regular file, when reading it
    // reports no file, or when the group's text is empty afterwards. The error_code overload keeps
    // the file test from throwing.
    const std::string folder = platform::resolve_folders(platform::HostOptions{}).program;
    Language language;
    ParamTable table;
    build_language_table(table, language);
    // The table decodes lang.cfg through the device code page, so the category text matches the
    // text the device itself uses.
    table.code_page = &code_page;
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder + "lang.cfg", ec) &&
        table.read(folder + "lang.cfg") != ParamTable::kReadNoFile &&
        !language.Group_favourites.empty())
        return language.Group_favourites.str();
    return "Favourites";
}

// Joins each field name with its count in the tally's order, e.g. a NOTE count of 2 and a URL
// count of 1 give "NOTE: 2, URL: 1".
std::string tally_text(const FieldTally& tally) {
    std::string out;
    for (const auto& [field, count] : tally)
        out += (out.empty() ? "" : ", ") + field + ": " + std::to_string(count);
    return out;
}

void print_import_summary(const ImportReport& r, const std::string& charset) {
    // Merged cards count as imported: 3 added and 2 merged print "imported 5 contacts (2 added to
    // contacts already on the phone)".
    std::printf("imported %d contact%s", r.added + r.merged, r.added + r.merged == 1 ? "" : "s");
    if (r.merged) std::printf(" (%d added to contacts already on the phone)", r.merged);
    std::printf("\n");
    if (!r.not_kept.empty()) std::printf("fields not kept: %s\n", tally_text(r.not_kept).c_str());
    for (const std::string& refused : r.refused) std::printf("refused: %s\n", refused.c_str());
    if (r.duplicates)
        std::printf(
            "cards that look like contacts already on the phone: %d (import --merge adds such "
            "cards to those contacts)\n",
            r.duplicates);
    for (const std::string& card : r.decoded)
        std::printf("decoded as %s (8-bit text naming no charset): %s\n", charset.c_str(),
                    card.c_str());
    // Bad files go to standard error; the rest of the summary goes to standard output.
    for (const std::string& bad : r.bad_files)
        std::fprintf(stderr, "kelvaro-device: %s\n", bad.c_str());
}

}  // namespace

int import_command(const std::vector<std::string>& args, const OpenDevice& open) {
    // The code page supplies both the default --charset shown in the help text and the decoder for
    // lang.cfg, so it is made before the options.
    const platform::IconvCodePage code_page;
    platform::CommandLine options("kelvaro-device import", "[--merge] [--charset NAME] FILE.vcf...",
                                  "Adds the contacts of vCard files (- reads standard input).");
    options.add({"merge", "add cards that repeat a contact to that contact"});
    options.add({"charset",
                 QString("the charset of 8-bit text that is not UTF-8 and names none, as old "
                         "phones write their 2.1 cards (default %1, the device code page)")
                     .arg(QString::fromStdString(code_page.name())),
                 "NAME"});
    if (std::optional<int> code = parse(options, args)) return *code;
    const std::vector<std::string>& files = options.positional();
    if (files.empty()) return usage_error("import needs at least one FILE.vcf (or -)");
    const std::string charset =
        options.is_set("charset") ? options.value("charset") : code_page.name();
    // The charset is tested before the device is opened, so a misspelt name exits with 2 without
    // touching the database.
    if (!known_charset(charset))
        return usage_error("bad value for --charset: " + charset +
                           " (a charset iconv knows, "
                           "such as WINDOWS-1251 or KOI8-R)");

    const OpenedDevice device = open();
    // open() has already reported its failure, so only the exit code is returned here.
    if (!device.store) return 1;
    DeviceDatabase& db = *device.db;
    SqliteContactStore& store = *device.store;
    ContactModel preferences;
    SqliteRegistry registry(db);
    read_device_preferences(preferences, registry);
    // The device's own matcher preferences and phone number plan decide number matching for the
    // importer; `plan` lives until the function returns, as long as the importer does.
    const platform::PhoneNumberPlan plan;
    preferences.matcher.set_plan(&plan);
    VcardImporter importer(db, store, preferences.matcher, options.is_set("merge"));
    // A busy database exits with 1; any other reason the importer is not ready exits with 2.
    if (!importer.ready()) {
        if (!db.busy()) return usage_error("cannot read the device database");
        std::fprintf(stderr, "kelvaro-device: database is busy\n");
        return 1;
    }
    importer.set_fallback_charset(charset);
    importer.set_favourites(favourites_category(code_page));
    ImportReport report;
    for (const std::string& file : files) importer.import_file(file, report);
    // A busy database stops the command before the summary is printed; the exit code still comes
    // from the report.
    if (report.busy) {
        std::fprintf(stderr, "kelvaro-device: database is busy\n");
        return report.exit_code();
    }
    print_import_summary(report, charset);
    return report.exit_code();
}

int export_command(const std::vector<std::string>& args, const OpenDevice& open) {
    platform::CommandLine options("kelvaro-device export",
                                  "[--id ID]... [--version 2.1|3.0] OUT.vcf",
                                  "Writes contacts as vCards (- writes standard output).");
    options.add(
        {"id", "export this contact (repeat, or give a list: 1,5,7); default every one", "ID"});
    options.add({"version", "vCard version: 3.0 (default) or 2.1", "VERSION"});
    if (std::optional<int> code = parse(options, args)) return *code;
    const std::vector<std::string>& outputs = options.positional();
    if (outputs.size() != 1) return usage_error("export needs one OUT.vcf (or -)");

    // Version strings are compared exactly, so "3" or "21" is refused.
    VcardVersion v = VcardVersion::V30;
    const std::string version = options.is_set("version") ? options.value("version") : "3.0";
    if (version == "2.1")
        v = VcardVersion::V21;
    else if (version != "3.0")
        return usage_error("export: --version is 2.1 or 3.0, not " + version);
    std::vector<uint32_t> ids;
    // Each --id may hold a comma list. Empty items are skipped, and each remaining item is trimmed
    // and must be a whole decimal number above 0, e.g. "1, 5,,7" gives 1, 5, 7, while "5x" or "0"
    // ends the command with 2. When no --id is given, the list stays empty.
    for (const std::string& value : options.values("id")) {
        for (const QString& one : QString::fromStdString(value).split(',', Qt::SkipEmptyParts)) {
            const std::string text = one.trimmed().toStdString();
            uint32_t n = 0;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (ec != std::errc() || p != text.data() + text.size() || n == 0)
                return usage_error("export: not a contact identifier: " + text);
            ids.push_back(n);
        }
    }

    const OpenedDevice device = open();
    if (!device.store) return 1;
    FieldTally not_written;
    std::string text;
    std::string error;
    // A negative count means the export failed and `error` says why; otherwise `text` holds every
    // card in full.
    const int count = export_vcards(*device.store, ids, v, text, not_written, error);
    if (count < 0) return usage_error("export: " + error);
    const QString out = QString::fromStdString(outputs[0]);
    if (out == "-") {
        std::cout << text;
        std::cout.flush();
    } else {
        // Written to a new file beside the target and renamed over it only when complete.
        QSaveFile file(out);
        // A short write or a failed commit leaves the existing target untouched, because QSaveFile
        // discards its uncommitted temporary file.
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) !=
                static_cast<qint64>(text.size()) ||
            !file.commit())
            return usage_error("export: cannot write " + out.toStdString() + ": " +
                               file.errorString().toStdString());
    }
    // Counts go to standard error, so that with "-" standard output holds only vCard text.
    std::fprintf(stderr, "exported %d contact%s\n", count, count == 1 ? "" : "s");
    if (!not_written.empty())
        std::fprintf(stderr, "not written in vCard %s: %s\n",
                     v == VcardVersion::V21 ? "2.1" : "3.0", tally_text(not_written).c_str());
    return 0;
}

}  // namespace kelvaro::device
