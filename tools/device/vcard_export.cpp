#include "vcard_export.h"

#include "hosts/device/sqlite_contact_store.h"

namespace kelvaro::device {

namespace {

// Cards are handed to the stream in pieces of about this size.
constexpr size_t kFlushBytes = 64 * 1024;

class CardStream {
public:
    CardStream(VcardVersion version, std::ostream& out, FieldTally& not_written)
        : version_(version), out_(out), not_written_(not_written) {}
    ~CardStream() { flush(); }

    void add(const ContactItem& item) {
        append_vcard(item, version_, not_written_, cards_);
        ++count_;
        if (cards_.size() >= kFlushBytes) flush();
    }
    int count() const { return count_; }

private:
    void flush() {
        out_.write(cards_.data(), static_cast<std::streamsize>(cards_.size()));
        cards_.clear();
    }

    const VcardVersion version_;
    std::ostream& out_;
    FieldTally& not_written_;
    std::string cards_;
    int count_ = 0;
};

}  // namespace

int export_vcards(SqliteContactStore& store, const std::vector<uint32_t>& ids, VcardVersion version,
                  std::ostream& out, FieldTally& not_written, std::string& error) {
    std::vector<ContactItem> items;
    for (uint32_t id : ids) {
        ContactItem item;
        if (store.load_item(id, item) != 1) {
            error = "no contact " + std::to_string(id);
            return -1;
        }
        items.push_back(std::move(item));
    }
    CardStream cards(version, out, not_written);
    if (ids.empty()) {
        // Written as they are read: the contacts are never all held at once.
        if (store.for_each_item(true, [&](ContactItem& item) {
                cards.add(item);
                return true;
            }) != 1) {
            error = "cannot read the device database";
            return -1;
        }
    }
    for (const ContactItem& item : items) cards.add(item);
    return cards.count();
}

}  // namespace kelvaro::device
