/*
 * Stores and reads the phone's call log through the device database's open, write and transaction
 * calls. add gives the database a statement to run, a description of the call for its messages,
 * and a callback that appends the entry to kept_. read_newest_first merges kept_ into the rows it
 * reads, and drops kept_ once the database reports no kept writes. clear deletes every row in one
 * write transaction.
 */
#include "hosts/device/call_log.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "hosts/device/device_database.h"
#include "hosts/device/statement.h"

namespace kelvaro::device {

int CallLogTable::add(const platform::CallLogEntry& entry) {
    if (!database_.open()) return 0;
    // The work captures its own copy of entry and returns 1 only when the insert ran to
    // completion, otherwise -1.
    auto work = [entry](sqlite3* db) {
        Statement st(db,
                     "INSERT INTO call_log (start, finish, kind, number) VALUES (?1, ?2, ?3, ?4)");
        st.bind(1, static_cast<int64_t>(entry.start));
        st.bind(2, static_cast<int64_t>(entry.end));
        st.bind(3, static_cast<int64_t>(entry.kind));
        st.bind(4, std::string_view(entry.number));
        return st.step() == SQLITE_DONE ? 1 : -1;
    };
    return database_.write(
        "call log add", work,
        [&] {
            // For example, an empty number gives "a call without number", and "5551234" gives "the
            // call with 5551234".
            return entry.number.empty() ? std::string("a call without number")
                                        : "the call with " + entry.number;
        },
        [&] { kept_.push_back(entry); });
}

// out is cleared before the open check, so a closed database returns 0 with an empty vector.
int CallLogTable::read_newest_first(std::vector<platform::CallLogEntry>& out, size_t limit) {
    out.clear();
    if (!database_.open()) return 0;
    const int result =
        database_.transaction(DeviceDatabase::Access::Read, "call log read", [&](sqlite3* db) {
            Statement st(db,
                         "SELECT start, finish, kind, number FROM call_log "
                         "ORDER BY start DESC, id DESC LIMIT ?1");
            st.bind(1, static_cast<int64_t>(limit));
            int rc;
            while ((rc = st.step()) == SQLITE_ROW) {
                platform::CallLogEntry entry;
                entry.start = static_cast<uint64_t>(sqlite3_column_int64(st.get(), 0));
                entry.end = static_cast<uint64_t>(sqlite3_column_int64(st.get(), 1));
                entry.kind = sqlite3_column_int(st.get(), 2);
                // A NULL number column leaves the entry's number empty.
                if (const unsigned char* text = sqlite3_column_text(st.get(), 3))
                    entry.number = reinterpret_cast<const char*>(text);
                out.push_back(std::move(entry));
            }
            if (rc != SQLITE_DONE) return -1;
            // Calls kept while the database is busy are in the log already.
            if (database_.kept_count() == 0) kept_.clear();
            if (kept_.empty()) return 1;
            // Stored later than every row: first among calls of the same start.
            out.insert(out.begin(), kept_.rbegin(), kept_.rend());
            std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
                return a.start > b.start;
            });
            if (out.size() > limit) out.resize(limit);
            return 1;
        });
    return result == 1 ? 1 : 0;
}

int CallLogTable::clear() {
    if (!database_.open()) return -1;
    int removed = 0;
    const int result =
        database_.transaction(DeviceDatabase::Access::Write, "call log clear", [&](sqlite3* db) {
            Statement st(db, "DELETE FROM call_log");
            if (st.step() != SQLITE_DONE) return -1;
            // sqlite3_changes counts the rows this DELETE removed.
            removed = sqlite3_changes(db);
            return 1;
        });
    return result == 1 ? removed : -1;
}

}  // namespace kelvaro::device
