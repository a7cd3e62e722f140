#include "hosts/device/sqlite_contact_store.h"

#include <string>

#include "config/log.h"
#include "hosts/device/contact_columns.h"
#include "hosts/device/device_database.h"
#include "hosts/device/statement.h"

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
StoreValue read_value(sqlite3_stmt* st, int column, uint32_t id, const TextCodec& codec) {
    StoreValue v;
    v.id = id;
    if (column < 0) return v;
    const int type = sqlite3_column_type(st, column);
    switch (platform::property_type(id)) {
        case platform::kTypeText: {
            if (type != SQLITE_TEXT) return v;
            std::string_view utf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                                  sqlite3_column_bytes(st, column));
            if (!valid_utf8(utf8)) return v;
            v.text = codec.device(utf8);
            v.present = true;
            return v;
        }
        case platform::kTypeNumber:
        case platform::kTypeObjectId: {
            if (type != SQLITE_INTEGER) return v;
            sqlite3_int64 n = sqlite3_column_int64(st, column);
            if (n < 0 || n > 0xFFFFFFFFll) return v;
            v.number = static_cast<uint64_t>(n);
            v.present = true;
            return v;
        }
        case platform::kTypeFileTime: {
            if (type != SQLITE_INTEGER) return v;
            sqlite3_int64 n = sqlite3_column_int64(st, column);
            if (n < 0) return v;
            v.number = static_cast<uint64_t>(n);
            v.present = true;
            return v;
        }
        default:
            return v;
    }
}

int read_row(sqlite3_stmt* st, const Selection& sel, std::span<const uint32_t> ids,
             const TextCodec& codec, std::vector<StoreValue>& values) {
    values.resize(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        values[i] = read_value(st, sel.column[i], ids[i], codec);
    return 1;
}

}  // namespace

int SqliteContactStore::open() {
    return db_.open();
}

int SqliteContactStore::read_all(std::span<const uint32_t> ids, const RowReader& row) {
    if (!db_.open()) return 0;
    const int ok = db_.transaction(Access::Read, "read contacts", [&](sqlite3* db) {
        Statement count_st(db, "SELECT count(*) FROM contacts");
        if (count_st.step() != SQLITE_ROW) return -1;
        const int count = sqlite3_column_int(count_st.get(), 0);
        const Selection sel = select_for(ids);
        Statement st(db, sel.sql + " ORDER BY oid");
        std::vector<StoreValue> values;
        int position = 0;
        int rc;
        while (position < count && (rc = st.step()) == SQLITE_ROW) {
            read_row(st.get(), sel, ids, codec_, values);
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
        const Selection sel = select_for(ids);
        Statement st(db, sel.sql + " WHERE oid = ?1");
        st.bind(1, static_cast<int64_t>(object_id));
        int rc = st.step();
        if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? 0 : -1;
        return read_row(st.get(), sel, ids, codec_, values);
    });
}

int SqliteContactStore::set_props(uint32_t object_id, std::span<const StoreValue> values) {
    if (values.empty() || !db_.open()) return 0;
    std::string sql = "UPDATE contacts SET ";
    for (size_t i = 0; i < values.size(); ++i) {
        const uint32_t id = values[i].id;
        if (!is_stored_property(id) || platform::property_type(id) == platform::kTypeStream)
            return 0;
        sql += (i ? ", " : "") + column_name(id) + " = ?" + std::to_string(i + 2);
    }
    sql += " WHERE oid = ?1";
    return db_.transaction(Access::Write, "save contact", [&](sqlite3* db) {
        Statement st(db, sql);
        st.bind(1, static_cast<int64_t>(object_id));
        for (size_t i = 0; i < values.size(); ++i) {
            const int index = static_cast<int>(i + 2);
            const StoreValue& v = values[i];
            if (!v.present)
                st.bind_null(index);
            else if (platform::property_type(v.id) == platform::kTypeText)
                st.bind(index, codec_.utf8(v.text));
            else
                st.bind(index, static_cast<int64_t>(v.number));
        }
        if (st.step() != SQLITE_DONE) return -1;
        return sqlite3_changes(db) == 1 ? 1 : 0;
    });
}

int SqliteContactStore::delete_item(uint32_t object_id) {
    if (!db_.open()) return 0;
    return db_.transaction(Access::Write, "delete contact", [&](sqlite3* db) {
        Statement st(db, "DELETE FROM contacts WHERE oid = ?1");
        st.bind(1, static_cast<int64_t>(object_id));
        if (st.step() != SQLITE_DONE) return -1;
        return sqlite3_changes(db) == 1 ? 1 : 0;
    });
}

int SqliteContactStore::read_picture(uint32_t object_id, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (!db_.open()) return 0;
    return db_.transaction(Access::Read, "read picture", [&](sqlite3* db) {
        Statement st(db, "SELECT " + column_name(prop::kPicture) + " FROM contacts WHERE oid = ?1");
        st.bind(1, static_cast<int64_t>(object_id));
        int rc = st.step();
        if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? 0 : -1;
        if (sqlite3_column_type(st.get(), 0) != SQLITE_BLOB) return 0;
        const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(st.get(), 0));
        bytes.assign(data, data + sqlite3_column_bytes(st.get(), 0));
        return bytes.empty() ? 0 : 1;
    });
}

int SqliteContactStore::write_picture(uint32_t object_id, std::span<const uint8_t> bytes) {
    if (!db_.open()) return 0;
    return db_.transaction(Access::Write, "write picture", [&](sqlite3* db) {
        Statement st(db,
                     "UPDATE contacts SET " + column_name(prop::kPicture) + " = ?2 WHERE oid = ?1");
        st.bind(1, static_cast<int64_t>(object_id));
        if (bytes.empty())
            st.bind_null(2);
        else
            st.bind(2, bytes);
        if (st.step() != SQLITE_DONE) return -1;
        return sqlite3_changes(db) == 1 ? 1 : 0;
    });
}

int SqliteContactStore::load_item(uint32_t object_id, ContactItem& item) {
    item = ContactItem{};
    if (!db_.open()) return 0;
    std::vector<ContactItem> found;
    int ok = db_.transaction(Access::Read, "read contact", [&](sqlite3* db) {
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
        int column = 1;
        for (uint32_t id : stored_properties()) {
            const int c = column++;
            if (platform::property_type(id) == platform::kTypeStream) {
                if (sqlite3_column_type(st.get(), c) == SQLITE_BLOB) {
                    const auto* data =
                        static_cast<const uint8_t*>(sqlite3_column_blob(st.get(), c));
                    item.picture.assign(data, data + sqlite3_column_bytes(st.get(), c));
                }
                continue;
            }
            // The UTF-8 texts stay UTF-8 here: no conversion to the device code page.
            StoreValue v = read_value(st.get(), c, id, TextCodec{});
            if (!v.present) continue;
            if (platform::property_type(id) == platform::kTypeText)
                item.texts[id] = std::move(v.text);
            else
                item.numbers[id] = v.number;
        }
        return 1;
    });
    return ok;
}

int SqliteContactStore::save_item(ContactItem& item) {
    if (!db_.open()) return 0;
    for (const auto& [id, text] : item.texts) {
        if (!valid_utf8(text)) {
            db_.report("save contact: a text is not UTF-8");
            return 0;
        }
    }
    if (auto f = item.texts.find(prop::kFileAs); f == item.texts.end() || f->second.empty()) {
        std::string file_as = compose_file_as(item, file_as_order_);
        if (file_as.empty())
            item.texts.erase(prop::kFileAs);
        else
            item.texts[prop::kFileAs] = std::move(file_as);
    }
    const auto stored = stored_properties();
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
    uint32_t new_id = 0;
    int ok = db_.transaction(Access::Write, "save contact", [&](sqlite3* db) {
        Statement st(db_, db, item.object_id == 0 ? insert_sql : update_sql);
        if (item.object_id != 0) st.bind(1, static_cast<int64_t>(item.object_id));
        for (size_t i = 0; i < stored.size(); ++i) {
            const int index = static_cast<int>(i + 2);
            const uint32_t id = stored[i];
            if (platform::property_type(id) == platform::kTypeStream) {
                if (item.picture.empty())
                    st.bind_null(index);
                else
                    st.bind(index, std::span<const uint8_t>(item.picture));
            } else if (auto t = item.texts.find(id); t != item.texts.end()) {
                st.bind(index, std::string_view(t->second));
            } else if (auto n = item.numbers.find(id); n != item.numbers.end()) {
                st.bind(index, static_cast<int64_t>(n->second));
            } else {
                st.bind_null(index);
            }
        }
        if (st.step() != SQLITE_DONE) return -1;
        if (sqlite3_changes(db) != 1) return 0;
        const sqlite3_int64 rowid = item.object_id ? item.object_id : sqlite3_last_insert_rowid(db);
        if (rowid <= 0 || rowid > 0xFFFFFFFFll) return -1;
        new_id = static_cast<uint32_t>(rowid);
        return 1;
    });
    if (ok) item.object_id = new_id;
    return ok;
}

int SqliteContactStore::save_items(std::vector<ContactItem>& items) {
    if (!db_.open()) return 0;
    std::vector<uint32_t> before;
    for (const ContactItem& item : items) before.push_back(item.object_id);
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

int SqliteContactStore::load_all(std::vector<ContactItem>& items, bool with_pictures) {
    items.clear();
    std::vector<uint32_t> ids;
    if (!db_.open()) return 0;
    int ok = db_.transaction(Access::Read, "list contacts", [&](sqlite3* db) {
        Statement st(db, "SELECT oid FROM contacts ORDER BY oid");
        int rc;
        while ((rc = st.step()) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(st.get(), 0));
        if (rc != SQLITE_DONE) return -1;
        for (uint32_t id : ids) {
            ContactItem item;
            if (!load_item(id, item)) return -1;
            if (!with_pictures) item.picture.clear();
            items.push_back(std::move(item));
        }
        return 1;
    });
    return ok;
}

int SqliteContactStore::edit(uint32_t object_id) {
    ContactItem item;
    if (!dialogs_ || !load_item(object_id, item)) return 0;
    // The editor runs outside any transaction: the photo thread keeps reading meanwhile.
    if (!dialogs_->edit(item)) return 0;
    item.object_id = object_id;
    return save_item(item);
}

int SqliteContactStore::create_and_edit(std::span<const StoreValue> values, uint32_t& object_id) {
    object_id = 0;
    if (!dialogs_ || !db_.open()) return 0;
    ContactItem item;
    for (const StoreValue& v : values) {
        if (!v.present || !is_stored_property(v.id)) continue;
        if (platform::property_type(v.id) == platform::kTypeText)
            item.texts[v.id] = codec_.utf8(v.text);
        else if (platform::property_type(v.id) != platform::kTypeStream)
            item.numbers[v.id] = v.number;
    }
    if (!dialogs_->edit(item)) return 0;
    item.object_id = 0;
    if (!save_item(item)) return 0;
    object_id = item.object_id;
    return 1;
}

int SqliteContactStore::choose(const std::string& title, uint32_t& object_id) {
    object_id = 0;
    std::vector<ContactItem> items;
    if (!dialogs_ || !load_all(items, false)) return 0;
    object_id = dialogs_->choose(codec_.utf8(title), items);
    return object_id != 0 ? 1 : 0;
}

int SqliteContactStore::show_card(uint32_t object_id) {
    ContactItem item;
    if (!dialogs_ || !load_item(object_id, item)) return 0;
    dialogs_->show_card(item);
    return 1;
}

}  // namespace kelvaro::device
