// Cards in the shapes phones (2.1, quoted-printable), mail programs (3.0, item groups, inline
// photos) and web address books (4.0) write, read field by field.
#include "vcard_fixture.h"

namespace kelvaro::testing {
namespace {

// One expected contact: the map fields_of must return for it, and optionally a file its photo must
// match.
struct Expected {
    Fields fields;
    const char* photo;  // fixture image the photo must equal byte for byte, or null
};

// One fixture file, its contacts in the order the cards appear, and the tally of properties the
// import must report as not kept, keyed by label with a count for each.
struct FixtureCase {
    const char* file;
    std::vector<Expected> contacts;
    device::FieldTally not_kept;
};

// Each entry is read field by field. The "photo" field shows the picture's size in bytes, and
// photo names the file holding the exact bytes.
const FixtureCase kFixtures[] = {
    {"phone_21.vcf",
     {{{{"first", "Пётр"},
        {"middle", "Сергеевич"},
        {"last", "Иванов"},
        {"file_as", "Иванов, Пётр Сергеевич"},
        {"mobile", "+7 912 345-67-89"},
        {"default", "mobile"},
        {"business", "+7 495 111-22-33"},
        {"home", "8 (495) 444-55-66"},
        {"business_fax", "+7 495 111-22-34"},
        {"email1", "petr.ivanov@example.ru"},
        {"company", "ООО Ромашка"},
        {"department", "Отдел продаж"},
        {"job_title", "Менеджер"},
        {"birthday", "1985-03-12"},
        {"notes", "Звонить после 18:00. Пароль от домофона — 1234.\nВторая строка заметки."},
        {"photo", "43 bytes"}},
       "photo.gif"},
      {{{"first", "Анна"},
        {"last", "Смирнова"},
        {"file_as", "Смирнова, Анна"},
        {"radio", "+7 (812) 765-43-21"},
        {"pager", "1234567"},
        {"car", "+7 921 000-11-22"}},
       nullptr},
      {{{"first", "Zoë"},
        {"last", "Müller"},
        {"file_as", "Müller, Zoë"},
        {"home_fax", "+49 30 1234567"},
        {"home", "+49 30 1234560"},
        {"home_street", "Hauptstr. 1"},
        {"home_city", "Berlin"},
        {"home_postcode", "10115"},
        {"home_country", "Germany"}},
       nullptr}},
     {{"X-IRMC-LUID", 1}}},
    {"mail_30.vcf",
     {{{{"first", "Jane"},
        {"middle", "Quinn"},
        {"last", "Doe"},
        {"file_as", "Doe, Jane Quinn"},
        {"suffix", "Jr."},
        {"nickname", "Janie"},
        {"company", "Northwind Labs"},
        {"department", "Research"},
        {"job_title", "Chief Scientist"},
        {"email1", "jane.doe@northwind.example"},
        {"email2", "jane@home.example"},
        {"email3", "janie@club.example"},
        {"mobile", "+1 (555) 010-0100"},
        {"default", "mobile"},
        {"home", "+1 555 010 0199"},
        {"business", "+1 555 010 0200"},
        {"business2", "+1 555 010 0201"},
        {"home_fax", "+1 555 010 0300"},
        {"pager", "+1 555 010 0400"},
        {"im1", "xmpp:jane@chat.example"},
        {"im2", "jane.doe.research"},
        {"web", "https://northwind.example/~jane"},
        {"birthday", "1979-02-28"},
        {"anniversary", "2004-09-18"},
        {"categories", "Favourites, Work, Book club"},
        {"notes", "Met at the 2019 conference.\nPrefers e-mail, not calls; evenings only."},
        {"spouse", "John Doe"},
        {"children", "Ann, Bob"},
        {"home_street", "1 Main St"},
        {"home_city", "Springfield"},
        {"home_postcode", "12345"},
        {"home_country", "USA"},
        {"photo", "313 bytes"}},
       "photo.jpg"},
      {{{"file_as", "Acme Plumbing"},
        {"company", "Acme Plumbing"},
        {"business", "+1 555 010 0900"},
        {"business2", "+1 555 010 0901"},
        {"web", "http://acme-plumbing.example"}},
       nullptr}},
     {{"N (honorific prefix)", 1},
      {"PHOTO (a link, not fetched)", 1},
      {"PRODID", 1},
      {"X-ABLABEL", 1}}},
    {"web_40.vcf",
     {{{{"first", "Anna"},
        {"last", "Berg"},
        {"file_as", "Berg, Anna"},
        {"mobile", "+46-70-123-45-67"},
        {"default", "mobile"},
        {"business", "+46-8-555-010-00"},
        {"email1", "anna.berg@example.se"},
        {"im1", "xmpp:anna@example.se"},
        {"anniversary", "2010-06-12"},
        {"birthday", "--05-17"},
        {"photo", "83 bytes"}},
       "photo.png"}},
     {{"GENDER", 1}, {"KIND", 1}, {"LANG", 1}}},
};

// Every fixture is imported into the same database, one after another, and each must match its
// expectations exactly.
TEST_F(VcardFixture, FixturesAreReadFieldByField) {
    for (const FixtureCase& c : kFixtures) {
        SCOPED_TRACE(c.file);
        // Removes the contacts left by the previous file, so added and the contact list count only
        // this file's cards.
        for (const device::ContactItem& old : contacts()) store.delete_item(old.object_id);
        const device::ImportReport report = import_text(read_bytes(fixture(c.file)));
        EXPECT_EQ(report.exit_code(), 0);
        EXPECT_TRUE(report.refused.empty());
        // Each card becomes a new contact. No merge is asked for and nothing is refused.
        EXPECT_EQ(report.added, static_cast<int>(c.contacts.size()));
        // The tally must match exactly: a property the import starts keeping, or stops keeping,
        // fails this check.
        EXPECT_EQ(report.not_kept, c.not_kept);
        const std::vector<device::ContactItem> items = contacts();
        // ASSERT, so the loop below never indexes past either list.
        ASSERT_EQ(items.size(), c.contacts.size());
        for (size_t i = 0; i < items.size(); ++i) {
            // Pairs stored contacts with cards by position, so load_all must return them in the
            // order the cards were read.
            EXPECT_EQ(fields_of(items[i]), c.contacts[i].fields) << "contact " << i;
            if (c.contacts[i].photo) {
                // The picture is compared as a byte string against the fixture image, so any
                // re-encoding of the photo fails the test.
                const std::string photo(items[i].picture.begin(), items[i].picture.end());
                EXPECT_EQ(photo, read_bytes(fixture(c.contacts[i].photo)));
            }
        }
    }
}

// The program reads every character of the texts as the card gave it.
TEST_F(VcardFixture, EveryCharacterReachesTheProgram) {
    import_text(read_bytes(fixture("phone_21.vcf")));
    // A second store over the same database stands for the program reading the contacts, apart
    // from the fixture's store that wrote them.
    device::SqliteContactStore program_side(db);
    const std::vector<device::ContactItem> items = contacts();
    const uint32_t ids[] = {platform::prop::kFirstName, platform::prop::kLastName};
    std::vector<platform::StoreValue> values;
    // get_props fills values in the order of ids, so values[0] is the first name and values[1] the
    // last name.
    ASSERT_EQ(program_side.get_props(items[0].object_id, ids, values), 1);
    EXPECT_EQ(values[0].text, "Пётр");
    EXPECT_EQ(values[1].text, "Иванов");
    // items[2] is the third card of phone_21.vcf, the one with the German umlauts.
    ASSERT_EQ(program_side.get_props(items[2].object_id, ids, values), 1);
    EXPECT_EQ(values[0].text, "Zoë");

    // Clears the phone contacts so the alphabets file is counted alone.
    for (const device::ContactItem& old : contacts()) store.delete_item(old.object_id);
    const device::ImportReport report = import_text(read_bytes(fixture("alphabets.vcf")));
    EXPECT_EQ(report.added, 9);
    std::vector<std::string> names;
    for (const device::ContactItem& item : contacts())
        names.push_back(item.texts.at(platform::prop::kFileAs));
    // The nine file-as names must come back in card order, letters from Turkish, Polish, Czech,
    // Greek and Cyrillic scripts unchanged.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Öztürk, Ali", "Wiśniewski, Łukasz", "Müller, Jürgen",
                         "García Núñez, Lucía", "Dvořák, Jiří", "Παπαδόπουλος, Γιώργος",
                         "Тимофеев, Андрей Ёлкин", "Коваленко, Олексій", "Smith, John"}));
}

// A one-contact card set against a stored Jane Doe, and whether the import must take it for the
// same person.
struct DuplicateCase {
    const char* name;
    const char* card;
    bool duplicate;
};

// Worked through the cases: a shared number, matched even when written with another prefix, or an
// e-mail matched without regard to case, together with the same name makes a duplicate. The name
// is matched without case ("doe;JANE"). A name alone, a number alone, or the same digits under
// another country code do not. In the last case the e-mail alone decides.
const DuplicateCase kDuplicates[] = {
    {"same name, number with another prefix",
     "N:doe;JANE\nTEL;TYPE=HOME:(555) 010-0100\nEMAIL:new@example.org", true},
    {"same name, same e-mail in another case", "N:Doe;Jane\nEMAIL:Jane@Example.ORG", true},
    {"same name, nothing shared", "N:Doe;Jane\nTEL:+1 555 999 0000", false},
    {"same number, another name", "N:Doe;John\nTEL:+1 555 010 0100", false},
    {"same name, the same digits in another country", "N:Doe;Jane\nTEL:+44 555 010 0100", false},
    {"same name and e-mail, a number abroad",
     "N:Doe;Jane\nEMAIL:jane@example.org\nTEL;TYPE=HOME:0044 555 010 0100", true},
};

// Each case runs twice. Without merge a duplicate is only counted and still added as a second
// contact. With merge it is joined into Jane and no second contact appears.
TEST_F(VcardFixture, RepeatedContactsAreCountedOrMerged) {
    for (const DuplicateCase& c : kDuplicates) {
        for (bool merge : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (merge ? ", --merge" : ""));
            for (const device::ContactItem& old : contacts()) store.delete_item(old.object_id);
            const uint32_t jane = add({{platform::prop::kFirstName, "Jane"},
                                       {platform::prop::kLastName, "Doe"},
                                       {platform::prop::kMobile, "+1 555 010 0100"},
                                       {platform::prop::kEmail1, "jane@example.org"}});
            // Wraps the case's lines in a 3.0 card. The lines end in a bare newline.
            const device::ImportReport report = import_text(
                std::string("BEGIN:VCARD\nVERSION:3.0\n") + c.card + "\nEND:VCARD\n", merge);
            EXPECT_EQ(report.exit_code(), 0);
            const bool merged = c.duplicate && merge;
            EXPECT_EQ(report.merged, merged ? 1 : 0);
            EXPECT_EQ(report.duplicates, c.duplicate && !merge ? 1 : 0);
            const std::vector<device::ContactItem> items = contacts();
            // Two contacts whenever nothing was merged, including the duplicate counted without
            // merge.
            ASSERT_EQ(items.size(), merged ? 1u : 2u);
            // Only the first case. Its home number (555) 010-0100 matches Jane's mobile, so
            // merging adds no home field. Its new e-mail lands in email2 because email1 is taken.
            if (merged && std::string(c.name).starts_with("same name, number")) {
                // The known number is not added twice; the new ones join the contact.
                const Fields f = fields_of(items[0]);
                EXPECT_EQ(items[0].object_id, jane);
                EXPECT_EQ(f.at("mobile"), "+1 555 010 0100");
                EXPECT_EQ(f.count("home"), 0u);
                EXPECT_EQ(f.at("email2"), "new@example.org");
            }
            // Matched by e-mail only. The 0044 number is not Jane's +1 number, so it joins her as
            // a home number.
            if (merged && std::string(c.name).ends_with("abroad")) {
                // Another country's number is not the one the contact has.
                EXPECT_EQ(fields_of(items[0]).at("home"), "0044 555 010 0100");
            }
        }
    }
}

// Two cards of one person in one file become one contact with --merge.
TEST_F(VcardFixture, MergeJoinsCardsOfTheSameFile) {
    // Neither card has a VERSION line. The second card's 070-123 45 67 matches the first card's
    // +46 70 number, which makes it a repeat within the file.
    const device::ImportReport report = import_text(
        "BEGIN:VCARD\nN:Berg;Anna\nTEL;CELL:+46 70 123 45 67\nEND:VCARD\n"
        "BEGIN:VCARD\nN:Berg;Anna\nTEL;CELL:070-123 45 67\nTEL;WORK:+46 8 555 010 00\n"
        "NOTE:second card\nEND:VCARD\n",
        true);
    // The first card is added, the second merged into it rather than counted as a new contact.
    EXPECT_EQ(report.added, 1);
    EXPECT_EQ(report.merged, 1);
    const std::vector<device::ContactItem> items = contacts();
    ASSERT_EQ(items.size(), 1u);
    const Fields f = fields_of(items[0]);
    // The mobile keeps the first card's spelling. The work number and note come from the second
    // card, since the first has neither.
    EXPECT_EQ(f.at("mobile"), "+46 70 123 45 67");
    EXPECT_EQ(f.at("business"), "+46 8 555 010 00");
    EXPECT_EQ(f.at("notes"), "second card");
}

}  // namespace
}  // namespace kelvaro::testing
