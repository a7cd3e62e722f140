#pragma once

#include <cstdint>
#include <istream>
#include <set>
#include <string>
#include <vector>

#include "vcard_contact.h"
#include "vcard_duplicates.h"

namespace kelvaro::device {

class DeviceDatabase;
class SqliteContactStore;

// What an import did, for its summary.
struct ImportReport {
    int added = 0;
    int merged = 0;      // cards added to a contact already on the phone (--merge)
    int duplicates = 0;  // cards added as new contacts that look like one already there
    FieldTally not_kept;
    std::vector<std::string> refused;    // "FILE: card N (line L): reason"
    std::vector<std::string> bad_files;  // "FILE: reason"
    bool busy = false;  // another program held the database past the wait: files left unread
    std::vector<std::string> decoded;  // "FILE: card N (line L)": 8-bit text taken as the
                                       // fallback charset

    // 0 when every card was imported, 1 when some were refused or the database was busy, 2 when
    // a file could not be read, was not a vCard file or could not be written.
    int exit_code() const;
};

// Imports vCard files into the device database: one transaction per file, and within it one
// savepoint per card, so a card that cannot be read or written is refused alone and never
// leaves half a contact.
class VcardImporter {
public:
    // Reads the contacts already on the phone for finding duplicates; false when it cannot.
    VcardImporter(DeviceDatabase& db, SqliteContactStore& store, const NumberMatcher& numbers,
                  bool merge);
    bool ready() const { return ready_; }
    // The charset of 8-bit text that is not UTF-8 and names none (default: the device code page,
    // Windows-1251).
    void set_fallback_charset(std::string name) { charset_ = std::move(name); }
    // The category that makes a contact a favourite (the program's favourites group), given to
    // starred cards.
    void set_favourites(std::string category) { favourites_ = std::move(category); }

    // FILE, or standard input for "-".
    void import_file(const std::string& path, ImportReport& report);
    void import_stream(std::istream& in, const std::string& name, ImportReport& report);

private:
    // One card inside the file's transaction; false when refused, with the reason.
    bool import_card(std::string text, ImportReport& counts, std::string& reason, bool& decoded);

    DeviceDatabase& db_;
    SqliteContactStore& store_;
    NumberMatcher numbers_;
    bool merge_;
    bool ready_ = false;
    DuplicateIndex known_;
    std::string charset_ = "WINDOWS-1251";
    std::string favourites_ = "Favourites";
};

}  // namespace kelvaro::device
