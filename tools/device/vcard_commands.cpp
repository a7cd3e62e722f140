#include "hosts/device/iconv_code_page.h"
#include "vcard_commands.h"

#include <QCommandLineParser>
#include <QSaveFile>
#include <QStringList>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "contacts/contact_loading.h"
#include "contacts/contact_model.h"
#include "platform/codepage.h"
#include "hosts/device/device_data.h"
#include "hosts/device/phone_number_plan.h"
#include "hosts/device/sqlite_registry.h"
#include "vcard_export.h"
#include "vcard_import.h"

namespace kelvaro::device {

namespace {

int usage_error(const std::string& message) {
    std::fprintf(stderr, "kelvaro-device: %s\n", message.c_str());
    return 2;
}

// Parses a command's own arguments; false with the parser's message.
bool parse(QCommandLineParser& parser, const std::vector<std::string>& args, std::string& error) {
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    QStringList list{"kelvaro-device"};
    for (const std::string& a : args) list << QString::fromStdString(a);
    if (!parser.parse(list)) {
        error = parser.errorText().toStdString();
        return false;
    }
    return true;
}

std::string tally_text(const FieldTally& tally) {
    std::string out;
    for (const auto& [field, count] : tally)
        out += (out.empty() ? "" : ", ") + field + ": " + std::to_string(count);
    return out;
}

void print_import_summary(const ImportReport& r) {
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
    if (!r.lacking.empty()) {
        std::string chars;
        for (const std::string& c : r.lacking) chars += " " + c;
        std::printf(
            "characters the device code page lacks, shown as \"?\" by the program (%d "
            "contact%s):%s\n",
            r.lacking_contacts, r.lacking_contacts == 1 ? "" : "s", chars.c_str());
    }
    for (const std::string& bad : r.bad_files)
        std::fprintf(stderr, "kelvaro-device: %s\n", bad.c_str());
}

}  // namespace

int import_command(DeviceDatabase& db, SqliteContactStore& store,
                   const std::vector<std::string>& args) {
    QCommandLineParser parser;
    const QCommandLineOption merge("merge", "Add cards that repeat a contact to that contact.");
    parser.addOption(merge);
    std::string error;
    if (!parse(parser, args, error)) return usage_error("import: " + error);
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) return usage_error("import needs at least one FILE.vcf (or -)");

    ContactModel preferences;
    SqliteRegistry registry(db, TextCodec{});
    read_device_preferences(preferences, registry);
    const platform::PhoneNumberPlan plan;
    preferences.matcher.set_plan(&plan);
    const platform::IconvCodePage code_page;
    VcardImporter importer(db, store, codec_for(code_page), preferences.matcher,
                           parser.isSet(merge));
    if (!importer.ready()) {
        if (!db.busy()) return usage_error("cannot read the device database");
        std::fprintf(stderr, "kelvaro-device: database is busy\n");
        return 1;
    }
    ImportReport report;
    for (const QString& file : files) importer.import_file(file.toStdString(), report);
    if (report.busy) {
        std::fprintf(stderr, "kelvaro-device: database is busy\n");
        return report.exit_code();
    }
    print_import_summary(report);
    return report.exit_code();
}

int export_command(SqliteContactStore& store, const std::vector<std::string>& args) {
    QCommandLineParser parser;
    const QCommandLineOption id("id", "Export this contact (repeat, or give a list: 1,5,7).", "ID");
    const QCommandLineOption version("version", "vCard version: 3.0 (default) or 2.1.", "VERSION",
                                     "3.0");
    parser.addOptions({id, version});
    std::string error;
    if (!parse(parser, args, error)) return usage_error("export: " + error);
    const QStringList outputs = parser.positionalArguments();
    if (outputs.size() != 1) return usage_error("export needs one OUT.vcf (or -)");

    VcardVersion v = VcardVersion::V30;
    if (parser.value(version) == "2.1")
        v = VcardVersion::V21;
    else if (parser.value(version) != "3.0")
        return usage_error("export: --version is 2.1 or 3.0, not " +
                           parser.value(version).toStdString());
    std::vector<uint32_t> ids;
    for (const QString& value : parser.values(id)) {
        for (const QString& one : value.split(',', Qt::SkipEmptyParts)) {
            const std::string text = one.trimmed().toStdString();
            uint32_t n = 0;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (ec != std::errc() || p != text.data() + text.size() || n == 0)
                return usage_error("export: not a contact identifier: " + text);
            ids.push_back(n);
        }
    }

    FieldTally not_written;
    std::ostringstream cards;
    const int count = export_vcards(store, ids, v, cards, not_written, error);
    if (count < 0) return usage_error("export: " + error);
    const QString out = outputs[0];
    if (out == "-") {
        std::cout << cards.str();
        std::cout.flush();
    } else {
        // Written to a new file beside the target and renamed over it only when complete.
        QSaveFile file(out);
        const std::string text = cards.str();
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) !=
                static_cast<qint64>(text.size()) ||
            !file.commit())
            return usage_error("export: cannot write " + out.toStdString() + ": " +
                               file.errorString().toStdString());
    }
    std::fprintf(stderr, "exported %d contact%s\n", count, count == 1 ? "" : "s");
    if (!not_written.empty())
        std::fprintf(stderr, "not written in vCard %s: %s\n",
                     v == VcardVersion::V21 ? "2.1" : "3.0", tally_text(not_written).c_str());
    return 0;
}

}  // namespace kelvaro::device
