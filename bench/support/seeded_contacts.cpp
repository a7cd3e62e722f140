/*
 * Builds the contact data the benchmarks load. bench_contacts takes the generated sample contacts
 * and rewrites the names of some plain-ASCII ones with accented Latin names. seed_phone first
 * wipes `root` and prepares the program folder. It then fills the device folder with a shuffled
 * copy of those contacts. Both seeds are fixed, so every run gets the same data in the same stored
 * order.
 */
#include "seeded_contacts.h"

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

#include "hosts/device/device_data.h"
#include "hosts/device/folders.h"
#include "platform/contact_store.h"
#include "sample_contacts.h"

namespace kelvaro::bench {

namespace {

namespace fs = std::filesystem;
namespace prop = platform::prop;

// Twelve given names and twelve family names; the renaming loop pairs them so that 144
// combinations can occur.
constexpr std::array<const char*, 12> kAccentedGiven = {"Zoë",      "José",   "Renée", "Chloé",
                                                        "François", "Jürgen", "Søren", "Łukasz",
                                                        "Ágnes",    "Mónica", "Björn", "Inés"};
constexpr std::array<const char*, 12> kAccentedFamily = {
    "Müller",  "Núñez", "Dvořák", "Gómez", "Ångström", "Çelik",
    "Lefèvre", "Šimek", "Öztürk", "Pérez", "Wójcik",   "Håkansson"};

// True when every byte is below 0x80; an empty string counts as ASCII, so an empty first name can
// still be renamed.
bool is_ascii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::vector<device::ContactItem> bench_contacts(int count, uint32_t seed, bool photos) {
    // The portraits are drawn with fonts, which need a GUI application (no screen).
    std::optional<QGuiApplication> qt;
    // A Qt application is made only when photos are asked for and none exists yet; the optional
    // destroys it when the function returns.
    if (photos && !QGuiApplication::instance()) {
        // The last argument 0 keeps any QT_QPA_PLATFORM value already set.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Static, because Qt keeps using argc and argv for as long as the application object
        // lives.
        static int argc = 1;
        static char name[] = "kelvaro-bench";
        static char* argv[] = {name, nullptr};
        qt.emplace(argc, argv);
    }
    std::vector<device::ContactItem> items = device::sample_contacts(count, seed, photos);
    size_t latin = 0;
    for (device::ContactItem& item : items) {
        auto& t = item.texts;
        const auto first = t.find(prop::kFirstName);
        const auto last = t.find(prop::kLastName);
        // Contacts lacking either name, or whose first name has non-ASCII bytes (such as
        // Cyrillic), are skipped and do not advance the counter.
        if (first == t.end() || last == t.end() || !is_ascii(first->second)) continue;
        // The post-increment renames the 1st, 4th, 7th… qualifying contact. For the first one
        // latin is 1 here, giving "José" and family index 1/12 = 0, "Müller". The family name only
        // moves on once latin reaches 12.
        if (latin++ % 3 != 0) continue;
        first->second = kAccentedGiven[latin % kAccentedGiven.size()];
        last->second = kAccentedFamily[(latin / kAccentedGiven.size()) % kAccentedFamily.size()];
        // File-as is rebuilt as "Family, Given" so that list order follows the new names.
        t[prop::kFileAs] = last->second + ", " + first->second;
    }
    return items;
}

int64_t seed_phone(const std::string& root, int count, bool photos,
                   platform::HostOptions& options) {
    // Everything from an earlier run under root is deleted first.
    fs::remove_all(root);
    options.program_dir = (fs::path(root) / "program").string();
    options.device_dir = (fs::path(root) / "device").string();
    fs::create_directories(options.device_dir);
    std::string error;
    if (!platform::prepare_program_folder(options.program_dir, platform::default_data_folder(),
                                          error)) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        return -1;
    }
    // Fixed seeds: the contacts and their shuffled order are the same on every run.
    std::vector<device::ContactItem> items = bench_contacts(count, 2026, photos);
    std::shuffle(items.begin(), items.end(), std::mt19937(14));
    int64_t bytes = 0;
    for (const device::ContactItem& item : items) {
        // Counts each text's bytes plus 8 bytes (sizeof uint64_t) per stored number.
        for (const auto& [id, text] : item.texts) bytes += static_cast<int64_t>(text.size());
        bytes += static_cast<int64_t>(item.numbers.size() * sizeof(uint64_t));
    }
    device::DeviceData data(options.device_dir);
    // With count 0 nothing is saved and the byte tally 0 is returned.
    if (count > 0 && !data.contacts.save_items(items)) {
        std::fprintf(stderr, "bench: cannot seed %s\n", options.device_dir.c_str());
        return -1;
    }
    return bytes;
}

}  // namespace kelvaro::bench
