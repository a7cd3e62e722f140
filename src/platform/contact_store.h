#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace kelvaro::platform {

class WindowSystem;

// Property identifiers of the contact store: high 16 bits the property number, low 16 bits the
// value type.
enum PropertyType : uint16_t {
    kTypeText = 0x001F,      // text, UTF-8 at this interface
    kTypeNumber = 0x0013,    // unsigned 32-bit
    kTypeFileTime = 0x0040,  // 100-ns units since 1601-01-01
    kTypeStream = 0x0064,    // read through the picture calls only
    kTypeObjectId = 0x0066,  // the store's own identifier of an item
};
constexpr uint16_t property_type(uint32_t id) {
    return static_cast<uint16_t>(id & 0xFFFF);
}

namespace prop {
inline constexpr uint32_t kObjectId = 0x10000066;
inline constexpr uint32_t kFileAs = 0x0080001F;
inline constexpr uint32_t kFirstName = 0x0082001F;
inline constexpr uint32_t kMiddleName = 0x0083001F;
inline constexpr uint32_t kLastName = 0x0084001F;
inline constexpr uint32_t kSuffix = 0x0085001F;
inline constexpr uint32_t kNickname = 0x0086001F;
inline constexpr uint32_t kCompany = 0x008A001F;
inline constexpr uint32_t kDepartment = 0x008B001F;
inline constexpr uint32_t kJobTitle = 0x008C001F;
inline constexpr uint32_t kMobile = 0x0096001F;
inline constexpr uint32_t kBusiness = 0x0097001F;
inline constexpr uint32_t kBusiness2 = 0x0098001F;
inline constexpr uint32_t kHome = 0x0099001F;
inline constexpr uint32_t kHome2 = 0x009A001F;
inline constexpr uint32_t kBusinessFax = 0x009B001F;
inline constexpr uint32_t kHomeFax = 0x009C001F;
inline constexpr uint32_t kPager = 0x009D001F;
inline constexpr uint32_t kCar = 0x009E001F;
inline constexpr uint32_t kRadio = 0x009F001F;
inline constexpr uint32_t kSim = 0x0003001F;
inline constexpr uint32_t kCompanyPhone = 0x00A0001F;
inline constexpr uint32_t kAssistant = 0x00A1001F;
inline constexpr uint32_t kDefaultNumber = 0x00F80013;
inline constexpr uint32_t kWebPage = 0x00A7001F;
inline constexpr uint32_t kCategories = 0x101D001F;
inline constexpr uint32_t kEmail1 = 0x0090001F;
inline constexpr uint32_t kEmail2 = 0x0091001F;
inline constexpr uint32_t kEmail3 = 0x0092001F;
inline constexpr uint32_t kSpouse = 0x00A5001F;
inline constexpr uint32_t kChildren = 0x00A6001F;
inline constexpr uint32_t kBirthday = 0x00F00040;
inline constexpr uint32_t kAnniversary = 0x00F10040;
inline constexpr uint32_t kIm1 = 0x0093001F;
inline constexpr uint32_t kIm2 = 0x0094001F;
inline constexpr uint32_t kIm3 = 0x0095001F;
inline constexpr uint32_t kRingtone = 0x00A8001F;
inline constexpr uint32_t kNotes = 0x101F001F;
inline constexpr uint32_t kPicture = 0x00FF0064;

// Postal addresses, home (0x011n), work (0x012n) and other (0x013n), each in five texts; the
// street may hold several lines.
inline constexpr uint32_t kHomeStreet = 0x0110001F;
inline constexpr uint32_t kHomeLocality = 0x0111001F;
inline constexpr uint32_t kHomeRegion = 0x0112001F;
inline constexpr uint32_t kHomePostalCode = 0x0113001F;
inline constexpr uint32_t kHomeCountry = 0x0114001F;
inline constexpr uint32_t kWorkStreet = 0x0120001F;
inline constexpr uint32_t kWorkLocality = 0x0121001F;
inline constexpr uint32_t kWorkRegion = 0x0122001F;
inline constexpr uint32_t kWorkPostalCode = 0x0123001F;
inline constexpr uint32_t kWorkCountry = 0x0124001F;
inline constexpr uint32_t kOtherStreet = 0x0130001F;
inline constexpr uint32_t kOtherLocality = 0x0131001F;
inline constexpr uint32_t kOtherRegion = 0x0132001F;
inline constexpr uint32_t kOtherPostalCode = 0x0133001F;
inline constexpr uint32_t kOtherCountry = 0x0134001F;
}  // namespace prop

// The kinds of postal address and the parts of each, in the order of their properties.
enum AddressKind : uint8_t { kAddressHome, kAddressWork, kAddressOther, kAddressKindCount };
enum AddressPart : uint8_t {
    kAddressStreet,
    kAddressLocality,
    kAddressRegion,
    kAddressPostalCode,
    kAddressCountry,
    kAddressPartCount
};
constexpr uint32_t address_property(AddressKind kind, AddressPart part) {
    return 0x0110001Fu + 0x00100000u * kind + 0x00010000u * part;
}
static_assert(address_property(kAddressHome, kAddressStreet) == prop::kHomeStreet &&
              address_property(kAddressWork, kAddressPostalCode) == prop::kWorkPostalCode &&
              address_property(kAddressOther, kAddressCountry) == prop::kOtherCountry);

// One property value. `present` is false when the item lacks the property or holds a value the
// store does not trust; then the other fields are empty.
struct StoreValue {
    uint32_t id = 0;
    bool present = false;
    std::string text;     // text properties, UTF-8
    uint64_t number = 0;  // number, file-time and object-identifier properties
};

// The device's contact store. Texts cross this interface in UTF-8. Every operation is complete or
// has no effect; results are 1 success, 0 failure unless stated otherwise. Safe to call from the
// photo thread while the main thread uses it.
class ContactStore {
public:
    virtual ~ContactStore() = default;

    // 1 when the store is usable. Every other call fails while this fails.
    virtual int open() = 0;

    // Reads the properties `ids` of every contact in one pass. `row` is called once per contact
    // with its 1-based position, the contact count and the values in the order of `ids`. Returns
    // 1 when the whole pass succeeded.
    using RowReader =
        std::function<void(int position, int count, std::span<const StoreValue> values)>;
    virtual int read_all(std::span<const uint32_t> ids, const RowReader& row) = 0;

    // The values of one item in the order of `ids`; 0 when no item has this identifier.
    virtual int get_props(uint32_t object_id, std::span<const uint32_t> ids,
                          std::vector<StoreValue>& values) = 0;
    // Changes the given properties and saves the item. A value that is not present removes the
    // property. The picture cannot be set this way.
    virtual int set_props(uint32_t object_id, std::span<const StoreValue> values) = 0;
    virtual int delete_item(uint32_t object_id) = 0;

    // The picture stream: the encoded image bytes. Reading gives 0 when there is no picture;
    // writing an empty picture truncates it.
    virtual int read_picture(uint32_t object_id, std::vector<uint8_t>& bytes) = 0;
    virtual int write_picture(uint32_t object_id, std::span<const uint8_t> bytes) = 0;

    // The system's contact editor on an existing item, modal. 1 when the user saved.
    virtual int edit(uint32_t object_id) = 0;
    // A new, unsaved item with the given values, shown in the editor. When the user saves it,
    // `object_id` receives its identifier and the result is 1; otherwise nothing is stored.
    virtual int create_and_edit(std::span<const StoreValue> values, uint32_t& object_id) = 0;
    // The system's contact chooser; 1 and the identifier when the user chose a contact.
    virtual int choose(const std::string& title, uint32_t& object_id) = 0;
    // The system's contact card for this item.
    virtual int show_card(uint32_t object_id) = 0;

    // From now on the store posts kMsgStoreChanged to this window when someone else has changed
    // it since this call or the last notice (the program's own changes through this interface
    // are not told). The store looks only while the window is active, at most about once a
    // second, so what changed while it was hidden is told soon after it comes back. Null stops
    // the notices. A store that cannot tell does nothing.
    virtual void notify_changes(WindowSystem* /*window*/) {}
};

}  // namespace kelvaro::platform
