// Duplicates already on the phone: found by the import's rule, joined keeping every number,
// address and the photo, or left apart when something would be lost.
#include "vcard_merge.h"
#include "vcard_fixture.h"

namespace kelvaro::testing {
namespace {

namespace prop = platform::prop;

// Runs the duplicate search over every contact loaded from the store, with the same number matcher
// the import uses.
struct StoredDuplicates : VcardFixture {
    std::vector<device::DuplicateGroup> find() {
        return device::find_stored_duplicates(contacts(), numbers());
    }
};

TEST_F(StoredDuplicates, AreFoundAndJoinedKeepingEverything) {
    // Anna Berg is added first, and the test expects her to be the contact the others are joined
    // into.
    const uint32_t anna = add({{prop::kFirstName, "Anna"},
                               {prop::kLastName, "Berg"},
                               {prop::kMobile, "+46 70 123 45 67"},
                               {prop::kNotes, "Neighbour"}});
    // Same number, other last name: this contact must stay out of the group.
    add({{prop::kFirstName, "Anna"}, {prop::kLastName, "Lind"}, {prop::kMobile, "070-123 45 67"}});
    // Differs from Anna only in letter case. It brings a home number, an e-mail, a category, a
    // note and a photo that Anna lacks.
    device::ContactItem twin;
    twin.texts = {{prop::kFirstName, "ANNA"},         {prop::kLastName, "berg"},
                  {prop::kMobile, "070-123 45 67"},   {prop::kHome, "+46 8 555 010 00"},
                  {prop::kEmail1, "anna@example.se"}, {prop::kCategories, "Friends"},
                  {prop::kNotes, "Gate code 1234"}};
    const std::string photo = read_bytes(fixture("photo.png"));
    twin.picture.assign(photo.begin(), photo.end());
    ASSERT_EQ(store.save_item(twin), 1);
    // Found again by the e-mail address the first one does not have.
    const uint32_t third = add({{prop::kFirstName, "Anna"},
                                {prop::kLastName, "Berg"},
                                {prop::kEmail2, "anna@example.se"},
                                {prop::kIm1, "xmpp:anna@example.se"}});

    // One group: the kept contact and its repeats in the order they were added.
    const std::vector<device::DuplicateGroup> groups = find();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].kept, anna);
    EXPECT_EQ(groups[0].repeats, (std::vector<uint32_t>{twin.object_id, third}));

    device::MergeReport report;
    // merge_stored_duplicates works on the groups find() returned, and report.joined counts each
    // repeat merged.
    ASSERT_TRUE(device::merge_stored_duplicates(db, store, groups, numbers(), report));
    EXPECT_EQ(report.joined, 2);
    EXPECT_TRUE(report.kept_apart.empty());
    const std::vector<device::ContactItem> items = contacts();
    ASSERT_EQ(items.size(), 2u);  // Anna Berg and Anna Lind
    device::ContactItem joined;
    ASSERT_EQ(store.load_item(anna, joined), 1);
    const Fields f = fields_of(joined);
    EXPECT_EQ(f.at("mobile"), "+46 70 123 45 67");  // the same number is not added twice
    EXPECT_EQ(f.at("home"), "+46 8 555 010 00");
    EXPECT_EQ(f.at("email1"), "anna@example.se");
    // The third contact's email2 is the address already taken from the twin, so it is not stored a
    // second time.
    EXPECT_EQ(f.count("email2"), 0u);
    EXPECT_EQ(f.at("im1"), "xmpp:anna@example.se");
    EXPECT_EQ(f.at("categories"), "Friends");
    // Notes from both contacts are joined with a newline, the kept contact's text first.
    EXPECT_EQ(f.at("notes"), "Neighbour\nGate code 1234");
    // The photo comes from the twin, since Anna has none.
    EXPECT_EQ(joined.picture, twin.picture);
    // After the merge no duplicates are left for a second run to find.
    EXPECT_TRUE(find().empty());
}

// Same name and a matching number make these a group, but their job titles differ.
TEST_F(StoredDuplicates, ARepeatThatWouldLoseAFieldStaysApart) {
    const uint32_t first = add({{prop::kFirstName, "Ola"},
                                {prop::kLastName, "Lund"},
                                {prop::kMobile, "+47 912 34 567"},
                                {prop::kJobTitle, "Pilot"}});
    const uint32_t second = add({{prop::kFirstName, "Ola"},
                                 {prop::kLastName, "Lund"},
                                 {prop::kMobile, "912 34 567"},
                                 {prop::kHome, "+47 22 00 00 00"},
                                 {prop::kJobTitle, "Captain"}});
    device::MergeReport report;
    // A title would be lost, so no field of the repeat is merged and nothing is deleted.
    ASSERT_TRUE(device::merge_stored_duplicates(db, store, find(), numbers(), report));
    EXPECT_EQ(report.joined, 0);
    // The entry reads "<repeat id> with <kept id>: <property> (the contact has another)".
    EXPECT_EQ(report.kept_apart,
              (std::vector<std::string>{std::to_string(second) + " with " + std::to_string(first) +
                                        ": TITLE (the contact has another)"}));
    EXPECT_EQ(contacts().size(), 2u);
    device::ContactItem unchanged;
    ASSERT_EQ(store.load_item(first, unchanged), 1);
    // The repeat's home number is not copied either: the contact stays as it was.
    EXPECT_EQ(fields_of(unchanged).count("home"), 0u);
}

}  // namespace
}  // namespace kelvaro::testing
