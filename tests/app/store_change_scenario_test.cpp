#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "hosts/device/device_database.h"
#include "hosts/device/program_start.h"
#include "hosts/device/sqlite_contact_store.h"
#include "platform/contact_store.h"
#include "platform/window.h"
#include "sample_contacts.h"
#include "sim_fixture.h"
#include "support/dump.h"
#include "support/seeded_device.h"

namespace kelvaro {
namespace {

using testing::parse_dump;
using testing::SimFixture;
namespace prop = platform::prop;

// A phone with sample contacts, the program running on it, and the device tool and a second
// database connection changing its store as other programs do.
struct StorePhone {
    explicit StorePhone(const std::string& name) : f(name) {
        f.options.screen_width = 240;
        f.options.screen_height = 320;
        EXPECT_TRUE(
            testing::seed_device(f.options.device_dir, device::sample_contacts(80, 3, false)));
        for (auto [key, value] : {std::pair{"Log_level", "3"},
                                  {"Timer.resolution", "20"},
                                  {"Tap.delay", "700"},
                                  {"Tap.max_width", "20"},
                                  {"Tap.max_height", "10"},
                                  {"Show_last_used_contact", "0"},
                                  // a tap selects a row without opening its information
                                  {"One_tap_contact_select", "0"}})
            f.set(key, value);
    }

    // Runs kelvaro-device in its own process on the phone's folder; its exit status.
    int tool(std::vector<std::string> words) {
        words.insert(words.begin(), {"--device-dir", f.options.device_dir});
        const int pid = device::spawn_program(KELVARO_DEVICE_TOOL, "kelvaro-device", words);
        int status = -1;
        if (pid > 0) ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Another program's connection: the item with this first name, renamed.
    void rename(uint32_t id, const std::string& first) {
        device::DeviceDatabase db(f.options.device_dir + "/device.db");
        device::SqliteContactStore other(db);
        device::ContactItem item;
        ASSERT_TRUE(other.load_item(id, item));
        item.texts[prop::kFirstName] = first;
        item.texts.erase(prop::kFileAs);
        ASSERT_TRUE(other.save_item(item));
    }

    QJsonObject dump() { return parse_dump(f.sim().dump()); }
    QJsonArray records() { return dump()["contacts"].toObject()["records"].toArray(); }
    int current_id() { return dump()["current"].toObject()["id"].toInt(); }
    int offset() { return dump()["scroll"].toObject()["offset"].toInt(); }
    bool listed(const QString& text) {
        for (const QJsonValue& r : records())
            if (r.toObject()["list_text"].toString().contains(text)) return true;
        return false;
    }
    // The middle of the n-th drawn row on the screen.
    int row_y(int n) {
        QJsonObject d = dump();
        QJsonObject row = d["rows"].toArray()[n].toObject();
        return (row["top"].toInt() + row["bottom"].toInt()) / 2 + offset();
    }
    // Where the selected row's top is on the screen; -1 when none is drawn.
    int selected_y() {
        const QJsonObject d = dump();
        for (const QJsonValue& row : d["rows"].toArray())
            if (row.toObject()["selected"].toBool())
                return row.toObject()["top"].toInt() + d["scroll"].toObject()["offset"].toInt();
        return -1;
    }
    // The identifier of the n-th record of the list.
    uint32_t id_at(int n) { return records()[n].toObject()["id"].toInt(); }

    SimFixture f;
};

TEST(StoreChangeScenario, OthersChangesReachTheRunningListAndTheUserStaysPut) {
    StorePhone p("store-change-list");
    ASSERT_TRUE(p.f.sim().start());
    Simulator& sim = p.f.sim();
    // Scroll into the middle and select a row there.
    sim.drag(120, 250, 120, 60, 400, 8);
    sim.wait(5000);
    sim.tap(120, p.row_y(2));
    const int current = p.current_id();
    const int offset = p.offset();
    ASSERT_NE(current, 0);
    ASSERT_LT(offset, 0);
    const int count = p.records().size();
    // The last record, far below the current one, is renamed; the one before it removed; a
    // new contact sorts to the end.
    const uint32_t renamed = p.id_at(count - 1), removed = p.id_at(count - 2);

    ASSERT_EQ(p.tool({"add", "first=Zygmunt", "last=Zzyzx", "mobile=+4930555"}), 0);
    p.rename(renamed, "Renamed");
    ASSERT_EQ(p.tool({"remove", std::to_string(removed)}), 0);
    sim.wait(1600);

    EXPECT_EQ(p.records().size(), count);
    EXPECT_TRUE(p.listed("Zzyzx"));
    EXPECT_TRUE(p.listed("Renamed"));
    bool removed_listed = false, renamed_listed = false;
    for (const QJsonValue& r : p.records()) {
        removed_listed |= r.toObject()["id"].toInt() == static_cast<int>(removed);
        renamed_listed |= r.toObject()["id"].toInt() == static_cast<int>(renamed);
    }
    EXPECT_FALSE(removed_listed);
    EXPECT_TRUE(renamed_listed);
    EXPECT_EQ(p.current_id(), current);
    EXPECT_EQ(p.offset(), offset);
    EXPECT_NE(p.f.log().find("Contacts changed: 1 added, 1 changed, 1 removed"),
              std::string::npos);

    // A contact that sorts above the current one: the current row stays where it is on the
    // screen, the list moves under it.
    const int y = p.selected_y();
    ASSERT_NE(y, -1);
    ASSERT_EQ(p.tool({"add", "first=Aaron", "last=Aaaberg"}), 0);
    sim.wait(1600);
    EXPECT_TRUE(p.listed("Aaaberg"));
    EXPECT_EQ(p.current_id(), current);
    EXPECT_EQ(p.selected_y(), y);
    EXPECT_LT(p.offset(), offset);
}

TEST(StoreChangeScenario, NothingIsReadWhileHiddenAndTheChangeArrivesOnceShown) {
    StorePhone p("store-change-hidden");
    ASSERT_TRUE(p.f.sim().start());
    Simulator& sim = p.f.sim();
    const int count = p.records().size();
    sim.window().show_window(platform::kShowHide);
    ASSERT_EQ(p.tool({"add", "first=Hidden", "last=Aaberg"}), 0);
    sim.wait(5000);
    EXPECT_EQ(p.records().size(), count);
    sim.activate();
    sim.wait(1600);
    EXPECT_EQ(p.records().size(), count + 1);
    EXPECT_TRUE(p.listed("Aaberg"));
}

TEST(StoreChangeScenario, TheOpenContactRemovedElsewhereTakesTheUserBackToTheList) {
    StorePhone p("store-change-info");
    p.f.set("One_tap_contact_select", "1");
    ASSERT_TRUE(p.f.sim().start());
    Simulator& sim = p.f.sim();
    sim.tap(120, p.row_y(1));
    sim.wait(1000);
    ASSERT_EQ(p.dump()["screen"].toInt(), 2);
    const int open = p.current_id();
    const int count = p.records().size();
    ASSERT_EQ(p.tool({"remove", std::to_string(open)}), 0);
    sim.wait(3000);
    EXPECT_EQ(p.dump()["screen"].toInt(), 0);
    EXPECT_EQ(p.records().size(), count - 1);
    EXPECT_NE(p.current_id(), open);
    EXPECT_NE(p.current_id(), 0);
}

}  // namespace
}  // namespace kelvaro
