/*
 * Stores and lists the phone's sent messages in the sent_messages table of the device database.
 * Each call opens the database when needed and runs one statement inside a read or write
 * transaction, whose work returns 1 on success and -1 when SQLite reports an error.
 */
#include "hosts/device/sent_messages.h"

#include <string_view>

#include "hosts/device/device_database.h"
#include "hosts/device/statement.h"

namespace kelvaro::device {

namespace {

std::string column_text(sqlite3_stmt* st, int column) {
    // A NULL column gives a null pointer and reads as an empty string; the byte count is taken so
    // that a text holding NUL bytes is kept whole.
    const unsigned char* text = sqlite3_column_text(st, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(st, column)))
                : std::string();
}

}  // namespace

int SentMessages::add(const SentMessage& message) {
    if (!database_.open()) return 0;
    return database_.transaction(
        DeviceDatabase::Access::Write, "sent message add", [&](sqlite3* db) {
            Statement st(db,
                         "INSERT INTO sent_messages (sent, service, recipient, body) "
                         "VALUES (?1, ?2, ?3, ?4)");
            st.bind(1, message.sent);
            st.bind(2, std::string_view(message.service));
            st.bind(3, std::string_view(message.recipient));
            st.bind(4, std::string_view(message.text));
            // Parameters are numbered: ?1 to ?4 match the four binds above, and only SQLITE_DONE
            // counts as stored.
            return st.step() == SQLITE_DONE ? 1 : -1;
        });
}

int SentMessages::read_all(std::vector<SentMessage>& out) {
    // The list is emptied first; rows read before a failing step stay in it even though 0 is
    // returned.
    out.clear();
    if (!database_.open()) return 0;
    const int result =
        database_.transaction(DeviceDatabase::Access::Read, "sent messages read", [&](sqlite3* db) {
            Statement st(db,
                         "SELECT id, sent, service, recipient, body FROM sent_messages "
                         "ORDER BY id");
            int rc;
            while ((rc = st.step()) == SQLITE_ROW) {
                SentMessage message;
                message.id = sqlite3_column_int64(st.get(), 0);
                message.sent = sqlite3_column_int64(st.get(), 1);
                message.service = column_text(st.get(), 2);
                message.recipient = column_text(st.get(), 3);
                message.text = column_text(st.get(), 4);
                out.push_back(std::move(message));
            }
            // The loop ends on the first step that is not a row, so only SQLITE_DONE means every
            // row was read.
            return rc == SQLITE_DONE ? 1 : -1;
        });
    return result == 1 ? 1 : 0;
}

}  // namespace kelvaro::device
