// Contact records from malformed store rows: any value of any type in any column, identifiers
// anywhere in range, read by the store and filled into the sorted list as at start-up.
#include <sqlite3.h>

#include <memory>
#include <vector>

#include "config/language.h"
#include "config/param_table.h"
#include "config/settings.h"
#include "contacts/contact_list.h"
#include "contacts/record_fill.h"
#include "contacts/store_properties.h"
#include "fuzz_input.h"
#include "hosts/device/contact_columns.h"
#include "hosts/device/device_database.h"
#include "hosts/device/sqlite_contact_store.h"
#include "sql_values.h"

using namespace kelvaro;

namespace {

// Built once per process as a static in the harness: an in-memory database and its store, settings
// read from the shipped Kelvaro.cfg, and a fill environment that points at them.
struct Store {
    // Declaration order matters: db is constructed before store, which is given it.
    device::DeviceDatabase db{":memory:"};
    device::SqliteContactStore store{db};
    Settings settings;
    Language language;
    FillEnv env;

    Store() {
        ParamTable table;
        build_settings_table(table, settings, DrawingArea{240, 294, 240, 320});
        table.read(KELVARO_SOURCE_DIR "/data/Kelvaro.cfg");
        language.Group_favourites = "Favourites";
        // env keeps pointers into this object, so every fill must happen while the Store lives.
        env.settings = &settings;
        env.language = &language;
        env.templates.language = &language;
        env.templates.phone_mask = settings.Contact_phone_mask.view();
        env.short_date_format = "dd.MM.yyyy";
        store.open();
    }
};

// Rows from the input: an identifier, then values of any type for any columns.
int insert_rows(sqlite3* db, fuzz::FuzzInput& in) {
    // The database outlives each input, so the previous input's rows are cleared first.
    sqlite3_exec(db, "DELETE FROM contacts", nullptr, nullptr, nullptr);
    const auto columns = device::stored_properties();
    // At most 7 rows, each followed by at most 11 column values.
    const int rows = in.byte() % 8;
    for (int r = 0; r < rows; ++r) {
        const int64_t oid = in.int32();
        sqlite3_stmt* st = nullptr;
        // OR IGNORE: when two rows draw the same oid, no second row is made, and the later values
        // update the existing one. Return codes are not checked.
        sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO contacts (oid) VALUES (?1)", -1, &st,
                           nullptr);
        sqlite3_bind_int64(st, 1, oid);
        sqlite3_step(st);
        sqlite3_finalize(st);
        const int values = in.byte() % 12;
        for (int v = 0; v < values; ++v) {
            // The column is picked by a byte modulo the column count. One column may be set
            // several times, and the last value stays.
            const std::string column = device::column_name(columns[in.byte() % columns.size()]);
            const std::string sql = "UPDATE contacts SET " + column + " = ?1 WHERE oid = ?2";
            sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
            fuzz::bind_any_value(st, 1, in);
            sqlite3_bind_int64(st, 2, oid);
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
    }
    // Always 1, however many statements failed.
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Store s;
    fuzz::FuzzInput in(data, size);
    s.db.transaction(device::DeviceDatabase::Access::Write, "fuzz rows",
                     [&in](sqlite3* db) { return insert_rows(db, in); });

    std::vector<ContactRecord> records;
    uint32_t first_id = 0;
    // Rows that fill_record rejects are dropped again. first_id takes v[0]'s number from the first
    // row that has a nonzero one, cast to 32 bits, so a negative oid wraps.
    s.store.read_all(kContactProperties, [&](int, int, std::span<const platform::StoreValue> v) {
        records.emplace_back();
        if (!fill_record(records.back(), v, s.env)) records.pop_back();
        if (!v.empty() && v[0].present && !first_id) first_id = static_cast<uint32_t>(v[0].number);
    });
    ContactList list;
    list.insert_all(std::move(records));
    std::vector<platform::StoreValue> values;
    // The single-row read and the picture read run on first_id even when it stays 0.
    if (s.store.get_props(first_id, kContactProperties, values)) {
        ContactRecord record;
        fill_record(record, values, s.env);
    }
    std::vector<uint8_t> picture;
    s.store.read_picture(first_id, picture);
    return 0;
}
