#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hosts/device/contact_item.h"
#include "hosts/device/file_as.h"
#include "platform/contact_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kelvaro::device {

class DeviceDatabase;

// The contact store on the device database: one row per contact in "contacts", one column per
// property. Values the row holds in the wrong type, out of range or in malformed UTF-8 are read
// as missing. While writes are kept (the database busy, DeviceDatabase::write), a contact they
// change reads as they will leave it.
class SqliteContactStore final : public platform::ContactStore {
public:
    explicit SqliteContactStore(DeviceDatabase& db) : db_(db) {}

    // The order of the file-as names the store composes (default "Last, First").
    void set_file_as_order(FileAsOrder order) { file_as_order_ = order; }

    // The host's editor, chooser and card; without them the dialogs end as cancelled.
    void set_dialogs(ContactDialogs* dialogs) { dialogs_ = dialogs; }

    int open() override;
    int read_all(std::span<const uint32_t> ids, const RowReader& row) override;
    int get_props(uint32_t object_id, std::span<const uint32_t> ids,
                  std::vector<platform::StoreValue>& values) override;
    int set_props(uint32_t object_id, std::span<const platform::StoreValue> values) override;
    int delete_item(uint32_t object_id) override;
    int read_picture(uint32_t object_id, std::vector<uint8_t>& bytes) override;
    int write_picture(uint32_t object_id, std::span<const uint8_t> bytes) override;
    int edit(uint32_t object_id) override;
    int create_and_edit(std::span<const platform::StoreValue> values, uint32_t& object_id) override;
    int choose(const std::string& title, uint32_t& object_id) override;
    int show_card(uint32_t object_id) override;
    void notify_changes(platform::WindowSystem* window) override;

    // One look for the host's timer (kChangeLookMs): when the window asked for notices is
    // active and another connection has committed a change since the last look, posts
    // kMsgStoreChanged to it. 1 when it posted. Nothing is read while the window is hidden.
    int look_for_changes();
    static constexpr uint32_t kChangeLookMs = 1500;

    // Whole items, UTF-8, for the dialogs and the device tool.
    int load_item(uint32_t object_id, ContactItem& item);
    // Inserts the item when its identifier is 0 (and sets it), else replaces every property.
    // An item without a file-as name gets one composed in the store's order, as the phone's
    // store does on every write (rows already stored keep theirs until written again). A new
    // item kept while the database is busy gets no identifier yet: 0, though it is kept.
    int save_item(ContactItem& item);
    // Several new or changed items in one transaction: all are saved or none.
    int save_items(std::vector<ContactItem>& items);
    // Every item in identifier order; pictures only when asked for.
    int load_all(std::vector<ContactItem>& items, bool with_pictures);
    // How many contacts are stored and the bytes of their pictures (kept writes aside), to size
    // what is made of them.
    int measure(int64_t& contacts, int64_t& picture_bytes);
    // The same items one at a time, in one read (the database stays locked meanwhile), until
    // `visit` returns false; `visit` may take the item's contents, it is refilled for the next.
    int for_each_item(bool with_pictures, const std::function<bool(ContactItem&)>& visit);

private:
    // The row as stored, without the kept writes; read_item inside a transaction.
    int load_row(uint32_t object_id, ContactItem& item);
    int read_item(sqlite3* db, uint32_t object_id, ContactItem& item);
    // The property columns that follow the oid in a row of "contacts" (the picture's only
    // `with_pictures`).
    void read_columns(sqlite3_stmt* st, bool with_pictures, ContactItem& item);
    // "CHANGE“Name”" for what the user is told about a kept write.
    std::string describe(const char* change, uint32_t object_id);
    // Under the database's lock: the contact as the kept writes leave it (none: deleted); null
    // when no kept write changes it.
    const std::optional<ContactItem>* kept_item(uint32_t object_id);
    std::optional<ContactItem>& kept_slot(uint32_t object_id);

    DeviceDatabase& db_;
    ContactDialogs* dialogs_ = nullptr;
    FileAsOrder file_as_order_ = FileAsOrder::LastFirst;
    std::map<uint32_t, std::optional<ContactItem>> kept_items_;
    platform::WindowSystem* notified_ = nullptr;
    int64_t seen_version_ = -1;
};

}  // namespace kelvaro::device
