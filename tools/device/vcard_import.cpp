/*
 * Imports vCard text into the device database one file at a time and reports what was added,
 * merged, refused or lost. import_file opens a path or standard input for import_stream, which
 * splits the stream into cards and runs them all in one write transaction with an enlarged page
 * cache. import_card decodes, reads, places and, with merging, joins each card, then saves it and
 * adds it to the duplicate index. Per-file counts are folded into the caller's report only after
 * the commit, and a failed commit rebuilds the duplicate index from the store.
 */
#include "vcard_import.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include <sqlite3.h>

#include "hosts/device/device_database.h"
#include "hosts/device/sqlite_contact_store.h"
#include "vcard_cards.h"
#include "vcard_charset.h"
#include "vcard_read.h"

namespace kelvaro::device {

namespace {

// A file is imported in one transaction: while its pages fit in the connection's page cache,
// none is written out before the commit and written again when a later card changes it.
class LargerPageCache {
public:
    explicit LargerPageCache(sqlite3* db) : db_(db) {
        sqlite3_stmt* st = nullptr;
        // When the current size cannot be read, before_ stays empty and the cache is neither
        // enlarged nor restored.
        if (sqlite3_prepare_v2(db_, "PRAGMA cache_size", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            before_ = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        if (before_) set("-32768");  // KiB
    }
    // Runs when the transaction body leaves its scope, restoring the connection's previous size.
    ~LargerPageCache() {
        if (before_) set(std::to_string(*before_));
    }
    LargerPageCache(const LargerPageCache&) = delete;
    LargerPageCache& operator=(const LargerPageCache&) = delete;

private:
    void set(const std::string& size) {
        sqlite3_exec(db_, ("PRAGMA cache_size=" + size).c_str(), nullptr, nullptr, nullptr);
    }

    sqlite3* const db_;
    std::optional<int64_t> before_;
};

}  // namespace

int ImportReport::exit_code() const {
    // Busy comes first, then bad files, then refused cards; a run with one bad file and three
    // refused cards returns 2.
    if (busy) return 1;
    if (!bad_files.empty()) return 2;
    return refused.empty() ? 0 : 1;
}

VcardImporter::VcardImporter(DeviceDatabase& db, SqliteContactStore& store,
                             const NumberMatcher& numbers, bool merge)
    : db_(db), store_(store), numbers_(numbers), merge_(merge), known_(numbers) {
    std::vector<ContactItem> items;
    ready_ = store_.load_all(items, false) == 1;
    for (const ContactItem& item : items) known_.add(item);
}

void VcardImporter::import_file(const std::string& path, ImportReport& report) {
    // After one file found the database busy, later files are not read.
    if (report.busy) return;
    if (path == "-") {
        import_stream(std::cin, "standard input", report);
        return;
    }
    std::error_code ec;
    // Checked before opening so a folder gets its own reason; the error_code form keeps a failing
    // check from throwing.
    if (std::filesystem::is_directory(path, ec)) {
        report.bad_files.push_back(path + ": cannot read it: it is a folder");
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report.bad_files.push_back(path + ": cannot read it: " + std::strerror(errno));
        return;
    }
    import_stream(in, path, report);
}

void VcardImporter::import_stream(std::istream& in, const std::string& name, ImportReport& report) {
    // Counts go into the report only once the file's transaction is committed.
    ImportReport file;
    CardSplitter cards(in);
    int number = 0;
    const int committed =
        db_.transaction(DeviceDatabase::Access::Write, "import contacts", [&](sqlite3* db) {
            const LargerPageCache cache(db);
            CardText card;
            while (cards.next(card)) {
                // Refused cards are counted too, so "card N" is the card's place in the file.
                ++number;
                std::string reason;
                if (card.too_large)
                    reason = "it is over 16 MB (a card may hold 1 MB and a 10 MB photo)";
                else if (!card.complete)
                    reason = "it has no END:VCARD line (the file is cut short)";
                const std::string where = name + ": card " + std::to_string(number) + " (line " +
                                          std::to_string(card.line) + ")";
                bool decoded = false;
                // The short circuit keeps a too-large or cut-short card from ever reaching the
                // parser.
                if (reason.empty() && import_card(std::move(card.text), file, reason, decoded)) {
                    if (decoded) file.decoded.push_back(where);
                    continue;
                }
                file.refused.push_back(where + ": " + reason);
            }
            // The file commits even when some cards were refused.
            return 1;
        });
    // A database that stayed busy never let the file be read.
    if (!committed && db_.busy()) {
        report.busy = true;
        return;
    }
    // Tested before the commit result, so a file without any card is reported as not a vCard
    // either way.
    if (!cards.found_card()) {
        report.bad_files.push_back(name + ": not a vCard file (no BEGIN:VCARD line)");
        return;
    }
    if (!committed) {
        report.bad_files.push_back(name +
                                   ": the device database could not be written; nothing from "
                                   "this file was kept");
        // The contacts of the rolled-back file are gone: find duplicates among those left.
        known_ = DuplicateIndex(numbers_);
        std::vector<ContactItem> items;
        if (store_.load_all(items, false))
            for (const ContactItem& item : items) known_.add(item);
        return;
    }
    report.added += file.added;
    report.merged += file.merged;
    report.duplicates += file.duplicates;
    for (const auto& [field, count] : file.not_kept) report.not_kept[field] += count;
    report.refused.insert(report.refused.end(), file.refused.begin(), file.refused.end());
    report.decoded.insert(report.decoded.end(), file.decoded.begin(), file.decoded.end());
}

bool VcardImporter::import_card(std::string text, ImportReport& counts, std::string& reason,
                                bool& decoded) {
    VcardContact card;
    FieldTally not_kept;
    // The text is converted in place before reading; decoded is reported only for cards that end
    // up kept.
    decoded = prepare_card_text(text, charset_);
    if (!read_vcard(text, card, not_kept, reason)) return false;
    if (card.favourite) card.categories.push_back(favourites_);
    ContactItem item;
    FieldTally placing;
    // Placed into an empty item first so the duplicate search sees the card as a stored contact
    // would hold it.
    place_contact(item, card, false, numbers_, placing);
    const uint32_t same = known_.find(item);
    if (same && merge_) {
        ContactItem existing;
        if (store_.load_item(same, existing) != 1) {
            reason = "the contact it repeats could not be read";
            return false;
        }
        // Only what the merge into the existing contact could not keep is reported, not the first
        // placing's losses.
        placing.clear();
        place_contact(existing, card, true, numbers_, placing);
        item = std::move(existing);
    }
    // The card's own savepoint: it is written whole or not at all.
    if (store_.save_item(item) != 1) {
        reason = "it could not be written to the device database";
        return false;
    }
    if (same && merge_) {
        ++counts.merged;
    } else {
        ++counts.added;
        // Without merging, a repeat is still added as a new contact and counted as a duplicate
        // too.
        if (same) ++counts.duplicates;
    }
    // Later cards of the same file can then be found as repeats of this one; re-adding a merged
    // contact repeats its older entries in the multimap.
    known_.add(item);
    for (const auto& tally : {not_kept, placing})
        for (const auto& [field, count] : tally) counts.not_kept[field] += count;
    return true;
}

}  // namespace kelvaro::device
