/*
 * Starts the app in the simulator on a device database seeded with 2,000 sample contacts and a
 * CallIDMatch registry value of 8. It checks the loaded list's count, load progress, frame count,
 * matcher length, sort order and JSON dump. A one-line script then answers the contact editor with
 * a new file-as and last name. The test expects the first contact, once saved, to become the last
 * one in the list, in the editor's log output and in the dump.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/app.h"
#include "app/contact_startup.h"
#include "app/sim_fixture.h"
#include "config/log.h"
#include "contacts/contact_operations.h"
#include "hosts/device/device_database.h"
#include "hosts/device/emulated_display.h"
#include "hosts/device/sqlite_contact_store.h"
#include "hosts/device/sqlite_registry.h"
#include "sample_contacts.h"
#include "script.h"

namespace kelvaro {
namespace {

// A phone seeded with 2,000 contacts starts in the simulator; the scripted editor then renames
// one so that it moves.
TEST(ContactScenario, TwoThousandContactsLoadSortedAndEditMovesOne) {
    testing::SimFixture f("contacts_2000");
    {
        // The seeding objects live only inside this block, so the database connection is closed
        // before the simulator opens the same file.
        std::filesystem::create_directories(f.options.device_dir);
        Log log;
        device::DeviceDatabase db(f.options.device_dir + "/device.db", log);
        device::SqliteContactStore store(db);
        std::vector<device::ContactItem> items = device::sample_contacts(2000, 11, false);
        ASSERT_EQ(store.save_items(items), 1);
        device::SqliteRegistry registry(db);
        // The 8 written here is the value the matcher-length check after start expects to find.
        registry.write_dword(platform::RegistryRoot::CurrentUser, "ControlPanel\\Phone",
                             "CallIDMatch", 8);
    }
    Simulator& sim = f.sim();
    ASSERT_TRUE(sim.start());
    App& app = sim.app();
    EXPECT_EQ(app.contacts.list.size(), 2000);
    EXPECT_EQ(app.contacts.load_progress, 10);
    // The splash is shown once, then presented again at each of the ten progress steps.
    EXPECT_GE(sim.display().frames(), 11u);
    EXPECT_EQ(app.contacts.matcher.length(), 8);

    // List order: case-insensitive, Ё with Е, Latin before Cyrillic.
    int32_t favourites = 0;
    // The loop compares each adjacent pair and stops at the last record, so every pair must be in
    // non-decreasing order. The last record's favourite flag is never added to the count.
    for (ContactRecord* r = app.contacts.list.first(); r && r->next; r = r->next) {
        ASSERT_LE(text_compare(r->list_text, r->next->list_text), 0)
            << r->list_text.str() << " / " << r->next->list_text.str();
        favourites += r->favourite;
    }
    EXPECT_GT(favourites, 0);
    const std::string dump = sim.dump();
    EXPECT_NE(dump.find("\"contacts\":{\"count\":2000,\"records\":[{\"id\":"), std::string::npos);
    EXPECT_LT(dump.find("\"list_text\":\"Allen, "), dump.find("\"list_text\":\"Иванов, "));

    // The script answers the next contact edit with these fields. The test expects a name starting
    // with Я to sort after every seeded contact.
    std::istringstream script("edit file_as=\"Яяя, Last Of All\" last=Яяя save\n");
    std::ostringstream out, err;
    ASSERT_EQ(run_script(sim, script, "edit.script", out, err), 0) << err.str();
    // The first record is made current and remembered, so it can be found again after the edit
    // re-sorts the list.
    ContactRecord* first = app.contacts.current = app.contacts.list.first();
    ASSERT_EQ(edit_contact(app.contacts, *app.platform.contacts, contact_fill_env(app)), 1);
    EXPECT_NE(app.contacts.list.first(), first);
    ContactRecord* last = app.contacts.list.first();
    while (last->next) last = last->next;
    EXPECT_EQ(last, first);
    EXPECT_EQ(first->list_text.str(), "Яяя, Last Of All");
    EXPECT_NE(f.out.str().find("contact-editor: file_as=Яяя, Last Of All last=Яяя -> save"),
              std::string::npos);
    EXPECT_NE(sim.dump().find("\"list_text\":\"Яяя, Last Of All\""), std::string::npos);
}

}  // namespace
}  // namespace kelvaro
