// Importing and exporting 10,000 cards (the sample contacts with ASCII, accented Latin and
// Cyrillic names, a quarter with photos) in the same run as the vCard library alone: parsing the
// same cards beside the import, writing the same cards (parsed beforehand) beside the export.
// Each side runs several times; the medians of processor time are compared.
#include <libebook-contacts/libebook-contacts.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "config/log.h"
#include "contacts/number_match.h"
#include "hosts/device/device_data.h"
#include "hosts/device/phone_number_plan.h"
#include "seeded_contacts.h"
#include "vcard_cards.h"
#include "vcard_export.h"
#include "vcard_import.h"

namespace {

using namespace kelvaro;

// With 10,000 contacts, a quarter of them carrying photos, both import and export move several
// megabytes per run.
constexpr int kContacts = 10000;
constexpr int kRuns = 5;
constexpr double kImportGoal = 2.0;
constexpr double kExportGoal = 1.5;

// Takes a copy so the caller's order stays. With kRuns = 5 it returns the third smallest value.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Processor time from std::clock, so waiting on the disk is not counted.
double cpu_ms() {
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// The library alone: every card parsed and every value looked at.
size_t library_parse(const std::vector<std::string>& cards) {
    // The count only guards against an empty result; the walk makes the library touch every value.
    size_t values = 0;
    for (const std::string& text : cards) {
        EVCard* card = e_vcard_new_from_string(text.c_str());
        for (GList* a = e_vcard_get_attributes(card); a; a = a->next)
            for (GList* v = e_vcard_attribute_get_values(static_cast<EVCardAttribute*>(a->data)); v;
                 v = v->next)
                ++values;
        // Frees the card so that memory does not pile up across 10,000 cards.
        g_object_unref(card);
    }
    return values;
}

// The library alone writing cards it holds; returns the bytes written.
size_t library_write(const std::vector<EVCard*>& cards) {
    size_t bytes = 0;
    for (EVCard* card : cards) {
        // Written as vCard 3.0 to match the V30 export it is compared with.
        gchar* text = e_vcard_to_string(card, EVC_FORMAT_VCARD_30);
        bytes += std::strlen(text);
        g_free(text);
    }
    return bytes;
}

}  // namespace

int main() {
    // A fresh temporary folder; the source database and each import target live under it.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "kelvaro-bench-vcard";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "source");

    const platform::PhoneNumberPlan plan;
    Log log;
    // Both the source and every import target log into this one file.
    log.set_path((folder / "kv_log.txt").string());
    device::DeviceData source((folder / "source").string());
    source.set_log(log);
    // Photos are drawn here, so bench_contacts may start an offscreen Qt application.
    std::vector<device::ContactItem> items = bench::bench_contacts(kContacts, 2026, true);
    if (!source.contacts.save_items(items)) {
        std::fprintf(stderr, "bench_vcard: cannot seed %s\n", source.database.path().c_str());
        return 1;
    }

    std::vector<double> exported, imported, parsed;
    std::string file;
    // Every run exports the same source; only the last run's output is kept as the file to import.
    for (int run = 0; run < kRuns; ++run) {
        std::string out;
        device::FieldTally not_written;
        std::string error;
        const double start = cpu_ms();
        const int count = device::export_vcards(source.contacts, {}, device::VcardVersion::V30, out,
                                                not_written, error);
        exported.push_back(cpu_ms() - start);
        // A run that exports fewer cards than were seeded stops the benchmark with the error text.
        if (count != kContacts) {
            std::fprintf(stderr, "bench_vcard: exported %d cards: %s\n", count, error.c_str());
            return 1;
        }
        file = std::move(out);
    }

    // The file is split into single card texts outside any timing, for the library's parse.
    std::vector<std::string> cards;
    {
        std::istringstream in(file);
        device::CardSplitter splitter(in);
        device::CardText card;
        while (splitter.next(card)) cards.push_back(card.text);
    }
    for (int run = 0; run < kRuns; ++run) {
        // Each run imports into a new, empty folder, so every card must come back as added.
        const std::filesystem::path target = folder / ("import" + std::to_string(run));
        std::filesystem::create_directories(target);
        device::DeviceData data(target.string());
        data.set_log(log);
        device::ImportReport report;
        std::istringstream in(file);
        double start = cpu_ms();
        // Building the importer and its matcher is counted in the import time.
        device::VcardImporter importer(data.database, data.contacts,
                                       NumberMatcher(kDefaultMatchLength, &plan), false);
        importer.import_stream(in, "bench.vcf", report);
        imported.push_back(cpu_ms() - start);
        if (report.added != kContacts || report.exit_code() != 0) {
            std::fprintf(stderr, "bench_vcard: imported %d cards\n", report.added);
            return 1;
        }
        // The library parses in the same run, right after the import, so both see similar machine
        // load.
        start = cpu_ms();
        const size_t values = library_parse(cards);
        parsed.push_back(cpu_ms() - start);
        // An empty parse ends the run with code 1 and no message.
        if (values == 0) return 1;
    }
    // These parsed cards are held across all write runs and freed after them.
    std::vector<EVCard*> held;
    for (const std::string& text : cards) {
        // Parsed now: a card that was never looked at would give its text back unwritten.
        held.push_back(e_vcard_new_from_string(text.c_str()));
        e_vcard_get_attributes(held.back());
    }
    std::vector<double> written;
    for (int run = 0; run < kRuns; ++run) {
        const double start = cpu_ms();
        const size_t bytes = library_write(held);
        written.push_back(cpu_ms() - start);
        if (bytes == 0) return 1;
    }
    // Released only after the last write run, since library_write uses them each run.
    for (EVCard* card : held) g_object_unref(card);

    const double peer = median(parsed);
    const double import_ratio = median(imported) / peer;
    std::printf("%-40s %10s %10s %7s  %s\n", "figure", "ours (ms)", "peer (ms)", "ratio",
                "peer and goal");
    std::printf("%-40s %10.2f %10.2f %7.2f  library parsing the same cards; goal <= %.1f %s\n",
                "import 10,000 cards into device.db", median(imported), peer, import_ratio,
                kImportGoal, import_ratio <= kImportGoal ? "met" : "MISSED");
    // The export is compared with the library writing cards it already holds, so parsing is left
    // out of the peer's time.
    const double export_ratio = median(exported) / median(written);
    std::printf("%-40s %10.2f %10.2f %7.2f  library writing the same cards; goal <= %.1f %s\n",
                "export 10,000 contacts as cards", median(exported), median(written), export_ratio,
                kExportGoal, export_ratio <= kExportGoal ? "met" : "MISSED");
    // Megabytes counted as 10^6 bytes of the last exported file.
    std::printf("file: %zu cards, %.1f MB\n", cards.size(), file.size() / 1e6);
    // The folder is removed only on success; the early returns above leave it in place.
    std::filesystem::remove_all(folder);
    return 0;
}
