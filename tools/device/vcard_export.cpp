#include "vcard_export.h"

#include "hosts/device/sqlite_contact_store.h"

namespace kelvaro::device {

namespace {
// Cards are handed to the stream in pieces of about this size.
constexpr size_t kFlushBytes = 64 * 1024;
}  // namespace

int export_vcards(SqliteContactStore& store, const std::vector<uint32_t>& ids, VcardVersion version,
                  std::ostream& out, FieldTally& not_written, std::string& error) {
    std::vector<ContactItem> items;
    if (ids.empty()) {
        if (store.load_all(items, true) != 1) {
            error = "cannot read the device database";
            return -1;
        }
    } else {
        for (uint32_t id : ids) {
            ContactItem item;
            if (store.load_item(id, item) != 1) {
                error = "no contact " + std::to_string(id);
                return -1;
            }
            items.push_back(std::move(item));
        }
    }
    std::string cards;
    for (const ContactItem& item : items) {
        append_vcard(item, version, not_written, cards);
        if (cards.size() >= kFlushBytes) {
            out.write(cards.data(), static_cast<std::streamsize>(cards.size()));
            cards.clear();
        }
    }
    out.write(cards.data(), static_cast<std::streamsize>(cards.size()));
    return static_cast<int>(items.size());
}

}  // namespace kelvaro::device
