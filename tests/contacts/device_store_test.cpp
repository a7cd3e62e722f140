/*
 * Exercises the SQLite-backed contact store, call log and registry that share one device database.
 * Covered are property, picture and deletion round trips and stored values of the wrong kind or
 * encoding. Also covered is behaviour while another connection holds a write transaction, either
 * failing the write or keeping it until the database is free. Further tests open unusable files
 * and upgrade older databases that lack the contacts-manager key or the address columns. Each
 * fixture test starts from a fresh scratch database and checks failures through the log file
 * beside it. The last test parses name=value field assignments onto a contact item.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <fstream>
#include <sstream>

#include "config/log.h"
#include "device_fixture.h"
#include "hosts/device/call_log.h"
#include "hosts/device/contact_columns.h"
#include "hosts/device/contact_fields.h"
#include "hosts/device/device_database.h"
#include "hosts/device/sqlite_contact_store.h"
#include "hosts/device/sqlite_registry.h"

namespace kelvaro::device {
namespace {

namespace prop = platform::prop;
using platform::RegistryRoot;
using platform::StoreValue;

// Plants rows, values or schemas through a separate raw connection, bypassing the store's own
// checks and schema handling. An ASSERT failing here returns from this helper only, not from the
// calling test.
struct DeviceStore : testing::DeviceFixture {
    void raw_sql(const std::string& sql) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((dir + "/device.db").c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(raw);
        sqlite3_close(raw);
    }
};

TEST_F(DeviceStore, StoresReadsChangesAndDeletesContacts) {
    // The default-number property holds the identifier of the phone property it points at, here
    // the mobile.
    const uint32_t a = add({{prop::kFirstName, "Anna"}, {prop::kMobile, "+7 901 555-12-34"}},
                           {{prop::kDefaultNumber, prop::kMobile}});
    const uint32_t b = add({{prop::kLastName, "Zorin"}});
    ASSERT_NE(a, 0u);
    // Identifiers grow with each save, so the second contact's identifier is larger than the
    // first's.
    ASSERT_GT(b, a);

    // One pass with the count known from the first row; an identifier the store does not keep
    // reads as missing.
    const std::array<uint32_t, 5> ids = {prop::kObjectId, prop::kFirstName, prop::kMobile,
                                         prop::kDefaultNumber, 0x12340013};
    std::vector<std::vector<StoreValue>> rows;
    // The callback gets a 1-based row position, the total row count and one value per requested
    // identifier, in the order of ids.
    ASSERT_EQ(store.read_all(ids,
                             [&](int position, int count, std::span<const StoreValue> v) {
                                 EXPECT_EQ(count, 2);
                                 EXPECT_EQ(position, static_cast<int>(rows.size()) + 1);
                                 rows.emplace_back(v.begin(), v.end());
                             }),
              1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].number, a);
    EXPECT_EQ(rows[0][1].text, "Anna");
    EXPECT_EQ(rows[0][3].number, prop::kMobile);
    // Index 4 is the identifier the store does not keep; row 1 is Zorin, who has no first name.
    EXPECT_FALSE(rows[0][4].present);
    EXPECT_FALSE(rows[1][1].present);

    // The fields are identifier, present, text and number; present set to false removes the
    // property, as the mobile read below shows.
    const std::array<StoreValue, 2> change = {StoreValue{prop::kRingtone, true, "/snd/a.wav", 0},
                                              StoreValue{prop::kMobile, false, "", 0}};
    EXPECT_EQ(store.set_props(a, change), 1);
    std::vector<StoreValue> got;
    const std::array<uint32_t, 2> two = {prop::kRingtone, prop::kMobile};
    ASSERT_EQ(store.get_props(a, two, got), 1);
    EXPECT_EQ(got[0].text, "/snd/a.wav");
    EXPECT_FALSE(got[1].present);

    const std::array<uint8_t, 3> picture = {1, 2, 3};
    EXPECT_EQ(store.write_picture(a, picture), 1);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(store.read_picture(a, bytes), 1);
    EXPECT_EQ(bytes.size(), 3u);
    // Writing an empty picture clears it, so the next read reports none by returning 0.
    EXPECT_EQ(store.write_picture(a, {}), 1);
    EXPECT_EQ(store.read_picture(a, bytes), 0);

    EXPECT_EQ(store.delete_item(a), 1);
    // A second delete of the same identifier fails, and later reads and writes of it fail too.
    EXPECT_EQ(store.delete_item(a), 0);
    EXPECT_EQ(store.get_props(a, two, got), 0);
    EXPECT_EQ(store.set_props(a, change), 0);
    // Identifiers are never reused.
    EXPECT_GT(add({{prop::kFirstName, "New"}}), b);
}

TEST_F(DeviceStore, ForeignValuesReadAsMissing) {
    const uint32_t a = add({{prop::kFirstName, "x"}});
    // Columns are named after property identifiers; the first two are the first- and last-name
    // text columns, as the migration test below confirms.
    raw_sql(
        "UPDATE contacts SET p_0082001f = x'C328', p_0084001f = x'414243', p_00f80013 = -5, "
        "p_00f00040 = 'yesterday', p_0086001f = 'ok' WHERE oid = " +
        std::to_string(a));
    const std::array<uint32_t, 5> ids = {prop::kFirstName, prop::kLastName, prop::kDefaultNumber,
                                         prop::kBirthday, prop::kNickname};
    std::vector<StoreValue> v;
    ASSERT_EQ(store.get_props(a, ids, v), 1);
    EXPECT_FALSE(v[0].present);  // malformed UTF-8
    EXPECT_FALSE(v[1].present);  // a blob where a text belongs
    EXPECT_FALSE(v[2].present);  // out of range
    EXPECT_FALSE(v[3].present);  // a text where a file time belongs
    EXPECT_TRUE(v[4].present);
}

TEST_F(DeviceStore, TextsCrossTheEdgeAsTheyAre) {
    // Every character of a name reaches the program, and what it writes comes back unchanged.
    const uint32_t a = add({{prop::kFirstName, "Öztürk Παπαδόπουλος Ёлка"}});
    const std::array<uint32_t, 1> ids = {prop::kFirstName};
    std::vector<StoreValue> v;
    ASSERT_EQ(store.get_props(a, ids, v), 1);
    EXPECT_EQ(v[0].text, "Öztürk Παπαδόπουλος Ёлка");
    const std::array<StoreValue, 1> set = {StoreValue{prop::kFirstName, true, "Łukasz 李", 0}};
    ASSERT_EQ(store.set_props(a, set), 1);
    ContactItem item;
    ASSERT_EQ(store.load_item(a, item), 1);
    EXPECT_EQ(item.texts[prop::kFirstName], "Łukasz 李");
}

TEST_F(DeviceStore, LockedDatabaseFailsTheWriteWithALogLine) {
    const uint32_t a = add({{prop::kFirstName, "Anna"}});
    const std::array<StoreValue, 1> set = {StoreValue{prop::kFirstName, true, "Bob", 0}};
    {
        // OtherWriter holds an immediate transaction, so this write waits the fixture's 200 ms and
        // then fails with a log line. Once the block ends, the rollback frees the lock and the
        // same write succeeds.
        testing::OtherWriter other(dir + "/device.db");
        ASSERT_TRUE(other.locked());
        EXPECT_EQ(store.set_props(a, set), 0);
        EXPECT_NE(log_text().find("(0) Device database: save contact:"), std::string::npos);
    }
    EXPECT_EQ(store.set_props(a, set), 1);
}

// Readers take no write lock: while another process writes, a new connection opens and reads.
// Its own write fails after the wait, with the cause there to show the user.
TEST_F(DeviceStore, ReadersProceedWhileAnotherProcessWrites) {
    const uint32_t a = add({{prop::kFirstName, "Anna"}});
    testing::OtherWriter other(dir + "/device.db");
    ASSERT_TRUE(other.locked());
    DeviceDatabase second(dir + "/device.db", log);
    second.set_busy_wait(kTestBusyWaitMs);
    SqliteContactStore reader(second);
    // Opening and reading need no write lock, so both succeed while the other transaction is held;
    // the log is printed if opening fails.
    ASSERT_EQ(reader.open(), 1) << log_text();
    const std::array<uint32_t, 1> ids = {prop::kFirstName};
    std::vector<StoreValue> values;
    ASSERT_EQ(reader.get_props(a, ids, values), 1);
    EXPECT_EQ(values[0].text, "Anna");
    int rows = 0;
    EXPECT_EQ(reader.read_all(ids, [&](int, int, std::span<const StoreValue>) { ++rows; }), 1);
    EXPECT_EQ(rows, 1);
    const std::array<StoreValue, 1> set = {StoreValue{prop::kFirstName, true, "Bob", 0}};
    EXPECT_EQ(reader.set_props(a, set), 0);
    // last_error carries SQLite's own message for the failed write.
    EXPECT_EQ(second.last_error(), "database is locked");
}

// The phone's own writes are kept while another process holds the database past the wait: they
// read back at once as they will be, and land in order once it is free.
TEST_F(DeviceStore, WritesKeptWhileBusyReadAsDoneAndLandInOrder) {
    const uint32_t a = add({{prop::kFirstName, "Anna"}, {prop::kLastName, "Berg"}});
    const uint32_t b = add({{prop::kFirstName, "Boris"}});
    // With this switched on, a write that meets the lock is queued on this connection instead of
    // failing.
    db.keep_busy_writes(true);
    CallLogTable calls(db);
    SqliteRegistry registry(db);
    const std::array<uint32_t, 2> ids = {prop::kFirstName, prop::kRingtone};
    std::vector<StoreValue> values;
    const std::vector<uint8_t> photo = {1, 2, 3};
    {
        testing::OtherWriter other(dir + "/device.db");
        ASSERT_TRUE(other.locked());
        const std::array<StoreValue, 1> ringtone = {StoreValue{prop::kRingtone, true, "a.wav", 0}};
        const std::array<StoreValue, 1> rename = {StoreValue{prop::kFirstName, true, "Ann", 0}};
        // Every call below reports success although nothing reaches the file yet. The exception is
        // save_item, which has no identifier to return until the row is written.
        EXPECT_EQ(store.set_props(a, ringtone), 1);
        EXPECT_EQ(store.set_props(a, rename), 1);
        EXPECT_EQ(store.write_picture(a, photo), 1);
        EXPECT_EQ(store.delete_item(b), 1);
        ContactItem fresh;
        fresh.texts[prop::kFirstName] = "Cleo";
        EXPECT_EQ(store.save_item(fresh), 0);  // kept, but no identifier before it is written
        EXPECT_EQ(calls.add({100, 200, 1, "555 0101"}), 1);
        EXPECT_EQ(registry.write_dword(RegistryRoot::CurrentUser, "System\\State", "Count", 3), 1);
        // Seven calls above, seven kept writes: two property changes, one photo, one delete, one
        // new contact, one call and one registry value.
        EXPECT_EQ(db.kept_count(), 7u);
        // Each description names the contact by its file-as name, which for Anna Berg is composed
        // last-first. A second take returns nothing, because each kept write is reported only
        // once.
        EXPECT_EQ(db.take_newly_kept(),
                  (std::vector<std::string>{"changes to \u201cBerg, Anna\u201d",
                                            "changes to \u201cBerg, Anna\u201d",
                                            "the photo of \u201cBerg, Anna\u201d",
                                            "deleting \u201cBoris\u201d",
                                            "the new contact \u201cCleo\u201d",
                                            "the call with 555 0101",
                                            "the phone setting System\\State\\Count"}));
        EXPECT_TRUE(db.take_newly_kept().empty());

        // Read as they will be while kept.
        ASSERT_EQ(store.get_props(a, ids, values), 1);
        EXPECT_EQ(values[0].text, "Ann");
        EXPECT_EQ(values[1].text, "a.wav");
        std::vector<uint8_t> read;
        EXPECT_EQ(store.read_picture(a, read), 1);
        EXPECT_EQ(read, photo);
        EXPECT_EQ(store.get_props(b, ids, values), 0);
        std::vector<ContactItem> all;
        ASSERT_EQ(store.load_all(all, false), 1);
        // Boris is deleted and the kept new contact has no row yet, so only Anna is listed.
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].texts[prop::kFirstName], "Ann");
        std::vector<platform::CallLogEntry> log_entries;
        ASSERT_EQ(calls.read_newest_first(log_entries, 10), 1);
        ASSERT_EQ(log_entries.size(), 1u);
        EXPECT_EQ(log_entries[0].number, "555 0101");
        // Still busy: nothing lands, nothing is lost.
        EXPECT_EQ(db.retry_kept(false), 0);
        EXPECT_EQ(db.kept_count(), 7u);
    }
    // The OtherWriter has rolled back by now, so the queue lands and retry reports success.
    EXPECT_EQ(db.retry_kept(false), 1);
    EXPECT_NE(log_text().find("(0) Device database: save contact: kept until the database is free"),
              std::string::npos);

    // Another connection finds everything written.
    DeviceDatabase other_db(dir + "/device.db", log);
    SqliteContactStore other(other_db);
    ASSERT_EQ(other.get_props(a, ids, values), 1);
    EXPECT_EQ(values[0].text, "Ann");
    EXPECT_EQ(values[1].text, "a.wav");
    std::vector<ContactItem> all;
    ASSERT_EQ(other.load_all(all, true), 1);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].picture, photo);
    // Cleo, queued while locked, is now the second stored contact after Anna.
    EXPECT_EQ(all[1].texts[prop::kFirstName], "Cleo");
    std::vector<platform::CallLogEntry> entries;
    ASSERT_EQ(CallLogTable(other_db).read_newest_first(entries, 10), 1);
    EXPECT_EQ(entries.size(), 1u);
    uint32_t count = 0;
    EXPECT_EQ(SqliteRegistry(other_db)
                  .read_dword(RegistryRoot::CurrentUser, "System\\State", "Count", count),
              1);
    EXPECT_EQ(count, 3u);
}

TEST_F(DeviceStore, UnusableFileFailsOpening) {
    {
        std::ofstream junk(dir + "/junk.db");
        // The text is long enough to fill a header, so the file is rejected as not a database
        // rather than as too short.
        junk << "this is not a database, just some text that is long enough to be a header..";
    }
    DeviceDatabase broken(dir + "/junk.db", log);
    SqliteContactStore s(broken);
    EXPECT_EQ(s.open(), 0);
    // A folder that does not exist also fails opening. Both failures log a line starting with the
    // same prefix.
    DeviceDatabase missing(dir + "/no/such/folder/device.db", log);
    EXPECT_EQ(missing.open(), 0);
    EXPECT_NE(log_text().find("Device database: cannot"), std::string::npos);
}

TEST_F(DeviceStore, RegistryValues) {
    SqliteRegistry reg{db};
    uint32_t n = 0;
    std::string s;
    EXPECT_EQ(reg.read_dword(RegistryRoot::CurrentUser, "ControlPanel\\Phone", "CallIDMatch", n),
              0);
    EXPECT_EQ(reg.key_exists(RegistryRoot::CurrentUser, "ControlPanel\\Phone"), 0);
    ASSERT_EQ(reg.write_dword(RegistryRoot::CurrentUser, "ControlPanel\\Phone", "CallIDMatch", 9),
              1);
    // Key paths and value names match regardless of case, but the two roots are kept apart.
    EXPECT_EQ(reg.key_exists(RegistryRoot::CurrentUser, "controlpanel\\PHONE"), 1);
    EXPECT_EQ(reg.key_exists(RegistryRoot::LocalMachine, "ControlPanel\\Phone"), 0);
    EXPECT_EQ(reg.read_dword(RegistryRoot::CurrentUser, "CONTROLPANEL\\Phone", "callidmatch", n),
              1);
    EXPECT_EQ(n, 9u);
    // A value of the other kind is not read.
    EXPECT_EQ(reg.read_string(RegistryRoot::CurrentUser, "ControlPanel\\Phone", "CallIDMatch", s),
              0);
    // The string is stored as given, quotes included.
    ASSERT_EQ(reg.write_string(RegistryRoot::LocalMachine, "A\\B", "1", "\"x\""), 1);
    EXPECT_EQ(reg.read_string(RegistryRoot::LocalMachine, "A\\B", "1", s), 1);
    EXPECT_EQ(s, "\"x\"");
    EXPECT_EQ(reg.delete_value(RegistryRoot::CurrentUser, "ControlPanel\\Phone", "CallIDMatch"), 1);
    // Deleting a value that is already gone returns 0.
    EXPECT_EQ(reg.delete_value(RegistryRoot::CurrentUser, "ControlPanel\\Phone", "CallIDMatch"), 0);
}

// Databases made before the phone's set-up registered its contacts program lack the key the
// settings sheet only ever opens: the next open adds it. A phone that has it keeps its value.
TEST_F(DeviceStore, OlderDatabaseGainsTheContactsManagerKey) {
    const char* key = "Shell\\Applications\\Contacts";
    ASSERT_EQ(db.open(), 1);
    // Emptying both registry tables turns this into a database made before the key existed.
    raw_sql("DELETE FROM registry_values; DELETE FROM registry_keys;");
    std::string value;
    // First pass: opening adds the key with the default value. The pass then writes another value,
    // and the second pass expects reopening to keep it rather than reset it.
    for (const char* registered : {":contacts", "\"/opt/other\""}) {
        DeviceDatabase reopened(dir + "/device.db", log);
        SqliteRegistry reg{reopened};
        ASSERT_EQ(reopened.open(), 1) << log_text();
        EXPECT_EQ(reg.key_exists(RegistryRoot::LocalMachine, key), 1);
        EXPECT_EQ(reg.read_string(RegistryRoot::LocalMachine, key, "Program", value), 1);
        EXPECT_EQ(value, registered);
        ASSERT_EQ(reg.write_string(RegistryRoot::LocalMachine, key, "Program", "\"/opt/other\""),
                  1);
    }
}

// A database made before postal addresses were kept: the columns of the first schema, its
// version, one contact. Opening it adds the address columns; addresses written then reach the
// new reader, while the older program's query of its own columns reads what it read before and
// its insert still works.
TEST_F(DeviceStore, OlderDatabaseGainsAddressColumnsAndTheOldReaderSeesNoChange) {
    // Rebuilds the first schema from every stored property except the added ones. The picture is a
    // BLOB, identifiers whose low 16 bits are 0x1F are TEXT, and all others are INTEGER.
    const std::span<const uint32_t> added = added_properties();
    std::string old_columns,
        create = "CREATE TABLE contacts (oid INTEGER PRIMARY KEY AUTOINCREMENT";
    for (uint32_t id : stored_properties()) {
        if (std::find(added.begin(), added.end(), id) != added.end()) continue;
        old_columns += ", " + column_name(id);
        create += ", " + column_name(id) +
                  (id == prop::kPicture    ? " BLOB"
                   : (id & 0xFFFF) == 0x1F ? " TEXT"
                                           : " INTEGER");
    }
    // The user_version of 1 marks the first schema. The single inserted contact fills only old
    // columns, and the test reads it back as object 1.
    raw_sql(create + ");PRAGMA user_version=1;INSERT INTO contacts (p_0082001f, p_0084001f, " +
            "p_0096001f, p_00f00040, p_00ff0064) VALUES ('Åsa', 'Lindqvist', '+46 31 555 01', " +
            "126000000000000000, x'89504e47')");
    const std::string old_reader = "SELECT oid" + old_columns + " FROM contacts ORDER BY oid";
    // Renders each column into a string, so whole rows can be compared before and after migration.
    auto read_old_way = [&] {
        std::vector<std::string> rows;
        sqlite3* raw = nullptr;
        sqlite3_open((dir + "/device.db").c_str(), &raw);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(raw, old_reader.c_str(), -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, c));
                row += std::to_string(sqlite3_column_type(st, c)) + ":" +
                       std::string(bytes ? bytes : "", sqlite3_column_bytes(st, c)) + "|";
            }
            rows.push_back(row);
        }
        sqlite3_finalize(st);
        sqlite3_close(raw);
        return rows;
    };
    const std::vector<std::string> before = read_old_way();
    ASSERT_EQ(before.size(), 1u);

    // This open performs the migration that adds the address columns.
    ASSERT_EQ(db.open(), 1) << log_text();
    const StoreValue street{prop::kHomeStreet, true, "Storgatan 12\nLägenhet 1102", 0};
    const StoreValue city{prop::kWorkLocality, true, "Mölndal", 0};
    ASSERT_EQ(store.set_props(1, std::array{street, city}), 1);
    // Writing address columns leaves the old query's view of the same row unchanged.
    EXPECT_EQ(read_old_way(), before);

    std::vector<StoreValue> values;
    const std::array ids{prop::kFirstName, prop::kHomeStreet, prop::kWorkLocality,
                         prop::kOtherCountry};
    ASSERT_EQ(store.get_props(1, ids, values), 1);
    EXPECT_EQ(values[0].text, "Åsa");
    EXPECT_EQ(values[1].text, "Storgatan 12\nLägenhet 1102");
    EXPECT_EQ(values[2].text, "Mölndal");
    // An address column never written reads as missing.
    EXPECT_FALSE(values[3].present);

    // The older program writes its own columns only; the version it checks is unchanged.
    raw_sql("INSERT INTO contacts (p_0082001f) VALUES ('Old writer')");
    EXPECT_EQ(read_old_way().size(), 2u);
    EXPECT_EQ(read_old_way()[0], before[0]);
    // Reopening an already migrated database must succeed. The old writer's row, number 2, reads
    // its first name and no address.
    DeviceDatabase reopened(dir + "/device.db", log);
    ASSERT_EQ(reopened.open(), 1);
    SqliteContactStore again{reopened};
    ASSERT_EQ(again.get_props(2, ids, values), 1);
    EXPECT_EQ(values[0].text, "Old writer");
    EXPECT_FALSE(values[1].present);
}

}  // namespace
}  // namespace kelvaro::device

namespace kelvaro::device {
namespace {

// An empty value removes the property. The rejected inputs are an unknown name, a missing '=', an
// unaccepted default, an impossible date (1990 is not a leap year, month 13), a photo file that
// does not exist and a truncated UTF-8 sequence.
TEST(ContactFieldNames, AssignAndReadBack) {
    ContactItem item;
    std::string error;
    for (const char* a : {"first=Пётр", "home=123-45-67", "default=home", "birthday=1992-02-29",
                          "categories=Work,Favourites", "notes=two\nlines"})
        EXPECT_TRUE(apply_field(item, a, error)) << a << ": " << error;
    EXPECT_EQ(field_value(item, *find_contact_field("first")), "Пётр");
    EXPECT_EQ(field_value(item, *find_contact_field("default")), "home");
    EXPECT_EQ(field_value(item, *find_contact_field("birthday")), "1992-02-29");
    EXPECT_TRUE(apply_field(item, "first=", error));
    EXPECT_EQ(item.texts.count(platform::prop::kFirstName), 0u);

    for (const char* bad : {"nosuch=1", "first", "default=web", "birthday=1990-02-29",
                            "anniversary=2020-13-01", "photo=/no/such/file.png", "last=\xC3"})
        EXPECT_FALSE(apply_field(item, bad, error)) << bad;
}

}  // namespace
}  // namespace kelvaro::device
