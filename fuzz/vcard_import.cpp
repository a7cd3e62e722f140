// vCard import: a file of cards from the input, imported into a device database that holds two
// contacts, so that cards repeating them are found (and, with the first byte odd, merged).
#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "fuzz_input.h"
#include "hosts/device/device_data.h"
#include "hosts/device/device_database.h"
#include "hosts/device/phone_number_plan.h"
#include "hosts/device/sqlite_contact_store.h"
#include "vcard_import.h"

using namespace kelvaro;

namespace {

struct Phone {
    device::DeviceDatabase db{":memory:"};
    device::SqliteContactStore store{db};
    platform::PhoneNumberPlan plan;
    std::vector<device::ContactItem> known;

    Phone() {
        store.open();
        device::ContactItem anna;
        anna.texts[platform::prop::kFirstName] = "Anna";
        anna.texts[platform::prop::kLastName] = "Ivanova";
        anna.texts[platform::prop::kMobile] = "+7 901 000 00 01";
        device::ContactItem bob;
        bob.texts[platform::prop::kFirstName] = "Bob";
        bob.texts[platform::prop::kEmail1] = "bob@example.org";
        known = {anna, bob};
    }

    // Back to the two contacts alone.
    void reset() {
        db.transaction(device::DeviceDatabase::Access::Write, "fuzz reset", [](sqlite3* raw) {
            return sqlite3_exec(raw, "DELETE FROM contacts", nullptr, nullptr, nullptr) == SQLITE_OK
                       ? 1
                       : -1;
        });
        std::vector<device::ContactItem> items = known;
        store.save_items(items);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Phone phone;
    phone.reset();
    fuzz::FuzzInput in(data, size);
    const bool merge = (in.byte() & 1) != 0;
    device::VcardImporter importer(phone.db, phone.store,
                                   NumberMatcher(kDefaultMatchLength, &phone.plan), merge);
    if (!importer.ready()) return 0;
    std::istringstream cards{std::string(in.rest())};
    device::ImportReport report;
    importer.import_stream(cards, "fuzz.vcf", report);
    return 0;
}
