#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/actions.h"
#include "app/app.h"
#include "hosts/device/call_log.h"
#include "hosts/device/contact_fields.h"
#include "hosts/device/device_database.h"
#include "hosts/device/emulated_phone.h"
#include "hosts/device/sqlite_contact_store.h"
#include "hosts/device/sqlite_registry.h"
#include "sim_fixture.h"
#include "support/database_lock.h"
#include "support/seeded_device.h"

namespace kelvaro {
namespace {

namespace prop = platform::prop;
using testing::DatabaseLock;
using testing::SimFixture;

// One contact and a ringtone rule for a category it is about to join, on a phone whose device
// database another program is about to hold.
struct BusyPhone {
    explicit BusyPhone(const std::string& name) : f(name) {
        device::ContactItem ada;
        std::string error;
        for (const char* field : {"first=Ada", "last=Lovelace"})
            EXPECT_TRUE(device::apply_field(ada, field, error)) << error;
        EXPECT_TRUE(testing::seed_device(f.options.device_dir, {ada}));
        f.write("ringtones.dat", "Friends=/sounds/Friends.mp3\n");
        f.set("Show_last_used_contact", "0");
    }
    std::string database_path() const { return f.options.device_dir + "/device.db"; }
    Simulator& sim() { return f.sim(); }
    App& app() { return f.sim().app(); }
    std::string out() const { return f.out.str(); }

    // What the user does while the database is held: saves the contact in the editor with a
    // new name and the rule's category (the rule's ringtone is written with it), asks for a
    // ringtone and cancels (the rule's ringtone is written again), and misses calls (the phone
    // logs each and counts it in the registry).
    void edit_contact() {
        app().contacts.current = app().contacts.list.first();
        sim().edit({"first=Augusta", "categories=Friends"}, true);
        app().actions.contact_action(ContactAction::Edit);
        sim().wait(10);
    }
    void ask_ringtone() {
        sim().choose(std::nullopt);
        app().actions.contact_action(ContactAction::Ringtone);
        sim().wait(10);
    }
    void miss_calls(int calls) {
        for (int i = 0; i < calls; ++i) {
            ASSERT_TRUE(sim().call_incoming("+1 555 010" + std::to_string(i),
                                            platform::CallerIdentity::Number, true));
            ASSERT_TRUE(sim().call_end());
        }
    }

    // What another connection finds in the database.
    struct Stored {
        device::ContactItem contact;
        size_t calls = 0;
        uint32_t missed = 0;
    };
    Stored stored() const {
        Log log;
        device::DeviceDatabase db(database_path(), log);
        device::SqliteContactStore store(db);
        std::vector<device::ContactItem> items;
        Stored s;
        EXPECT_EQ(store.load_all(items, false), 1);
        if (items.size() == 1) s.contact = items[0];
        std::vector<platform::CallLogEntry> entries;
        EXPECT_EQ(device::CallLogTable(db).read_newest_first(entries, 100), 1);
        s.calls = entries.size();
        device::SqliteRegistry(db).read_dword(platform::RegistryRoot::CurrentUser,
                                              "System\\State\\Phone", "Missed Call Count",
                                              s.missed);
        return s;
    }
    void expect_all_stored(int calls) const {
        const Stored s = stored();
        EXPECT_EQ(s.contact.texts.at(prop::kFirstName), "Augusta");
        EXPECT_EQ(s.contact.texts.at(prop::kCategories), "Friends");
        EXPECT_EQ(s.contact.texts.at(prop::kRingtone), "/sounds/Friends.mp3");
        EXPECT_EQ(s.calls, static_cast<size_t>(calls));
        EXPECT_EQ(s.missed, static_cast<uint32_t>(calls));
    }

    SimFixture f;
};

// A lock held for a second, shorter than the wait: every write waits for it and lands.
TEST(BusyDatabaseScenario, WritesWaitForALockHeldBriefly) {
    BusyPhone p("busy-briefly");
    ASSERT_TRUE(p.sim().start());
    const std::function<void()> steps[] = {[&] { p.edit_contact(); }, [&] { p.ask_ringtone(); },
                                           [&] { p.miss_calls(3); }};
    for (const auto& step : steps) {
        DatabaseLock lock(p.database_path(), 1000);
        ASSERT_TRUE(lock.locked());
        step();
    }
    EXPECT_EQ(p.out().find("Not saved"), std::string::npos) << p.out();
    EXPECT_EQ(p.sim().database().kept_count(), 0u);
    p.expect_all_stored(3);
}

// A lock held past the wait: the writes are kept, the program goes on with them as made, the
// user is told what is not saved yet, and they land once the database is free.
TEST(BusyDatabaseScenario, WritesKeptPastTheWaitAreToldAndLandLater) {
    BusyPhone p("busy-kept");
    ASSERT_TRUE(p.sim().start());
    p.sim().database().set_busy_wait(200);
    {
        DatabaseLock lock(p.database_path(), 60000);
        ASSERT_TRUE(lock.locked());
        p.edit_contact();
        p.ask_ringtone();
        p.miss_calls(2);
        EXPECT_EQ(p.stored().contact.texts.at(prop::kFirstName), "Ada");
        const std::string out = p.out();
        EXPECT_NE(out.find("message-box Not saved yet: Another program is writing the phone's "
                           "database. Not saved yet: changes to \u201cLovelace, Augusta\u201d"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("the call with +1 555 0100"), std::string::npos) << out;
        EXPECT_NE(out.find("the call with +1 555 0101"), std::string::npos) << out;
        // The program reads the contact as saved.
        const ContactRecord* r = p.app().contacts.list.first();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->details.get(kDetailFirstName), "Augusta");
        EXPECT_EQ(r->ringtone.str(), "/sounds/Friends.mp3");
        EXPECT_GT(p.sim().database().kept_count(), 0u);
    }
    p.sim().wait(10);
    EXPECT_EQ(p.sim().database().kept_count(), 0u);
    p.expect_all_stored(2);
    EXPECT_EQ(p.sim().finish(), 0);
    EXPECT_EQ(p.out().find("message-box Not saved:"), std::string::npos) << p.out();
}

// The program that ends while writes are still kept asks whether to try again, and names what
// is lost when the user declines.
TEST(BusyDatabaseScenario, EndingWithKeptWritesAsksAndTellsWhatIsLost) {
    BusyPhone p("busy-exit");
    ASSERT_TRUE(p.sim().start());
    p.sim().database().set_busy_wait(200);
    DatabaseLock lock(p.database_path(), 60000);
    ASSERT_TRUE(lock.locked());
    p.edit_contact();
    p.sim().answer(platform::kResultYes);
    EXPECT_EQ(p.sim().finish(), 0);
    const std::string ask =
        "message-box Not saved: Another program is still writing the phone's database. Not "
        "saved: changes to \u201cLovelace, Augusta\u201d. Try again? -> ";
    const std::string out = p.out();
    EXPECT_NE(out.find(ask + "yes"), std::string::npos) << out;
    EXPECT_NE(out.find(ask + "no"), std::string::npos) << out;
    EXPECT_NE(
        out.find("message-box Not saved: Lost: changes to \u201cLovelace, Augusta\u201d. -> ok"),
        std::string::npos)
        << out;
}

}  // namespace
}  // namespace kelvaro
