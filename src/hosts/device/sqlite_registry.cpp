/*
 * Backs the registry interface with two tables: registry_keys holds each root and key, and
 * registry_values holds each named value with its kind. Reads look first in kept_, which records
 * writes the database kept while busy under root and ASCII-folded names, so a kept value or
 * deletion shadows the stored row. Writes go through DeviceDatabase::write, which gets a work
 * function owning its texts, a setting name for the user and a step that records the kept value.
 */
#include "hosts/device/sqlite_registry.h"

#include "config/utf8.h"
#include "hosts/device/device_database.h"
#include "hosts/device/statement.h"

namespace kelvaro::device {

using platform::RegistryRoot;

namespace {
// CurrentUser is stored as 1 and every other root as 2.
int64_t root_code(RegistryRoot root) {
    return root == RegistryRoot::CurrentUser ? 1 : 2;
}

// Binds ?1 root, ?2 key and ?3 value name.
void bind_value_name(Statement& st, RegistryRoot root, std::string_view key,
                     std::string_view name) {
    st.bind(1, root_code(root));
    st.bind(2, key);
    st.bind(3, name);
}

// Key and value names as the tables compare them (NOCASE: ASCII letters folded).
std::string folded(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}
}  // namespace

int SqliteRegistry::key_exists(RegistryRoot root, std::string_view key) {
    if (!db_.open()) return 0;
    return db_.transaction(DeviceDatabase::Access::Read, "registry key", [&](sqlite3* db) {
        // A value whose writing is kept makes its key.
        if (db_.kept_count() > 0)
            for (const auto& [where, value] : kept_)
                if (value && std::get<0>(where) == root && std::get<1>(where) == folded(key))
                    return 1;
        Statement st(db, "SELECT 1 FROM registry_keys WHERE root = ?1 AND key = ?2");
        st.bind(1, root_code(root));
        st.bind(2, key);
        int rc = st.step();
        return rc == SQLITE_ROW ? 1 : rc == SQLITE_DONE ? 0 : -1;
    });
}

int SqliteRegistry::read(RegistryRoot root, std::string_view key, std::string_view name, Kind kind,
                         Value& value) {
    if (!db_.open()) return 0;
    return db_.transaction(DeviceDatabase::Access::Read, "registry read", [&](sqlite3* db) {
        // When the database keeps no writes, the recorded ones are dropped and the rows answer
        // again.
        if (db_.kept_count() == 0) kept_.clear();
        if (auto kept = kept_.find({root, folded(key), folded(name)}); kept != kept_.end()) {
            // A kept entry decides without the table: a kept deletion, or a kept value of another
            // kind, reads as missing.
            if (!kept->second || kept->second->kind != kind) return 0;
            value = *kept->second;
            return 1;
        }
        Statement st(db,
                     "SELECT value FROM registry_values WHERE root = ?1 AND key = ?2 AND name = ?3 "
                     "AND kind = ?4");
        bind_value_name(st, root, key, name);
        st.bind(4, static_cast<int64_t>(kind));
        int rc = st.step();
        if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? 0 : -1;
        value.kind = kind;
        // Only integer and text cells are values; a NULL, real or blob cell reads as missing.
        switch (sqlite3_column_type(st.get(), 0)) {
            case SQLITE_INTEGER:
                value.integer = true;
                value.number = sqlite3_column_int64(st.get(), 0);
                return 1;
            case SQLITE_TEXT:
                value.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)),
                                  sqlite3_column_bytes(st.get(), 0));
                return 1;
            default:
                return 0;
        }
    });
}

int SqliteRegistry::read_dword(RegistryRoot root, std::string_view key, std::string_view name,
                               uint32_t& value) {
    Value v;
    // A number outside 0..0xFFFFFFFF, e.g. -1 or 4294967296, reads as missing, as does a text cell
    // of the dword kind.
    if (!read(root, key, name, kDword, v) || !v.integer || v.number < 0 ||
        v.number > 0xFFFFFFFFll)
        return 0;
    value = static_cast<uint32_t>(v.number);
    return 1;
}

int SqliteRegistry::read_string(RegistryRoot root, std::string_view key, std::string_view name,
                                std::string& value) {
    Value v;
    // An integer cell, or text that is not well-formed UTF-8, reads as missing.
    if (!read(root, key, name, kString, v) || v.integer || !valid_utf8(v.text)) return 0;
    value = std::string(v.text);
    return 1;
}

int SqliteRegistry::write(RegistryRoot root, std::string_view key, std::string_view name, Kind kind,
                          int64_t number, std::string_view text) {
    if (!db_.open()) return 0;
    // The work owns copies of key, name and text, since a kept write may run after this call
    // returns; a dword carries no text.
    auto work = [root, key = std::string(key), name = std::string(name), kind, number,
                 value = kind == kDword ? std::string() : std::string(text)](sqlite3* db) {
        // The key row comes first and is left as it is when it exists, so a value never lacks its
        // key.
        Statement k(db, "INSERT OR IGNORE INTO registry_keys (root, key) VALUES (?1, ?2)");
        k.bind(1, root_code(root));
        k.bind(2, std::string_view(key));
        if (k.step() != SQLITE_DONE) return -1;
        Statement v(db,
                    "INSERT OR REPLACE INTO registry_values (root, key, name, kind, value) "
                    "VALUES (?1, ?2, ?3, ?4, ?5)");
        bind_value_name(v, root, key, name);
        v.bind(4, static_cast<int64_t>(kind));
        if (kind == kDword)
            v.bind(5, number);
        else
            v.bind(5, std::string_view(value));
        return v.step() == SQLITE_DONE ? 1 : -1;
    };
    // The third callable names the setting for the user; the fourth puts the value into kept_ as
    // it will read, so reads see it before its row exists.
    return db_.write("registry write", work, [&] { return setting_name(key, name); },
                     [&] {
                         Value kept;
                         kept.kind = kind;
                         kept.integer = kind == kDword;
                         kept.number = number;
                         if (kind != kDword) kept.text = std::string(text);
                         kept_[{root, folded(key), folded(name)}] = std::move(kept);
                     });
}

int SqliteRegistry::write_dword(RegistryRoot root, std::string_view key, std::string_view name,
                                uint32_t value) {
    return write(root, key, name, kDword, value, {});
}

int SqliteRegistry::write_string(RegistryRoot root, std::string_view key, std::string_view name,
                                 std::string_view value) {
    return write(root, key, name, kString, 0, value);
}

int SqliteRegistry::delete_value(RegistryRoot root, std::string_view key, std::string_view name) {
    if (!db_.open()) return 0;
    auto work = [root, key = std::string(key), name = std::string(name)](sqlite3* db) {
        Statement st(db, "DELETE FROM registry_values WHERE root = ?1 AND key = ?2 AND name = ?3");
        bind_value_name(st, root, key, name);
        if (st.step() != SQLITE_DONE) return -1;
        // 1 when a row went, 0 when there was none; registry_keys is untouched, so the key still
        // exists.
        return sqlite3_changes(db) > 0 ? 1 : 0;
    };
    return db_.write("registry delete", work, [&] { return setting_name(key, name); },
                     [&] { kept_[{root, folded(key), folded(name)}].reset(); });
}

std::string SqliteRegistry::setting_name(std::string_view key, std::string_view name) const {
    // Key and name are joined by one backslash, e.g. key "A\B" and name "C" give "the phone
    // setting A\B\C".
    return "the phone setting " + std::string(key) + "\\" + std::string(name);
}

}  // namespace kelvaro::device
