/*
 * Gives the vCard tests a device database plus helpers to read fixture files, turn a contact into
 * a map of field name to value, import card text, load every stored contact and check the database
 * file. VcardFixture extends DeviceFixture and uses its db, store and dir. import_text builds an
 * importer over that same db and store, and contacts() reads back through the store, so each
 * import shows up in the next load. numbers() gives a matcher that points at the fixture's plan
 * member, so the matcher must not outlive the fixture.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "contacts/device_fixture.h"
#include "contacts/number_match.h"
#include "hosts/device/contact_fields.h"
#include "hosts/device/device_data.h"
#include "hosts/device/phone_number_plan.h"
#include "vcard_commands.h"
#include "vcard_import.h"

namespace kelvaro::testing {

using Fields = std::map<std::string, std::string>;

// Every named field of a contact that has a value, as `kelvaro-device list` shows it.
inline Fields fields_of(const device::ContactItem& item) {
    // Fields left empty are not put in the map, so expectations list only the fields a card set.
    // The map is ordered by name, so comparisons do not depend on the order of contact_fields().
    Fields out;
    for (const device::ContactField& f : device::contact_fields())
        if (std::string v = device::field_value(item, f); !v.empty()) out[f.name] = v;
    return out;
}

// Reads the file as raw bytes. A file that cannot be opened gives an empty string rather than an
// error, so a wrong fixture name shows up later as a failed comparison.
inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string fixture(const std::string& name) {
    return std::string(KELVARO_FIXTURES) + "/vcard/" + name;
}

// A device database to import into.
struct VcardFixture : DeviceFixture {
    platform::PhoneNumberPlan plan;

    // The matcher keeps the address of plan, so it is valid only while this fixture lives.
    NumberMatcher numbers() const { return NumberMatcher(kDefaultMatchLength, &plan); }

    device::ImportReport import_text(const std::string& text, bool merge = false) {
        device::VcardImporter importer(db, store, numbers(), merge);
        // EXPECT rather than ASSERT, so the import is still attempted and its report returned.
        EXPECT_TRUE(importer.ready());
        device::ImportReport report;
        std::istringstream in(text);
        importer.import_stream(in, "test.vcf", report);
        return report;
    }
    std::vector<device::ContactItem> contacts() {
        std::vector<device::ContactItem> items;
        // load_all answers 1 on success. A failed load leaves the list empty and marks the test
        // failed.
        EXPECT_EQ(store.load_all(items, true), 1);
        return items;
    }
    std::string integrity() {
        sqlite3* check = nullptr;
        sqlite3_open(db.path().c_str(), &check);
        sqlite3_stmt* st = nullptr;
        std::string result = "no answer";
        if (sqlite3_prepare_v2(check, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(check);
        return result;
    }
    std::string write_file(const std::string& name, const std::string& bytes) {
        const std::string path = dir + "/" + name;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

}  // namespace kelvaro::testing
