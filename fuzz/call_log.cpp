// Call-log rows: any value of any type in every column of the device database's call log, read
// by the emulated phone and folded into the call history over two contacts whose numbers come
// from the input, with the history settings and the time-zone offset from the input too.
#include <sqlite3.h>

#include <memory>

#include "config/language.h"
#include "config/param_table.h"
#include "config/settings.h"
#include "contacts/contact_model.h"
#include "contacts/groups.h"
#include "contacts/record_fill.h"
#include "fuzz_input.h"
#include "hosts/device/call_log.h"
#include "hosts/device/device_database.h"
#include "hosts/device/emulated_phone.h"
#include "hosts/device/phone_number_plan.h"
#include "platform/clock.h"
#include "sql_values.h"
#include "telephony/call_history.h"

using namespace kelvaro;

namespace {

// Time that never moves: a zero tick and default times.
class StillClock : public platform::Clock {
public:
    uint32_t tick_count() const override { return 0; }
    platform::SystemTime utc_now() const override { return {}; }
    platform::SystemTime local_now() const override { return {}; }
};

// Built once and kept across inputs. The members start in declaration order, so the database
// exists before the call-log table, and the clock before the phone.
struct Phone {
    device::DeviceDatabase db{":memory:"};
    device::CallLogTable calls{db};
    StillClock clock;
    platform::EmulatedPhone phone{clock};
    Settings settings;
    Language language;

    // The database is opened before any table or the phone uses it.
    Phone() {
        db.open();
        phone.set_call_log(&calls);
        ParamTable table;
        // The settings start from the shipped configuration file; each input then overrides only
        // the history fields.
        build_settings_table(table, settings, DrawingArea{240, 294, 240, 320});
        table.read(KELVARO_SOURCE_DIR "/data/Kelvaro.cfg");
        language.History_unknown = "Unknown";
    }
};

// Earlier rows are deleted first because the phone and its database outlive each input.
int insert_calls(sqlite3* db, fuzz::FuzzInput& in) {
    sqlite3_exec(db, "DELETE FROM call_log", nullptr, nullptr, nullptr);
    // From 0 to 15 rows per input.
    const int rows = in.byte() % 16;
    for (int r = 0; r < rows; ++r) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO call_log (start, finish, kind, number) "
                           "VALUES (?1, ?2, ?3, ?4)",
                           -1, &st, nullptr);
        // Each of the four columns gets a value of any SQLite type taken from the input.
        for (int column = 1; column <= 4; ++column) fuzz::bind_any_value(st, column, in);
        sqlite3_step(st);  // a null breaks the column's rule and is refused
        sqlite3_finalize(st);
    }
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One phone for the whole process, since opening the database and reading the settings are
    // costly.
    static Phone p;
    fuzz::FuzzInput in(data, size);
    Settings& s = p.settings;
    const uint8_t flags = in.byte();
    // Bits 0–3 of the first byte switch the missed, incoming, outgoing and unique history options;
    // the upper bits go unused.
    s.History_missed = flags & 1;
    s.History_incoming = (flags >> 1) & 1;
    s.History_outgoing = (flags >> 2) & 1;
    s.History_unique = (flags >> 3) & 1;
    // Cast through int8_t, so the maximum size ranges from -128 to 127, including zero and
    // negative values.
    s.Max_history_size = static_cast<int8_t>(in.byte());
    // Offsets of the world's time zones, in minutes.
    const int32_t offset = static_cast<int16_t>(in.int32()) % (15 * 60);

    ContactModel contacts;
    static const platform::PhoneNumberPlan plan;
    // The match length is taken from a signed byte, so negative and zero lengths reach the
    // matcher.
    contacts.matcher = NumberMatcher(static_cast<int8_t>(in.byte()), &plan);
    for (uint32_t id = 1; id <= 2; ++id) {
        auto record = std::make_unique<ContactRecord>();
        record->store_id = id;
        // Both texts are cut to the store limits, as a real store would hold them.
        record->list_text = in.text().substr(0, kStoreTextMaxLength);
        PhoneEntry phone;
        phone.number = in.text().substr(0, kPhoneNumberMaxLength);
        record->details.add_phone(phone);
        contacts.list.insert(std::move(record));
    }
    // The rows are written in one write transaction before the history reads them through the
    // phone.
    p.db.transaction(device::DeviceDatabase::Access::Write, "fuzz calls",
                     [&in](sqlite3* db) { return insert_calls(db, in); });

    HistoryEnv env;
    env.phone = &p.phone;
    env.settings = &s;
    env.language = &p.language;
    env.contacts = &contacts;
    env.templates.language = &p.language;
    // The phone mask comes from the settings read from the configuration file.
    env.templates.phone_mask = s.Contact_phone_mask.view();
    env.utc_offset_minutes = offset;
    // A fixed date, so day grouping depends only on the logged times and the offset.
    env.year = 2026;
    env.month = 12;
    env.day = 13;
    GroupState groups;
    build_history(groups, env);
    return 0;
}
