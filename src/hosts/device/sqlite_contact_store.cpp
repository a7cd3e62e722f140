/*
 * Keeps the phone's contacts in the contacts table of the device database, one row per contact
 * keyed by oid, one column per stored property and the picture as a blob. Every value read is
 * checked against its property's type, and a value of the wrong kind reads as missing. Writes go
 * through db_.write with the work itself, a description for the user and a step that, for a write
 * kept while the database is busy, updates kept_items_, the contact as the program now sees it (an
 * empty optional meaning deleted). Until db_.kept_count() drops to zero, reads answer from that
 * map before the rows. Dialog edits load an item, run the editor outside any transaction and save
 * it back.
 */
#include "hosts/device/sqlite_contact_store.h"

#include <memory>
#include <optional>
#include <string>

#include "config/log.h"
#include "config/utf8.h"
#include "hosts/device/contact_columns.h"
#include "hosts/device/device_database.h"
#include "hosts/device/statement.h"
#include "platform/window.h"

namespace kelvaro::device {

using platform::StoreValue;
namespace prop = platform::prop;

namespace {

using Access = DeviceDatabase::Access;

// "SELECT oid, <columns of ids> FROM contacts": the object identifier is column 0; ids the
// database does not keep (or that are streams) have no column and read as missing.
struct Selection {
    std::string sql;
    std::vector<int> column;  // per id: result column, or -1
};

Selection select_for(std::span<const uint32_t> ids) {
    // Column 0 is always oid, so data columns count from 1: ids {a stored text id, kObjectId, a
    // stream id} give "SELECT oid, <its column> FROM contacts" and columns {1, 0, -1}.
    Selection s{"SELECT oid", {}};
    int next = 1;
    for (uint32_t id : ids) {
        if (id == prop::kObjectId) {
            s.column.push_back(0);
        } else if (is_stored_property(id) && platform::property_type(id) != platform::kTypeStream) {
            s.sql += ", " + column_name(id);
            s.column.push_back(next++);
        } else {
            s.column.push_back(-1);
        }
    }
    s.sql += " FROM contacts";
    return s;
}

// Foreign data is never trusted: a value of the wrong storage type or out of range is missing.
// Reads a column into v, reusing its text's buffer: a contact's row is read into the same
// values again and again.
void read_value(sqlite3_stmt* st, int column, uint32_t id, StoreValue& v) {
    // Every field is reset first, so a value reused from an earlier row never carries its old text
    // or number into a missing one.
    v.id = id;
    v.present = false;
    v.text.clear();
    v.number = 0;
    if (column < 0) return;
    const int type = sqlite3_column_type(st, column);
    // The storage class expected comes from the property's type, not from the column, so a number
    // stored as text, or text in a number column, reads as missing.
    switch (platform::property_type(id)) {
        case platform::kTypeText: {
            if (type != SQLITE_TEXT) return;
            std::string_view utf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                                  sqlite3_column_bytes(st, column));
            // Bytes that are not valid UTF-8 reject the whole value; nothing is repaired.
            if (!valid_utf8(utf8)) return;
            v.text.assign(utf8);
            v.present = true;
            return;
        }
        case platform::kTypeNumber:
        case platform::kTypeObjectId: {
            if (type != SQLITE_INTEGER) return;
            sqlite3_int64 n = sqlite3_column_int64(st, column);
            // Numbers and object ids must fit 32 bits unsigned, 0 to 4294967295; -1 or 4294967296
            // read as missing.
            if (n < 0 || n > 0xFFFFFFFFll) return;
            v.number = static_cast<uint64_t>(n);
            v.present = true;
            return;
        }
        case platform::kTypeFileTime: {
            if (type != SQLITE_INTEGER) return;
            sqlite3_int64 n = sqlite3_column_int64(st, column);
            // File times need only be non-negative and may go past 32 bits.
            if (n < 0) return;
            v.number = static_cast<uint64_t>(n);
            v.present = true;
            return;
        }
        // Streams and any other type read as missing here; pictures are read on their own.
        default:
            return;
    }
}

int read_row(sqlite3_stmt* st, const Selection& sel, std::span<const uint32_t> ids,
             std::vector<StoreValue>& values) {
    // resize keeps the existing values, so their text buffers are reused from row to row.
    values.resize(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) read_value(st, sel.column[i], ids[i], values[i]);
    return 1;
}

// The values of `ids` as a whole item holds them.
void item_values(const ContactItem& item, std::span<const uint32_t> ids,
                 std::vector<StoreValue>& values) {
    // Each value is rebuilt from scratch; an id the item holds neither as text nor as number stays
    // missing, which includes the picture.
    values.assign(ids.size(), StoreValue{});
    for (size_t i = 0; i < ids.size(); ++i) {
        StoreValue& v = values[i];
        v.id = ids[i];
        if (ids[i] == prop::kObjectId) {
            v.number = item.object_id;
            v.present = true;
        } else if (auto t = item.texts.find(ids[i]); t != item.texts.end()) {
            v.text = std::string(t->second);
            v.present = true;
        } else if (auto n = item.numbers.find(ids[i]); n != item.numbers.end()) {
            v.number = n->second;
            v.present = true;
        }
    }
}

// The name a contact is known by in what the user is told: its file-as name, else its first and
// last names, else its identifier.
std::string known_as(const ContactItem& item) {
    auto text = [&item](uint32_t id) {
        auto found = item.texts.find(id);
        return found == item.texts.end() ? std::string() : found->second;
    };
    // Traced: file-as empty, first "Ann", last "Lee" gives "Ann Lee"; only last "Lee" gives "Lee";
    // no names gives "contact 42"; a file-as of "Lee, Ann" is used alone, with no last name added.
    std::string name = text(prop::kFileAs);
    if (name.empty()) name = text(prop::kFirstName);
    if (const std::string last = text(prop::kLastName); !last.empty())
        if (text(prop::kFileAs).empty()) name += (name.empty() ? "" : " ") + last;
    if (name.empty()) name = "contact " + std::to_string(item.object_id);
    // The name is wrapped in typographic double quotes for the messages describe builds.
    return "\u201c" + name + "\u201d";
}

}  // namespace

// Builds the text shown for a write, such as "deleting “Ann Lee”": from the kept item when it
// exists and is not deleted, else from a fresh read of the row.
std::string SqliteContactStore::describe(const char* change, uint32_t object_id) {
    // A contact with writes kept is named as the program shows it, not as the row still has it:
    // every kept write of a renamed contact names it alike.
    if (const auto* kept = kept_item(object_id); kept && *kept) return change + known_as(**kept);
    ContactItem item;
    item.object_id = object_id;
    load_row(object_id, item);
    return change + known_as(item);
}

const std::optional<ContactItem>* SqliteContactStore::kept_item(uint32_t object_id) {
    // With no writes kept the map is out of date and is emptied, so reads go back to the rows; a
    // non-null result holding an empty optional means the contact's deletion is kept.
    if (db_.kept_count() == 0) {
        kept_items_.clear();
        return nullptr;
    }
    auto found = kept_items_.find(object_id);
    return found == kept_items_.end() ? nullptr : &found->second;
}

std::optional<ContactItem>& SqliteContactStore::kept_slot(uint32_t object_id) {
    // The first kept write for a contact seeds its slot from the row, so later changes apply on
    // top of the stored values; a contact without a row leaves the slot empty, which reads as
    // deleted, and set_props and write_picture then drop their changes to it.
    auto [slot, added] = kept_items_.try_emplace(object_id);
    if (added) {
        ContactItem item;
        if (load_row(object_id, item)) slot->second = std::move(item);
    }
    return slot->second;
}

int SqliteContactStore::open() {
    return db_.open();
}

int SqliteContactStore::read_all(std::span<const uint32_t> ids, const RowReader& row) {
    if (!db_.open()) return 0;
    const int ok = db_.transaction(Access::Read, "read contacts", [&](sqlite3* db) {
        // The row count is taken first and bounds the loop, and row() gets each position with that
        // total, such as 3 of 120; fewer rows than counted make the read fail.
        Statement count_st(db, "SELECT count(*) FROM contacts");
        if (count_st.step() != SQLITE_ROW) return -1;
        const int count = sqlite3_column_int(count_st.get(), 0);
        const Selection sel = select_for(ids);
        Statement st(db, sel.sql + " ORDER BY oid");
        std::vector<StoreValue> values;
        int position = 0;
        int rc;
        // Checked once, so that with no kept writes no lookup is made for each row.
        const bool any_kept = db_.kept_count() > 0;
        while (position < count && (rc = st.step()) == SQLITE_ROW) {
            const auto* kept =
                any_kept ? kept_item(static_cast<uint32_t>(sqlite3_column_int64(st.get(), 0)))
                         : nullptr;
            if (!kept)
                read_row(st.get(), sel, ids, values);
            else if (*kept)
                item_values(**kept, ids, values);
            else
                values.assign(ids.size(), StoreValue{});  // deleted: no identifier, skipped
            row(++position, count, values);
        }
        return position == count ? 1 : -1;
    });
    // The cache is full of every contact's rows, some megabytes with many contacts.
    db_.release_cache();
    return ok;
}

int SqliteContactStore::get_props(uint32_t object_id, std::span<const uint32_t> ids,
                                  std::vector<StoreValue>& values) {
    if (!db_.open()) return 0;
    return db_.transaction(Access::Read, "read contact", [&](sqlite3* db) {
        // A kept write answers before the row; a kept deletion gives 0, as a missing row does.
        if (const auto* kept = kept_item(object_id)) {
            if (!*kept) return 0;
            item_values(**kept, ids, values);
            return 1;
        }
        const Selection sel = select_for(ids);
        Statement st(db, sel.sql + " WHERE oid = ?1");
        st.bind(1, static_cast<int64_t>(object_id));
        int rc = st.step();
        // A missing row is 0; any other step result than a row is -1, an SQLite error.
        if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? 0 : -1;
        return read_row(st.get(), sel, ids, values);
    });
}

int SqliteContactStore::set_props(uint32_t object_id, std::span<const StoreValue> values) {
    // An empty list writes nothing and returns 0.
    if (values.empty() || !db_.open()) return 0;
    std::string sql = "UPDATE contacts SET ";
    // The values as the row keeps them: texts in UTF-8, absent ones none.
    std::vector<StoreValue> row(values.begin(), values.end());
    for (size_t i = 0; i < row.size(); ++i) {
        const uint32_t id = row[i].id;
        // Any id without its own column, or a stream, fails the whole call before anything is
        // written; the picture goes through write_picture.
        if (!is_stored_property(id) || platform::property_type(id) == platform::kTypeStream)
            return 0;
        // Parameter 1 is the oid, so the values bind from 2: two values give "UPDATE contacts SET
        // a = ?2, b = ?3 WHERE oid = ?1".
        sql += (i ? ", " : "") + column_name(id) + " = ?" + std::to_string(i + 2);
        if (row[i].present && platform::property_type(id) == platform::kTypeText)
            row[i].text = std::string(row[i].text);
    }
    sql += " WHERE oid = ?1";
    // The work captures sql, object_id and row by value, so it holds everything it needs even when
    // it runs after set_props has returned.
    auto work = [sql, object_id, row](sqlite3* db) {
        Statement st(db, sql);
        st.bind(1, static_cast<int64_t>(object_id));
        for (size_t i = 0; i < row.size(); ++i) {
            const int index = static_cast<int>(i + 2);
            const StoreValue& v = row[i];
            // An absent value sets its column to NULL, clearing the property.
            if (!v.present)
                st.bind_null(index);
            else if (platform::property_type(v.id) == platform::kTypeText)
                st.bind(index, std::string_view(v.text));
            else
                st.bind(index, static_cast<int64_t>(v.number));
        }
        if (st.step() != SQLITE_DONE) return -1;
        // A statement that changed no row means there is no such contact: 0, not an error.
        return sqlite3_changes(db) == 1 ? 1 : 0;
    };
    return db_.write(
        "save contact", work, [&] { return describe("changes to ", object_id); },
        [&] {
            // The same changes are applied to the kept item: each id is first dropped from both
            // maps and set again only when present, so an absent value removes it there as well.
            std::optional<ContactItem>& kept = kept_slot(object_id);
            if (!kept) return;
            for (const StoreValue& v : row) {
                const bool text = platform::property_type(v.id) == platform::kTypeText;
                kept->texts.erase(v.id);
                kept->numbers.erase(v.id);
                if (v.present && text)
                    kept->texts[v.id] = v.text;
                else if (v.present)
                    kept->numbers[v.id] = v.number;
            }
        });
}

int SqliteContactStore::delete_item(uint32_t object_id) {
    if (!db_.open()) return 0;
    auto work = [object_id](sqlite3* db) {
        Statement st(db, "DELETE FROM contacts WHERE oid = ?1");
        st.bind(1, static_cast<int64_t>(object_id));
        if (st.step() != SQLITE_DONE) return -1;
        return sqlite3_changes(db) == 1 ? 1 : 0;
    };
    return db_.write(
        "delete contact", work, [&] { return describe("deleting ", object_id); },
        [&] { kept_items_[object_id].reset(); });
}

int SqliteContactStore::read_picture(uint32_t object_id, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (!db_.open()) return 0;
    return db_.transaction(Access::Read, "read picture", [&](sqlite3* db) {
        // From a kept item: a deleted contact or one with an empty picture gives 0.
        if (const auto* kept = kept_item(object_id)) {
            if (*kept) bytes = (*kept)->picture;
            return bytes.empty() ? 0 : 1;
        }
        Statement st(db, "SELECT " + column_name(prop::kPicture) + " FROM contacts WHERE oid = ?1");
        st.bind(1, static_cast<int64_t>(object_id));
        int rc = st.step();
        if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? 0 : -1;
        // A NULL or non-blob picture gives 0, as an empty one does.
        if (sqlite3_column_type(st.get(), 0) != SQLITE_BLOB) return 0;
        const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(st.get(), 0));
        bytes.assign(data, data + sqlite3_column_bytes(st.get(), 0));
        return bytes.empty() ? 0 : 1;
    });
}

int SqliteContactStore::write_picture(uint32_t object_id, std::span<const uint8_t> bytes) {
    if (!db_.open()) return 0;
    // The work captures its own copy of the bytes, as the caller's span is only borrowed.
    std::vector<uint8_t> picture(bytes.begin(), bytes.end());
    auto work = [object_id, picture](sqlite3* db) {
        Statement st(db,
                     "UPDATE contacts SET " + column_name(prop::kPicture) + " = ?2 WHERE oid = ?1");
        st.bind(1, static_cast<int64_t>(object_id));
        // An empty picture sets the column to NULL, which read_picture reports as no picture.
        if (picture.empty())
            st.bind_null(2);
        else
            st.bind(2, std::span<const uint8_t>(picture));
        if (st.step() != SQLITE_DONE) return -1;
        return sqlite3_changes(db) == 1 ? 1 : 0;
    };
    return db_.write(
        "write picture", work,
        [&] {
            return describe(picture.empty() ? "removing the photo of " : "the photo of ",
                            object_id);
        },
        [&] {
            // The kept item takes the new picture unless the contact reads as gone.
            if (std::optional<ContactItem>& kept = kept_slot(object_id)) kept->picture = picture;
        });
}

int SqliteContactStore::load_item(uint32_t object_id, ContactItem& item) {
    // The item is reset first, so on 0 the caller holds an empty item.
    item = ContactItem{};
    if (!db_.open()) return 0;
    return db_.transaction(Access::Read, "read contact", [&](sqlite3* db) {
        if (const auto* kept = kept_item(object_id)) {
            if (!*kept) return 0;
            // A kept item is copied whole, picture included.
            item = **kept;
            return 1;
        }
        return read_item(db, object_id, item);
    });
}

// Reads the row itself, ignoring kept writes; describe and kept_slot use it for the stored state
// of a contact.
int SqliteContactStore::load_row(uint32_t object_id, ContactItem& item) {
    item = ContactItem{};
    if (!db_.open()) return 0;
    return db_.transaction(Access::Read, "read contact",
                           [&](sqlite3* db) { return read_item(db, object_id, item); });
}

int SqliteContactStore::read_item(sqlite3* db, uint32_t object_id, ContactItem& item) {
    // Built once per process, listing every stored property in stored_properties() order, pictures
    // included; read_columns depends on that order, starting at column 1.
    static const std::string sql = [] {
        std::string text = "SELECT oid";
        for (uint32_t id : stored_properties()) text += ", " + column_name(id);
        return text + " FROM contacts WHERE oid = ?1";
    }();
    Statement st(db_, db, sql);
    st.bind(1, static_cast<int64_t>(object_id));
    int rc = st.step();
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? 0 : -1;
    item.object_id = object_id;
    read_columns(st.get(), true, item);
    return 1;
}

void SqliteContactStore::read_columns(sqlite3_stmt* st, bool with_pictures, ContactItem& item) {
    // Column 0 is the oid, so properties start at 1; a stream skipped without pictures takes no
    // column, matching a SELECT built without it.
    int column = 1;
    for (uint32_t id : stored_properties()) {
        if (platform::property_type(id) == platform::kTypeStream) {
            if (!with_pictures) continue;
            const int c = column++;
            // A NULL picture leaves item.picture as the caller cleared it.
            if (sqlite3_column_type(st, c) == SQLITE_BLOB) {
                const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(st, c));
                item.picture.assign(data, data + sqlite3_column_bytes(st, c));
            }
            continue;
        }
        // The UTF-8 texts stay UTF-8 here: no conversion to the device code page.
        StoreValue v;
        read_value(st, column++, id, v);
        // Missing or rejected values are left out of both maps.
        if (!v.present) continue;
        if (platform::property_type(id) == platform::kTypeText)
            item.texts[id] = std::move(v.text);
        else
            item.numbers[id] = v.number;
    }
}

int SqliteContactStore::save_item(ContactItem& item) {
    if (!db_.open()) return 0;
    // Every text is checked before anything is written; one text that is not UTF-8 fails the whole
    // save with a report.
    for (const auto& [id, text] : item.texts) {
        if (!valid_utf8(text)) {
            db_.report("save contact: a text is not UTF-8");
            return 0;
        }
    }
    // An item without a file-as name, or with an empty one, gets one composed from its fields in
    // file_as_order_; when none can be composed the key is removed, not stored empty.
    if (auto f = item.texts.find(prop::kFileAs); f == item.texts.end() || f->second.empty()) {
        std::string file_as = compose_file_as(item, file_as_order_);
        if (file_as.empty())
            item.texts.erase(prop::kFileAs);
        else
            item.texts[prop::kFileAs] = std::move(file_as);
    }
    const auto stored = stored_properties();
    // The INSERT numbers its values from ?2 like the UPDATE, so one binding loop serves both; on
    // insert ?1 is left unbound.
    static const std::string insert_sql = [&] {
        std::string sql = "INSERT INTO contacts (";
        std::string values;
        for (size_t i = 0; i < stored.size(); ++i) {
            sql += (i ? ", " : "") + column_name(stored[i]);
            values += (i ? ", ?" : "?") + std::to_string(i + 2);
        }
        return sql + ") VALUES (" + values + ")";
    }();
    static const std::string update_sql = [&] {
        std::string sql = "UPDATE contacts SET ";
        for (size_t i = 0; i < stored.size(); ++i)
            sql += (i ? ", " : "") + column_name(stored[i]) + " = ?" + std::to_string(i + 2);
        return sql + " WHERE oid = ?1";
    }();
    // A write that runs now reads the item in place; one kept while the database is busy runs
    // later and owns a copy, made when it is kept.
    auto saved_id = std::make_shared<uint32_t>(0);
    auto copy = std::make_shared<std::optional<ContactItem>>();
    auto work = [this, saved_id, copy, now = &item, stored](sqlite3* db) {
        // copy is filled only by the step for a kept write, so a write run at once reads the
        // caller's item and a kept one reads its own copy.
        const ContactItem& kept = *copy ? **copy : *now;
        // object_id 0 inserts a new row; any other id updates that row.
        Statement st(db_, db, kept.object_id == 0 ? insert_sql : update_sql);
        if (kept.object_id != 0) st.bind(1, static_cast<int64_t>(kept.object_id));
        for (size_t i = 0; i < stored.size(); ++i) {
            const int index = static_cast<int>(i + 2);
            const uint32_t id = stored[i];
            if (platform::property_type(id) == platform::kTypeStream) {
                if (kept.picture.empty())
                    st.bind_null(index);
                else
                    st.bind(index, std::span<const uint8_t>(kept.picture));
            } else if (auto t = kept.texts.find(id); t != kept.texts.end()) {
                st.bind(index, std::string_view(t->second));
            } else if (auto n = kept.numbers.find(id); n != kept.numbers.end()) {
                st.bind(index, static_cast<int64_t>(n->second));
            } else {
                st.bind_null(index);
            }
        }
        if (st.step() != SQLITE_DONE) return -1;
        if (sqlite3_changes(db) != 1) return 0;
        // The new rowid must fit a 32-bit object id: 0, a negative id or one above 4294967295
        // fails the write.
        const sqlite3_int64 rowid = kept.object_id ? kept.object_id : sqlite3_last_insert_rowid(db);
        if (rowid <= 0 || rowid > 0xFFFFFFFFll) return -1;
        *saved_id = static_cast<uint32_t>(rowid);
        return 1;
    };
    const int ok = db_.write(
        "save contact", work,
        [&] { return (item.object_id ? "changes to " : "the new contact ") + known_as(item); },
        [&] {
            *copy = item;
            if (item.object_id) kept_items_[item.object_id] = item;
        });
    // A new contact kept while the database is busy has no identifier until it is written.
    if (!ok || *saved_id == 0) return item.object_id != 0 && ok;
    item.object_id = *saved_id;
    return 1;
}

int SqliteContactStore::save_items(std::vector<ContactItem>& items) {
    if (!db_.open()) return 0;
    std::vector<uint32_t> before;
    // The ids before the batch, restored when it fails.
    for (const ContactItem& item : items) before.push_back(item.object_id);
    // Each save_item runs its own db_.write inside this write transaction, and saving stops at the
    // first failure.
    int ok = db_.transaction(Access::Write, "save contacts", [&](sqlite3*) {
        for (ContactItem& item : items)
            if (!save_item(item)) return 0;
        return 1;
    });
    // Identifiers handed out inside a transaction that was rolled back do not exist.
    if (!ok)
        for (size_t i = 0; i < items.size(); ++i) items[i].object_id = before[i];
    return ok;
}

int SqliteContactStore::measure(int64_t& contacts, int64_t& picture_bytes) {
    contacts = picture_bytes = 0;
    if (!db_.open()) return 0;
    return db_.transaction(Access::Read, "measure contacts", [&](sqlite3* db) {
        // length() of a picture reads its size, not its bytes.
        Statement st(db, "SELECT count(*), total(length(" + column_name(prop::kPicture) +
                             ")) FROM contacts");
        if (st.step() != SQLITE_ROW) return -1;
        // total() gives 0.0 rather than NULL when there are no rows or no pictures, read here as
        // an integer.
        contacts = sqlite3_column_int64(st.get(), 0);
        picture_bytes = sqlite3_column_int64(st.get(), 1);
        return 1;
    });
}

int SqliteContactStore::load_all(std::vector<ContactItem>& items, bool with_pictures) {
    items.clear();
    // Moving each item out is safe because for_each_item reassigns or clears the item before the
    // next row.
    return for_each_item(with_pictures, [&](ContactItem& item) {
        items.push_back(std::move(item));
        return true;
    });
}

int SqliteContactStore::for_each_item(bool with_pictures,
                                      const std::function<bool(ContactItem&)>& visit) {
    // The rows in one pass; the picture column only when it is asked for.
    static const auto select_all = [](bool pictures) {
        std::string text = "SELECT oid";
        for (uint32_t id : stored_properties())
            if (pictures || platform::property_type(id) != platform::kTypeStream)
                text += ", " + column_name(id);
        return text + " FROM contacts ORDER BY oid";
    };
    static const std::string with = select_all(true), without = select_all(false);
    if (!db_.open()) return 0;
    return db_.transaction(Access::Read, "list contacts", [&](sqlite3* db) {
        Statement st(db_, db, with_pictures ? with : without);
        ContactItem item;
        int rc;
        while ((rc = st.step()) == SQLITE_ROW) {
            const auto id = static_cast<uint32_t>(sqlite3_column_int64(st.get(), 0));
            // A contact whose deletion is kept is gone already.
            if (const auto* kept = kept_item(id)) {
                if (!*kept) continue;
                item = **kept;
                // A kept item carries its picture, dropped when pictures were not asked for, so
                // both sources give items of the same form.
                if (!with_pictures) item.picture.clear();
            } else {
                // One item is reused for every row and only cleared, so its maps keep their
                // allocations.
                item.texts.clear();
                item.numbers.clear();
                item.picture.clear();
                item.object_id = id;
                read_columns(st.get(), with_pictures, item);
            }
            // A visitor returning false stops the walk early and still counts as success.
            if (!visit(item)) return 1;
        }
        return rc == SQLITE_DONE ? 1 : -1;
    });
}

int SqliteContactStore::edit(uint32_t object_id) {
    ContactItem item;
    // Without dialogs, or when the contact cannot be loaded or is deleted, nothing is edited.
    if (!dialogs_ || !load_item(object_id, item)) return 0;
    // The item as it was, which file_as_after_edit compares with the edited one.
    const ContactItem before = item;
    // The editor runs outside any transaction: the photo thread keeps reading meanwhile.
    if (!dialogs_->edit(item)) return 0;
    // The id is set again, so save_item updates this row whatever the editor left in it.
    item.object_id = object_id;
    // A renamed contact is not left filed under its old name.
    item.texts[prop::kFileAs] = file_as_after_edit(before, item, file_as_order_);
    return save_item(item);
}

int SqliteContactStore::create_and_edit(std::span<const StoreValue> values, uint32_t& object_id) {
    object_id = 0;
    if (!dialogs_ || !db_.open()) return 0;
    ContactItem item;
    for (const StoreValue& v : values) {
        // Only present values of stored properties seed the new contact; streams are left out, so
        // no picture is taken from them.
        if (!v.present || !is_stored_property(v.id)) continue;
        if (platform::property_type(v.id) == platform::kTypeText)
            item.texts[v.id] = v.text;
        else if (platform::property_type(v.id) != platform::kTypeStream)
            item.numbers[v.id] = v.number;
    }
    if (!dialogs_->edit(item)) return 0;
    // object_id 0 makes save_item insert a new row.
    item.object_id = 0;
    // When the insert is kept for later, save_item returns 0, so this returns 0 with object_id
    // still 0.
    if (!save_item(item)) return 0;
    object_id = item.object_id;
    return 1;
}

int SqliteContactStore::choose(const std::string& title, uint32_t& object_id) {
    object_id = 0;
    std::vector<ContactItem> items;
    if (!dialogs_ || !load_all(items, false)) return 0;
    // A result of 0 from the dialog means nothing was chosen.
    object_id = dialogs_->choose(title, items);
    return object_id != 0 ? 1 : 0;
}

void SqliteContactStore::notify_changes(platform::WindowSystem* window) {
    notified_ = window;
    // Changes are counted from here: the program reads the contacts after asking.
    seen_version_ = window && db_.open() ? db_.data_version() : -1;
}

int SqliteContactStore::look_for_changes() {
    // Changes are only looked for while the window is active; a change made meanwhile still
    // differs from seen_version_ and is posted at the next active check.
    if (!notified_ || !notified_->window_active() || !db_.open()) return 0;
    const int64_t version = db_.data_version();
    // Traced: seen 5, now 6 stores 6 and posts kMsgStoreChanged; seen -1, now 6 stores 6 only; an
    // unreadable (negative) version or an unchanged one posts nothing.
    if (version < 0 || version == seen_version_) return 0;
    const bool first = seen_version_ < 0;
    seen_version_ = version;
    if (first) return 0;
    notified_->post_message(platform::kMsgStoreChanged, 0, 0);
    return 1;
}

int SqliteContactStore::show_card(uint32_t object_id) {
    ContactItem item;
    if (!dialogs_ || !load_item(object_id, item)) return 0;
    dialogs_->show_card(item);
    return 1;
}

}  // namespace kelvaro::device
