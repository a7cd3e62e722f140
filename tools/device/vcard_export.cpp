#include "vcard_export.h"

#include "hosts/device/sqlite_contact_store.h"

namespace kelvaro::device {

namespace {

// Room for a card's text beside its photo, which base64 makes a third larger (and folding a
// little more). The text grows at most once when a card has more than this.
constexpr int64_t kCardText = 640;

int64_t expected_bytes(int64_t contacts, int64_t picture_bytes) {
    return contacts * kCardText + picture_bytes / 3 * 4 * 78 / 74;
}

}  // namespace

int export_vcards(SqliteContactStore& store, const std::vector<uint32_t>& ids, VcardVersion version,
                  std::string& out, FieldTally& not_written, std::string& error) {
    std::vector<ContactItem> items;
    for (uint32_t id : ids) {
        ContactItem item;
        if (store.load_item(id, item) != 1) {
            error = "no contact " + std::to_string(id);
            return -1;
        }
        items.push_back(std::move(item));
    }
    int count = 0;
    if (ids.empty()) {
        // Written as they are read: the contacts are never all held at once. The text is sized
        // beforehand so it is not copied as it grows.
        int64_t contacts = 0, picture_bytes = 0;
        if (store.measure(contacts, picture_bytes) == 1)
            out.reserve(out.size() + static_cast<size_t>(expected_bytes(contacts, picture_bytes)));
        if (store.for_each_item(true, [&](ContactItem& item) {
                append_vcard(item, version, not_written, out);
                ++count;
                return true;
            }) != 1) {
            error = "cannot read the device database";
            return -1;
        }
    }
    for (const ContactItem& item : items) {
        append_vcard(item, version, not_written, out);
        ++count;
    }
    return count;
}

int export_vcards(SqliteContactStore& store, const std::vector<uint32_t>& ids, VcardVersion version,
                  std::ostream& out, FieldTally& not_written, std::string& error) {
    std::string cards;
    const int count = export_vcards(store, ids, version, cards, not_written, error);
    if (count >= 0) out.write(cards.data(), static_cast<std::streamsize>(cards.size()));
    return count;
}

}  // namespace kelvaro::device
