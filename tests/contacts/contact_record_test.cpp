/*
 * Covers filling records from store values, the sorted contact list, the packed detail buffer and
 * the cursor. FillTest builds one StoreValue slot per entry of kContactProperties with only the
 * object id present. Each fill test marks more values present and runs fill_record, which gives
 * the list text, letter, phones, lists and details. The list tests run once without a collation
 * and once with an English ICU collation, and check that insert_all orders exactly as repeated
 * insert does. The ContactDetails tests check that texts, phones and lists share one buffer yet
 * read back on their own through copies, moves and lay_out_together.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <tuple>

#include "config/settings.h"
#include "config/time_convert.h"
#include "contact_fixtures.h"
#include "contacts/contact_cursor.h"
#include "contacts/no_year.h"
#include "contacts/record_fill.h"
#include "contacts/store_properties.h"
#include "hosts/device/icu_collation.h"

namespace kelvaro {
namespace {

using platform::StoreValue;

// The list's two orders: the code page's without a collation, and an English program's.
struct ListOrders {
    std::unique_ptr<platform::Collation> icu = platform::IcuCollations().open("en");
    // A null entry stands for the code page's order, so every list test runs once per order.
    std::vector<const platform::Collation*> all() const { return {nullptr, icu.get()}; }
};

struct FillTest : ::testing::Test {
    Language language = testing::test_language();
    Settings settings;
    FillEnv env;
    // Indexed by ContactValue; each slot carries the property id at its index and starts absent.
    std::array<StoreValue, kValueCount> values{};

    FillTest() {
        settings.Contact_text_format = "[%l][ %f]";
        settings.Contact_phone_format = "[%t: %p]";
        env.settings = &settings;
        env.language = &language;
        env.templates.language = &language;
        env.short_date_format = "dd.MM.yyyy";
        // fill_record fails without an object id, as the last step of EdgesOfTheValues shows, so
        // every test starts with one.
        for (int i = 0; i < kValueCount; ++i) values[i].id = kContactProperties[i];
        set_number(kValueObjectId, 42);
    }
    void set_text(ContactValue v, const char* text) {
        values[v].present = true;
        values[v].text = text;
    }
    void set_number(ContactValue v, uint64_t n) {
        values[v].present = true;
        values[v].number = n;
    }
};

TEST_F(FillTest, CategoriesFavouriteAndTexts) {
    // Categories are split at commas. A leading space is dropped but a trailing one is kept, and
    // the favourites category is recognised whatever its case.
    set_text(kValueCategories, "Work, Friends ,fAVOURITES");
    set_text(kValueLastName, "Petrov");
    set_text(kValueFirstName, "Ivan");
    set_text(kValueEmail2, "second@x.org");
    // The empty Email1 adds nothing, so only Email2 ends up in the e-mail list.
    set_text(kValueEmail1, "");
    // The extra time within the day does not change the shown date; 29 February 1980 checks a leap
    // day.
    set_number(kValueBirthday, file_time_from_date(1980, 2, 29) + 12345);
    ContactRecord r;
    ASSERT_EQ(fill_record(r, values, env), 1);
    ASSERT_EQ(r.categories().size(), 3u);
    EXPECT_EQ(std::string(r.categories()[0]), "Work");
    EXPECT_EQ(std::string(r.categories()[1]), "Friends ");
    EXPECT_EQ(std::string(r.categories()[2]), "fAVOURITES");
    EXPECT_EQ(r.favourite, 1);
    EXPECT_EQ(r.list_text.str(), "Petrov Ivan");
    // The letter is the first letter of the list text, which starts with the last name.
    EXPECT_EQ(r.letter.str(), "P");
    ASSERT_EQ(r.emails().size(), 1u);
    EXPECT_EQ(r.details.get(kDetailBirthday), "29.02.1980");
    EXPECT_EQ(r.store_id, 42u);
}

// The addresses come in kind order, each with its five parts; a kind whose parts are all
// missing or empty has no address, and the texts of other lists are not disturbed.
TEST_F(FillTest, PostalAddresses) {
    using namespace platform;
    // address_value turns an address kind and part into the value's index; the cast makes that
    // index a ContactValue.
    set_text(static_cast<ContactValue>(address_value(kAddressWork, kAddressStreet)),
             "12 Dock Road\nUnit 4");
    set_text(static_cast<ContactValue>(address_value(kAddressWork, kAddressCountry)), "UK");
    // The home address's only part is an empty street, so home gets no address.
    set_text(static_cast<ContactValue>(address_value(kAddressHome, kAddressStreet)), "");
    set_text(static_cast<ContactValue>(address_value(kAddressOther, kAddressLocality)), "Visby");
    // An Im1 value goes into the messenger list and must survive beside the addresses.
    set_text(kValueIm1, "xmpp:a@b");
    ContactRecord r;
    ASSERT_EQ(fill_record(r, values, env), 1);
    const std::vector<PostalAddress> a = r.addresses();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].kind, kAddressWork);
    EXPECT_EQ(a[0].parts,
              (std::array<std::string_view, 5>{"12 Dock Road\nUnit 4", "", "", "", "UK"}));
    EXPECT_EQ(a[1].kind, kAddressOther);
    EXPECT_EQ(a[1].part(kAddressLocality), "Visby");
    ASSERT_EQ(r.messengers().size(), 1u);
    EXPECT_EQ(r.messengers()[0], "xmpp:a@b");
}

// A birthday stored without its year (the year 1604) is shown without it, whatever the
// device's short date pattern; other years keep theirs.
TEST_F(FillTest, BirthdayWithoutYearIsShownWithoutIt) {
    struct Case {
        const char* pattern;
        int year;
        const char* shown;
    };
    const Case cases[] = {
        {"dd.MM.yyyy", kNoYear, "17.05"},        {"M/d/yyyy", kNoYear, "5/17"},
        {"yyyy-MM-dd", kNoYear, "05-17"},        {"dd.MM.yy", kNoYear, "17.05"},
        {"d MM yyyy 'y.'", kNoYear, "17 05 y."}, {"dd.MM.yyyy", 1605, "17.05.1605"},
    };
    // With the list format "%b" the list text is only the birthday, so the list text and the
    // detail are both compared with the expected date.
    settings.Contact_text_format = "%b";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        env.short_date_format = c.pattern;
        // Refilling the same values for each case only changes the birthday and the date pattern.
        set_number(kValueBirthday, file_time_from_date(c.year, 5, 17));
        ContactRecord r;
        ASSERT_EQ(fill_record(r, values, env), 1);
        EXPECT_EQ(r.details.get(kDetailBirthday), c.shown);
        EXPECT_EQ(r.list_text.str(), c.shown);
    }
}

TEST_F(FillTest, PhoneOrderAndDefaultNumber) {
    set_text(kValueHome, "222");
    set_text(kValueMobile, "111");
    set_text(kValueHomeFax, "333");
    // An empty Business2 adds no phone, which leaves three.
    set_text(kValueBusiness2, "");
    set_number(kValueDefaultNumber, platform::prop::kHome);
    ContactRecord r;
    ASSERT_EQ(fill_record(r, values, env), 1);
    ASSERT_EQ(r.phone_count(), 3);
    // The phones come in the fill's kind order: mobile, then home, then fax.
    EXPECT_EQ(std::string(r.phones()[0].number), "111");
    EXPECT_EQ(std::string(r.phones()[1].number), "222");
    // The default phone carries its property id negated.
    EXPECT_EQ(r.phones()[1].property, -static_cast<int32_t>(platform::prop::kHome));
    EXPECT_EQ(r.phones()[2].kind, kPhoneFax);
    EXPECT_EQ(r.current_phone, 1);
    EXPECT_EQ(r.preferred_phone, 1);
    EXPECT_EQ(shown_phone_text(r, env.settings->Contact_phone_format.view(), env.templates).str(),
              "Home: 222");

    // A default number the record does not hold leaves the first phone current.
    set_number(kValueDefaultNumber, platform::prop::kPager);
    ASSERT_EQ(fill_record(r, values, env), 1);
    EXPECT_EQ(r.current_phone, 0);
    EXPECT_GT(r.phones()[1].property, 0);
}

TEST_F(FillTest, EdgesOfTheValues) {
    ContactRecord r;
    // With only the object id the fill still succeeds, giving no phones, current phone 0 and an
    // empty letter.
    ASSERT_EQ(fill_record(r, values, env), 1);
    EXPECT_EQ(r.phone_count(), 0);
    EXPECT_EQ(r.current_phone, 0);
    EXPECT_EQ(r.letter.str(), "");

    set_text(kValueLastName, "ёlkin");
    std::string long_number(150, '5');
    set_text(kValueMobile, long_number.c_str());
    std::string long_name(300, 'n');
    set_text(kValueFirstName, long_name.c_str());
    ASSERT_EQ(fill_record(r, values, env), 1);
    // The letter of "ёlkin" comes out as the upper-case letter Е, folded from ё.
    EXPECT_EQ(r.letter.str(), "Е");
    // Numbers are cut to 99 characters and detail texts to 254 bytes, as these long inputs show.
    EXPECT_EQ(r.phones()[0].number.length(), 99);
    EXPECT_EQ(r.details.get(kDetailFirstName).size(), 254u);

    // Without an object id the fill returns 0.
    values[kValueObjectId].present = false;
    EXPECT_EQ(fill_record(r, values, env), 0);
}

TEST(ContactListOrder, SortedInsertWithCyrillic) {
    const ListOrders orders;
    for (const platform::Collation* collation : orders.all()) {
        SCOPED_TRACE(collation ? "ICU" : "code page");
        ContactList list;
        list.set_collation(collation);
        // Each record gets its store id and list text before insert takes ownership of it.
        auto add = [&](const char* text, uint32_t id) {
            auto r = std::make_unique<ContactRecord>();
            r->store_id = id;
            r->list_text = text;
            return list.insert(std::move(r));
        };
        add("Женя", 1);
        add("Ева", 2);
        ContactRecord* yo = add("Ёлка", 3);  // Ёлка: sorts as Елка, after Ева
        add("zed", 4);
        add("Adam", 5);
        ContactRecord* first_same = add("same", 6);
        ContactRecord* second_same = add("SAME", 7);
        add("m", 0);  // a record from no store: later records pass over it
        add("k", 8);
        std::vector<uint32_t> order;
        for (ContactRecord* r = list.first(); r; r = r->next) order.push_back(r->store_id);
        // Latin comes before Cyrillic. "SAME", inserted later, comes before the equal "same". "k"
        // lands after "m" only because of the record with id 0.
        EXPECT_EQ(order, (std::vector<uint32_t>{5, 0, 8, 7, 6, 4, 2, 3, 1}));
        EXPECT_EQ(second_same->next, first_same);
        EXPECT_EQ(yo->previous->store_id, 2u);

        // unlink hands ownership back. Reinserting after the text change moves the record to the
        // front and keeps the count at 9.
        auto owned = list.unlink(yo);
        yo->list_text = "aaa";
        list.insert(std::move(owned));
        EXPECT_EQ(list.first(), yo);
        EXPECT_EQ(list.size(), 9);
    }
}

// The start-up load links all records at once; the order must be exactly the one inserting
// them one by one gives: case-folded text order, a later equal text first.
TEST(ContactListOrder, InsertAllMatchesInsertingInTurn) {
    // Also texts that share their first 16 bytes or end right there.
    const char* texts[] = {"same",
                           "SAME",
                           "Same",
                           "",
                           "Ёлка",
                           "Елка",
                           "b",
                           "B",
                           "a",
                           "ab",
                           "елка",
                           "Johnson, Jessica",
                           "JOHNSON, JESSICA",
                           "Johnson, Jessica A",
                           "johnson, jessica b",
                           "Johnson, Jessic",
                           "Johnson, Jessica ё",
                           "Johnson, Jessica Еz"};
    const ListOrders orders;
    for (const platform::Collation* collation : orders.all()) {
        SCOPED_TRACE(collation ? "ICU" : "code page");
        // The fixed seed makes every run draw the same texts.
        std::mt19937 random(14);
        for (int round = 0; round < 20; ++round) {
            ContactList one_by_one, all_at_once;
            one_by_one.set_collation(collation);
            all_at_once.set_collation(collation);
            std::vector<ContactRecord> batch;
            auto record = [](uint32_t id, const char* text) {
                auto r = std::make_unique<ContactRecord>();
                r->store_id = id;
                r->list_text = text;
                return r;
            };
            for (uint32_t id = 1; id <= 60; ++id) {
                // Sixty draws from eighteen texts must repeat some texts, which exercises the rule
                // for equal texts.
                const char* text = texts[(random() >> 8) % std::size(texts)];
                one_by_one.insert(record(id, text));
                // insert_all takes records by value, so each one is moved out of a fresh heap
                // record.
                batch.push_back(std::move(*record(id, text)));
            }
            all_at_once.insert_all(std::move(batch));
            std::vector<uint32_t> expected, got;
            for (ContactRecord* r = one_by_one.first(); r; r = r->next)
                expected.push_back(r->store_id);
            for (ContactRecord* r = all_at_once.first(); r; r = r->next) {
                got.push_back(r->store_id);
                if (r->next) {
                    // insert_all must link previous as well as next.
                    EXPECT_EQ(r->next->previous, r);
                }
            }
            EXPECT_EQ(got, expected) << "round " << round;
            EXPECT_EQ(all_at_once.size(), 60);
        }
    }
}

TEST(ContactDetails, EachTextKeptApartInOneBuffer) {
    ContactDetails d;
    EXPECT_EQ(d.get(kDetailFirstName), "");
    d.set(kDetailLastName, "Petrov");
    d.set(kDetailSuffix, "Jr.");
    d.set(kDetailFirstName, std::string_view("Iv\0an", 5));  // a text ends at its 0
    // Setting an empty text clears the last name back to empty.
    d.set(kDetailLastName, "");
    // The copy must keep its own texts after the original is cleared.
    const ContactDetails copy = d;
    d.clear();
    for (int i = 0; i < kDetailCount; ++i) {
        const auto which = static_cast<ContactDetail>(i);
        EXPECT_EQ(copy.get(which), which == kDetailFirstName ? "Iv"
                                   : which == kDetailSuffix  ? "Jr."
                                                             : "")
            << i;
        EXPECT_EQ(d.get(which), "");
    }
}

TEST(ContactDetails, PhonesAndListsShareTheBufferWithTheTexts) {
    ContactDetails d;
    d.set(kDetailCompany, "Acme");
    // A negative property and an empty number must both survive the round trip.
    d.set_phones({PhoneEntry{kPhoneMobile, 0x0096001F, "+7 912 345-67-89"},
                  PhoneEntry{kPhoneHome, -0x0099001F, ""}, PhoneEntry{kPhonePager, 7, "5"}});
    d.set_list(kEmailList, {"a@x.org", "b@y.org"});
    d.add_text(kCategoryList, "Work");
    // Changes phone 0's property in place, and the later set of the last name must not undo it.
    d.set_phone_property(0, -0x0096001F);
    d.set(kDetailLastName, "Lee");  // rebuilding keeps every other part
    const ContactDetails copy = d;
    d.clear();
    EXPECT_TRUE(d.phones().empty());
    EXPECT_TRUE(d.list(kEmailList).empty());

    std::vector<std::tuple<int, int32_t, std::string>> phones;
    for (const PhoneEntry p : copy.phones()) phones.emplace_back(p.kind, p.property, p.number);
    EXPECT_EQ(phones, (std::vector<std::tuple<int, int32_t, std::string>>{
                          {kPhoneMobile, -0x0096001F, "+7 912 345-67-89"},
                          {kPhoneHome, -0x0099001F, ""},
                          {kPhonePager, 7, "5"}}));
    EXPECT_EQ(copy.phones()[2].number, "5");
    EXPECT_EQ(copy.get(kDetailCompany), "Acme");
    EXPECT_EQ(copy.get(kDetailLastName), "Lee");
    std::vector<std::string_view> emails;
    for (std::string_view e : copy.list(kEmailList)) emails.push_back(e);
    EXPECT_EQ(emails, (std::vector<std::string_view>{"a@x.org", "b@y.org"}));
    EXPECT_EQ(copy.list(kEmailList)[1], "b@y.org");
    EXPECT_EQ(copy.list(kCategoryList)[0], "Work");
    EXPECT_TRUE(copy.list(kMessengerList).empty());
}

TEST(ContactDetails, AllTextsInOneWalkAsEachIsRead) {
    ContactDetails d;
    // all() on empty details gives empty texts.
    EXPECT_EQ(d.all()[kDetailFirstName], "");
    d.set_phones(
        {PhoneEntry{kPhoneMobile, 0x0096001F, "+7 912 345-67-89"}, PhoneEntry{kPhoneHome, 3, ""}});
    d.set(kDetailFirstName, "Алёна");
    d.set(kDetailCompany, "Acme");
    d.set(kDetailAnniversary, "12.05");
    d.add_text(kEmailList, "a@x.org");
    const std::array<std::string_view, kDetailCount> all = d.all();
    // all() must match get() for every detail, including details never set.
    for (int i = 0; i < kDetailCount; ++i)
        EXPECT_EQ(all[i], d.get(static_cast<ContactDetail>(i))) << i;
}

// Details moved into one shared block keep every text; a change, a move or the end of any of
// them leaves the others as they were (the block goes with the last one).
TEST(ContactDetails, LaidOutTogetherKeepTheirTextsThroughChanges) {
    // An empty name gives neither a name nor an e-mail, and an empty number gives no phone, so the
    // second details hold nothing.
    auto make = [](const char* name, const char* number) {
        ContactDetails d;
        if (*name) d.set(kDetailFirstName, name);
        if (*number) d.set_phones({PhoneEntry{kPhoneMobile, 5, number}});
        if (*name) d.add_text(kEmailList, "x@y.org");
        return d;
    };
    const char* names[] = {"Алёна", "", "Zoë", "Bob"};
    const char* numbers[] = {"+7 912", "", "", "555"};
    // The details live on the heap so that reset() ends all four at once, while moved and copied
    // must outlive them.
    auto details = std::make_unique<std::vector<ContactDetails>>();
    for (int i = 0; i < 4; ++i) details->push_back(make(names[i], numbers[i]));
    std::vector<ContactDetails*> order = {&(*details)[3], &(*details)[1], &(*details)[0],
                                          &(*details)[2]};
    // Packs the given details into one shared block, in the order of the pointers.
    ContactDetails::lay_out_together(order);
    auto expect_as_made = [&](const ContactDetails& d, int i) {
        EXPECT_EQ(d.get(kDetailFirstName), names[i]) << i;
        EXPECT_EQ(d.phones().empty() ? "" : d.phones()[0].number, numbers[i]) << i;
        EXPECT_EQ(d.list(kEmailList).size(), *names[i] ? 1u : 0u) << i;
    };
    for (int i = 0; i < 4; ++i) expect_as_made((*details)[i], i);
    EXPECT_EQ((*details)[1].data(), nullptr);  // nothing to keep: no piece of the block
    // Laid out in the order given.
    EXPECT_LT((*details)[3].data(), (*details)[0].data());
    EXPECT_LT((*details)[0].data(), (*details)[2].data());

    (*details)[0].set(kDetailCompany, "Acme");
    (*details)[0].set_phone_property(0, -5);
    (*details)[3].set_phone_property(0, -7);  // in place, in the block
    // A move out of the block and a copy of details in it must both stay readable after the vector
    // is freed.
    ContactDetails moved = std::move((*details)[2]);
    ContactDetails copied = (*details)[3];
    details.reset();
    EXPECT_EQ(moved.get(kDetailFirstName), "Zoë");
    EXPECT_EQ(copied.phones()[0].number, "555");
    EXPECT_EQ(copied.phones()[0].property, -7);
    ContactDetails again;
    again = std::move(moved);
    EXPECT_EQ(again.list(kEmailList)[0], "x@y.org");
}

TEST(ContactCursorWalk, ListAndHistory) {
    ContactList list;
    for (uint32_t id : {1u, 2u}) {
        auto r = std::make_unique<ContactRecord>();
        r->store_id = id;
        r->list_text = id == 1 ? "a" : "b";
        list.insert(std::move(r));
    }
    ContactCursor cursor;
    // walk_list starts at the list's first record.
    cursor.walk_list(&list);
    EXPECT_EQ(cursor.current->store_id, 1u);
    EXPECT_EQ(cursor.next()->store_id, 2u);
    EXPECT_EQ(cursor.index, 1);
    // Past the end, next() returns null and sets index and current back to the first record.
    EXPECT_EQ(cursor.next(), nullptr);
    EXPECT_EQ(cursor.index, 0);
    EXPECT_EQ(cursor.current->store_id, 1u);

    // A record in no list stands in for a history entry that has no known contact.
    ContactRecord placeholder;
    ContactRecord* known = list.first();
    known->details.add_phone(PhoneEntry{kPhoneMobile, 0x0096001F, "1"});
    HistoryList history;
    HistoryNode* a = history.append();
    a->contact = &placeholder;
    a->number = "555";
    a->label = "10:00 | 555";
    HistoryNode* b = history.append();
    b->contact = known;
    b->number = "1";
    b->label = "09:00 | a";
    // walk_history starts at the first appended node. A contact without phones shows the node's
    // number as list text, and each contact shows the node's label as phone text.
    cursor.walk_history(&history);
    EXPECT_EQ(cursor.current, &placeholder);
    EXPECT_EQ(placeholder.list_text.str(), "555");
    EXPECT_EQ(placeholder.phone_text.str(), "10:00 | 555");
    EXPECT_EQ(cursor.next(), known);
    EXPECT_EQ(known->list_text.str(), "a");  // a contact with phones keeps its name
    EXPECT_EQ(known->phone_text.str(), "09:00 | a");
    EXPECT_EQ(cursor.next(), nullptr);
    // After the end, current_entry is back at the first node.
    EXPECT_EQ(cursor.current_entry, a);
}

}  // namespace
}  // namespace kelvaro
