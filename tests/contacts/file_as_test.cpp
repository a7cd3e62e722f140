/*
 * Checks how a contact's file-as name is derived. compose_file_as builds it from name parts in a
 * chosen order and falls back to the company, then an e-mail or phone text, else an empty string.
 * file_as_after_edit decides whether an edit recomposes a composed name or keeps a typed one. The
 * device store applies both when writing contacts, directly or through the editor dialogs stubbed
 * here.
 */
#include <gtest/gtest.h>

#include "device_fixture.h"
#include "platform/contact_store.h"
#include "hosts/device/file_as.h"

namespace kelvaro::device {
namespace {

namespace prop = platform::prop;

// Missing parts drop out together with their separators: a lone last name in first-last order
// gives "Berg", and a lone first name with company order gives "Anna" with no empty brackets.
// Company order without a company falls back to the names. The middle name follows the first name.
// An e-mail wins over a phone, and home wins over pager.
TEST(FileAs, ComposedFromNamePartsElseCompanyElseAddressElseNumber) {
    struct Case {
        std::map<uint32_t, std::string> texts;
        FileAsOrder order;
        const char* file_as;
    };
    const std::map<uint32_t, std::string> anna = {
        {prop::kFirstName, "Anna"}, {prop::kLastName, "Berg"}, {prop::kCompany, "Lindqvist Boats"}};
    const Case cases[] = {
        {anna, FileAsOrder::LastFirst, "Berg, Anna"},
        {anna, FileAsOrder::FirstLast, "Anna Berg"},
        {anna, FileAsOrder::Company, "Lindqvist Boats"},
        {anna, FileAsOrder::LastFirstCompany, "Berg, Anna (Lindqvist Boats)"},
        {anna, FileAsOrder::CompanyLastFirst, "Lindqvist Boats (Berg, Anna)"},
        {{{prop::kFirstName, "Anna"}, {prop::kMiddleName, "M."}, {prop::kLastName, "Berg"}},
         FileAsOrder::LastFirst,
         "Berg, Anna M."},
        {{{prop::kLastName, "Berg"}}, FileAsOrder::FirstLast, "Berg"},
        {{{prop::kFirstName, "Anna"}}, FileAsOrder::LastFirstCompany, "Anna"},
        {{{prop::kLastName, "Berg"}}, FileAsOrder::Company, "Berg"},
        {{{prop::kCompany, "Lindqvist Boats"}}, FileAsOrder::LastFirst, "Lindqvist Boats"},
        {{{prop::kEmail2, "a@b.example"}, {prop::kHome, "123"}},
         FileAsOrder::LastFirst,
         "a@b.example"},
        {{{prop::kHome, "123"}, {prop::kPager, "456"}}, FileAsOrder::LastFirst, "123"},
        {{{prop::kNotes, "only notes"}}, FileAsOrder::LastFirst, ""},
    };
    for (const Case& c : cases) {
        ContactItem item;
        item.texts = c.texts;
        EXPECT_EQ(compose_file_as(item, c.order), c.file_as);
    }
    // Orders are named in lower-case words joined by hyphens; the displayed form is not accepted.
    EXPECT_EQ(file_as_order_from_name("company-last-first"), FileAsOrder::CompanyLastFirst);
    EXPECT_FALSE(file_as_order_from_name("Last, First"));
}

// Answers the editor with fixed fields and leaves the file-as name to the store.
struct NamingEditor : ContactDialogs {
    // Erasing the file-as field leaves the store to compose one when it saves the item.
    bool edit(ContactItem& item) override {
        item.texts[prop::kFirstName] = "Anna";
        item.texts[prop::kLastName] = "Berg";
        item.texts.erase(prop::kFileAs);
        return true;
    }
    // The chooser and card view are not reached in these tests.
    uint32_t choose(const std::string&, const std::vector<ContactItem>&) override { return 0; }
    void show_card(const ContactItem&) override {}
};

struct StoreFileAs : testing::DeviceFixture {};

TEST_F(StoreFileAs, EveryWriteWithoutOneComposesItAndStoredRowsKeepTheirs) {
    // Saved without a file-as, the first contact is filed "Berg, Anna" in the default last-first
    // order. The second keeps the "Boss" it was given.
    const uint32_t added = add({{prop::kFirstName, "Anna"}, {prop::kLastName, "Berg"}});
    const uint32_t given = add({{prop::kFirstName, "Anna"}, {prop::kFileAs, "Boss"}});
    ContactItem item;
    ASSERT_EQ(store.load_item(added, item), 1);
    EXPECT_EQ(item.texts[prop::kFileAs], "Berg, Anna");
    ASSERT_EQ(store.load_item(given, item), 1);
    EXPECT_EQ(item.texts[prop::kFileAs], "Boss");

    // The editor's contacts get the same name from the store, new or changed.
    NamingEditor editor;
    store.set_dialogs(&editor);
    uint32_t created = 0;
    // The editor fills in the names of the new, empty contact, and the store files it as "Berg,
    // Anna".
    ASSERT_EQ(store.create_and_edit({}, created), 1);
    ASSERT_EQ(store.load_item(created, item), 1);
    EXPECT_EQ(item.texts[prop::kFileAs], "Berg, Anna");

    // A row written without one keeps none until the store writes it again.
    store.set_file_as_order(FileAsOrder::FirstLast);
    ASSERT_EQ(
        store.set_props(given, std::vector<platform::StoreValue>{{prop::kFileAs, false, {}, 0}}),
        1);
    ASSERT_EQ(store.load_item(given, item), 1);
    EXPECT_EQ(item.texts.count(prop::kFileAs), 0u);
    ASSERT_EQ(store.edit(given), 1);
    ASSERT_EQ(store.load_item(given, item), 1);
    EXPECT_EQ(item.texts[prop::kFileAs], "Anna Berg");
}

TEST(FileAs, AComposedNameFollowsTheNewNamesAndATypedOneStays) {
    struct Case {
        std::map<uint32_t, std::string> before, after;
        const char* file_as;
    };
    const std::map<uint32_t, std::string> anna = {
        {prop::kFirstName, "Anna"}, {prop::kLastName, "Berg"}, {prop::kCompany, "Lindqvist Boats"}};
    // Takes the map by value, so each case gets its own copy with one text changed.
    auto with = [](std::map<uint32_t, std::string> texts, uint32_t id, const char* value) {
        texts[id] = value;
        return texts;
    };
    const auto renamed = with(anna, prop::kLastName, "Lind");
    // A file-as equal to the old names composed in any order is recomposed from the new names in
    // that same order. "Lindqvist Boats" standing in for absent names gives way to the names in
    // the store's last-first order. A typed, changed or cleared file-as is returned as the edit
    // left it.
    const Case cases[] = {
        // Composed in the store's order, or in another one: the new names in that order.
        {with(anna, prop::kFileAs, "Berg, Anna"), with(renamed, prop::kFileAs, "Berg, Anna"),
         "Lind, Anna"},
        {with(anna, prop::kFileAs, "Anna Berg"), with(renamed, prop::kFileAs, "Anna Berg"),
         "Anna Lind"},
        {with(anna, prop::kFileAs, "Lindqvist Boats (Berg, Anna)"),
         with(renamed, prop::kFileAs, "Lindqvist Boats (Berg, Anna)"),
         "Lindqvist Boats (Lind, Anna)"},
        // Filed under the company for want of names: names given later take over.
        {{{prop::kCompany, "Lindqvist Boats"}, {prop::kFileAs, "Lindqvist Boats"}},
         with(anna, prop::kFileAs, "Lindqvist Boats"), "Berg, Anna"},
        // Typed before, typed now, or cleared for the store to compose.
        {with(anna, prop::kFileAs, "Boss"), with(renamed, prop::kFileAs, "Boss"), "Boss"},
        {with(anna, prop::kFileAs, "Berg, Anna"), with(renamed, prop::kFileAs, "Chief"), "Chief"},
        {with(anna, prop::kFileAs, "Berg, Anna"), with(renamed, prop::kFileAs, ""), ""},
    };
    for (const Case& c : cases) {
        ContactItem before, after;
        before.texts = c.before;
        after.texts = c.after;
        // The failure message prints the file-as the edit left, which tells the cases apart.
        EXPECT_EQ(file_as_after_edit(before, after, FileAsOrder::LastFirst), c.file_as)
            << c.after.at(prop::kFileAs);
    }
}

// Renames the contact in the editor, leaving the file-as field as it shows it.
struct RenamingEditor : ContactDialogs {
    // Only the last name changes; the file-as keeps the value loaded from the store.
    bool edit(ContactItem& item) override {
        item.texts[prop::kLastName] = "Lind";
        return true;
    }
    uint32_t choose(const std::string&, const std::vector<ContactItem>&) override { return 0; }
    void show_card(const ContactItem&) override {}
};

TEST_F(StoreFileAs, ARenamedContactIsFiledUnderItsNewNameUnlessItsNameWasTyped) {
    const uint32_t composed = add({{prop::kFirstName, "Anna"}, {prop::kLastName, "Berg"}});
    const uint32_t typed =
        add({{prop::kFirstName, "Anna"}, {prop::kLastName, "Berg"}, {prop::kFileAs, "Boss"}});
    RenamingEditor editor;
    store.set_dialogs(&editor);
    ContactItem item;
    // The composed "Berg, Anna" becomes "Lind, Anna", while the typed "Boss" is kept across the
    // same rename.
    ASSERT_EQ(store.edit(composed), 1);
    ASSERT_EQ(store.load_item(composed, item), 1);
    EXPECT_EQ(item.texts[prop::kFileAs], "Lind, Anna");
    ASSERT_EQ(store.edit(typed), 1);
    ASSERT_EQ(store.load_item(typed, item), 1);
    EXPECT_EQ(item.texts[prop::kFileAs], "Boss");
}

}  // namespace
}  // namespace kelvaro::device
