/*
 * Runs the contact operations against a SQLite-backed device store from DeviceFixture, with a
 * script answering the editor dialog. StoreFixture connects the store to ScriptedDialogs and
 * points FillEnv at its own settings and language. Its load() writes a ringtone rules file and
 * calls load_contacts, which fills model.list. Tests then set model.current and call the edit,
 * new-contact, default-phone, favourite, picture and delete operations. They check both the
 * in-memory record and what store.load_item reads back. The last test locks the database from a
 * second writer to check that failed writes leave the record as loaded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "config/log.h"
#include "config/settings.h"
#include "contact_fixtures.h"
#include "contacts/contact_loading.h"
#include "contacts/contact_operations.h"
#include "device_fixture.h"
#include "hosts/device/device_database.h"
#include "hosts/device/sqlite_contact_store.h"
#include "hosts/device/sqlite_registry.h"

namespace kelvaro {
namespace {

namespace prop = platform::prop;
using device::ContactItem;

// Answers the editor with a fixed change, like the simulator's script.
struct ScriptedDialogs : device::ContactDialogs {
    // Maps a property id to the text the editor writes into every item it is opened on.
    std::map<uint32_t, std::string> changes;
    bool save = true;
    int runs = 0;
    // Counts the call, applies each scripted change and returns save, so save set to false acts
    // like a cancelled editor.
    bool edit(ContactItem& item) override {
        ++runs;
        for (auto& [id, text] : changes) item.texts[id] = text;
        return save;
    }
    // The chooser always answers 0 and the card does nothing; no test here relies on either.
    uint32_t choose(const std::string&, const std::vector<ContactItem>&) override { return 0; }
    void show_card(const ContactItem&) override {}
};

struct StoreFixture : testing::DeviceFixture {
    // Members are built in declaration order. The registry uses the base fixture's db, and dialogs
    // must exist before the constructor passes its address to store.
    device::SqliteRegistry registry{db};
    ScriptedDialogs dialogs;
    Language language = testing::test_language();
    Settings settings;
    FillEnv env;
    ContactModel model;
    std::vector<int32_t> progress;

    StoreFixture() {
        store.set_dialogs(&dialogs);
        // The list text is the last name, then a space and the first name, and each part appears
        // only when its property is present (so "Adamov" alone for a contact with no first name).
        // The phone text is just the number.
        settings.Contact_text_format = "[%l][ %f]";
        settings.Contact_phone_format = "%p";
        env.settings = &settings;
        env.language = &language;
        env.templates.language = &language;
    }
    int load(const std::string& rules = "") {
        // The rules file is rewritten on every load, even with no rules, so no rule from an
        // earlier call carries over.
        std::ofstream(dir + "/ringtones.dat") << rules;
        // Passes on load_contacts's result, which the tests expect to be 1, and records every
        // progress value it reports.
        return load_contacts(model, store, registry, log, env, dir + "/ringtones.dat", nullptr,
                             false, [&](int32_t p) { progress.push_back(p); });
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (ContactRecord* r = model.list.first(); r; r = r->next)
            out.push_back(r->list_text.str());
        return out;
    }
    // A linear search by list text that returns null when no record shows that text.
    ContactRecord* find(const char* name) {
        for (ContactRecord* r = model.list.first(); r; r = r->next)
            if (r->list_text.str() == name) return r;
        return nullptr;
    }
};

TEST_F(StoreFixture, LoadingSortsAndReportsProgress) {
    add({{prop::kLastName, "Zorin"}});
    add({{prop::kLastName, "Adamov"}, {prop::kMobile, "+7 901 000 00 01"}});
    add({{prop::kLastName, "Markov"}, {prop::kCategories, "Work"}});
    // This registry value is what the matcher length must follow, and it is read back as 9 below.
    registry.write_dword(platform::RegistryRoot::CurrentUser, "ControlPanel\\Phone", "CallIDMatch",
                         9);
    // The single "Work=" line must become exactly one ringtone rule.
    ASSERT_EQ(load("Work=\\Rings\\w.wav\n"), 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Adamov", "Markov", "Zorin"}));
    // For three contacts the progress callback reports 5 and then 10 twice.
    EXPECT_EQ(progress, (std::vector<int32_t>{5, 10, 10}));
    EXPECT_EQ(model.matcher.length(), 9);
    ASSERT_EQ(model.ringtone_rules.size(), 1u);
}

// A database under a missing directory makes the store unusable. load_contacts must then return 0,
// leave the list empty and the matcher at its default length, and log both init failures.
TEST_F(StoreFixture, UnusableStoreLeavesTheListEmpty) {
    device::DeviceDatabase broken{dir + "/missing/device.db", log};
    device::SqliteContactStore none{broken};
    EXPECT_EQ(load_contacts(model, none, registry, log, env, dir + "/ringtones.dat", nullptr, false,
                            nullptr),
              0);
    EXPECT_EQ(model.list.size(), 0);
    EXPECT_EQ(model.matcher.length(), kDefaultMatchLength);
    EXPECT_NE(log_text().find("(0) Can't init poom\n"), std::string::npos);
    EXPECT_NE(log_text().find("(0) Can't init poom2\n"), std::string::npos);
}

TEST_F(StoreFixture, EditingMovesTheRecordAndKeepsOwnRingtones) {
    add({{prop::kLastName, "Adamov"},
         {prop::kCategories, "Work"},
         {prop::kRingtone, "\\Rings\\w.wav"}});
    add({{prop::kLastName, "Markov"}});
    ASSERT_EQ(load("Work=\\Rings\\w.wav\nHome=\\Rings\\h.wav\n"), 1);
    // edit_contact works on model.current, so the record to edit is chosen here.
    model.current = find("Adamov");
    ContactRecord* edited = model.current;

    dialogs.changes = {{prop::kLastName, "Yakovlev"}, {prop::kCategories, "Home"}};
    ASSERT_EQ(edit_contact(model, store, env), 1);
    // Renamed to Yakovlev, the record moves after Markov, yet the same object stays current.
    EXPECT_EQ(names(), (std::vector<std::string>{"Markov", "Yakovlev"}));
    EXPECT_EQ(model.current, edited);
    // The category ringtone follows the new category, in the store too.
    EXPECT_EQ(edited->ringtone.str(), "\\Rings\\h.wav");
    ContactItem item;
    store.load_item(edited->store_id, item);
    EXPECT_EQ(item.texts[prop::kRingtone], "\\Rings\\h.wav");

    // A ringtone chosen in the editor stays.
    dialogs.changes = {{prop::kRingtone, "/home/me/mine.ogg"}, {prop::kCategories, "Work"}};
    ASSERT_EQ(edit_contact(model, store, env), 1);
    EXPECT_EQ(edited->ringtone.str(), "/home/me/mine.ogg");
}

TEST_F(StoreFixture, NewContactOnlyWhenSaved) {
    ASSERT_EQ(load(), 1);
    dialogs.save = false;
    // A cancelled editor creates nothing and returns null, and the list stays empty.
    EXPECT_EQ(new_contact(model, store, env, "+7 901 555 00 00"), nullptr);
    dialogs.save = true;
    dialogs.changes = {{prop::kLastName, "Novikov"}};
    ContactRecord* r = new_contact(model, store, env, "+7 901 555 00 00");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->list_text.str(), "Novikov");
    // The number passed in becomes the new contact's shown phone.
    EXPECT_EQ(shown_phone_text(*r, env.settings->Contact_phone_format.view(), env.templates).str(),
              "+7 901 555 00 00");
    EXPECT_EQ(model.list.size(), 1);
}

TEST_F(StoreFixture, DefaultPhoneFavouriteNotesAndPicture) {
    // The lower-case "favourites" in the categories still marks the contact as a favourite, and
    // the default number points at the mobile.
    const uint32_t id = add({{prop::kLastName, "Adamov"},
                             {prop::kMobile, "1"},
                             {prop::kHome, "2"},
                             {prop::kCategories, "Work,favourites"},
                             {prop::kNotes, "first line\r\nsecond"}},
                            {{prop::kDefaultNumber, prop::kMobile}});
    ASSERT_EQ(load(), 1);
    ContactRecord* r = model.current = model.list.first();
    // The current phone (0) already is the default, so the call returns 0.
    EXPECT_EQ(set_default_phone(model, store), 0);  // already the default
    r->current_phone = 1;
    ASSERT_EQ(set_default_phone(model, store), 1);
    // A negative property marks the default phone; after the call the mark has moved from phone 0
    // to phone 1.
    EXPECT_GT(r->phones()[0].property, 0);
    EXPECT_LT(r->phones()[1].property, 0);
    ContactItem item;
    store.load_item(id, item);
    EXPECT_EQ(item.numbers[prop::kDefaultNumber], prop::kHome);

    EXPECT_EQ(r->favourite, 1);
    // Toggling off removes the favourites category. Toggling back on appends it spelled as
    // Language::Group_favourites.
    ASSERT_EQ(toggle_favourite(model, store, language), 1);
    EXPECT_EQ(r->favourite, 0);
    store.load_item(id, item);
    EXPECT_EQ(item.texts[prop::kCategories], "Work");
    ASSERT_EQ(toggle_favourite(model, store, language), 1);
    store.load_item(id, item);
    EXPECT_EQ(item.texts[prop::kCategories], "Work,Favourites");

    // Only the text before the first CRLF of the notes is returned.
    EXPECT_EQ(read_notes_line(store, id).str(), "first line");

    const std::array<uint8_t, 2> png = {1, 2};
    store.write_picture(id, png);
    // The confirmation callbacks: no declines every question, and yes accepts only the photo
    // question and the contact question with the name after a blank line.
    auto no = [](const TextString&, const TextString&) { return 0; };
    // The delete question names the contact, after the question.
    const std::string named = "Delete contact?\n\n" + model.current->list_text.str();
    auto yes = [&named](const TextString& text, const TextString&) {
        return text.str() == "Delete photo?" || text.str() == named;
    };
    // Declined, the picture stays in the store.
    EXPECT_EQ(delete_picture(model, store, language, no), 0);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(store.read_picture(id, bytes), 1);
    EXPECT_EQ(delete_picture(model, store, language, yes), 1);
    EXPECT_EQ(store.read_picture(id, bytes), 0);

    EXPECT_EQ(delete_contact(model, store, language, no), 0);
    EXPECT_EQ(model.list.size(), 1);
    // Deleting the current contact also clears model.current.
    EXPECT_EQ(delete_contact(model, store, language, yes), 1);
    EXPECT_EQ(model.list.size(), 0);
    EXPECT_EQ(model.current, nullptr);
}

TEST_F(StoreFixture, FailedWritesLeaveTheRecordAsTheStoreHasIt) {
    add({{prop::kLastName, "Adamov"},
         {prop::kMobile, "1"},
         {prop::kHome, "2"},
         {prop::kRingtone, "old.wav"}});
    ASSERT_EQ(load(), 1);
    ContactRecord* r = model.current = model.list.first();
    r->current_phone = 1;

    // A second connection holds a write lock on the same database file, so every store write from
    // the operations below fails.
    testing::OtherWriter other(dir + "/device.db");
    ASSERT_TRUE(other.locked());
    // Each operation must return 0 and leave the in-memory record as loaded: the old ringtone,
    // phone 1's property still positive, not a favourite and no categories.
    EXPECT_EQ(set_ringtone(store, *r, "new.wav"), 0);
    EXPECT_EQ(r->ringtone.str(), "old.wav");
    EXPECT_EQ(set_default_phone(model, store), 0);
    EXPECT_GT(r->phones()[1].property, 0);
    EXPECT_EQ(toggle_favourite(model, store, language), 0);
    EXPECT_EQ(r->favourite, 0);
    EXPECT_TRUE(r->categories().empty());
    EXPECT_NE(log_text().find("Device database: save contact:"), std::string::npos);
}

}  // namespace
}  // namespace kelvaro
