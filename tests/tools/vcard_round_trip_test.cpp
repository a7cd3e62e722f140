// Exported cards read back into a fresh database give the same contacts: every mapped field,
// the photo byte for byte.
#include <filesystem>

#include "vcard_export.h"
#include "vcard_fixture.h"

namespace kelvaro::testing {
namespace {

// Exports the fixture's contacts, imports the cards into a second database, and compares the two
// sets of contacts.
struct RoundTrip : VcardFixture {
    // Writes every stored contact in the given version. The properties that version has no place
    // for are counted in not_written.
    std::string export_all(device::VcardVersion version, device::FieldTally& not_written) {
        std::ostringstream out;
        std::string error;
        // An empty id list exports all contacts, and the return value must equal the number of
        // contacts written. The error text is shown on failure.
        EXPECT_EQ(export_vcards(store, {}, version, out, not_written, error),
                  static_cast<int>(contacts().size()))
            << error;
        return out.str();
    }
    // The cards imported into a database of their own.
    std::vector<device::ContactItem> read_back(const std::string& cards) {
        // A separate database under dir/other, so the read-back contacts never mix with the
        // exported ones.
        const std::string other = dir + "/other";
        std::filesystem::create_directories(other);
        device::DeviceDatabase other_db(other + "/device.db", log);
        device::SqliteContactStore other_store(other_db);
        device::VcardImporter importer(other_db, other_store, numbers(), false);
        device::ImportReport report;
        std::istringstream in(cards);
        importer.import_stream(in, "exported.vcf", report);
        EXPECT_EQ(report.exit_code(), 0);
        // Nothing from an exported card may be dropped. The name of the first dropped property is
        // only worked out when this check fails, and then the tally has at least one entry.
        EXPECT_TRUE(report.not_kept.empty()) << report.not_kept.begin()->first;
        std::vector<device::ContactItem> items;
        EXPECT_EQ(other_store.load_all(items, true), 1);
        // The directory is removed once the contacts are in memory, so each call starts from a new
        // database.
        std::filesystem::remove_all(other);
        return items;
    }
    // Compares contacts pairwise by position, so both loads must return the same order.
    void expect_same(const std::vector<device::ContactItem>& a,
                     const std::vector<device::ContactItem>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(fields_of(a[i]), fields_of(b[i])) << "contact " << i;
            EXPECT_EQ(a[i].picture, b[i].picture) << "contact " << i;
        }
    }
    // A contact with every field the store keeps.
    void add_complete_contact() {
        device::ContactItem item;
        std::string error;
        // The values carry semicolons, commas, colons, backslashes, newlines and non-Latin
        // letters, which the export must escape. They also include the leap day 2024-02-29, a 1601
        // date and a default number in business2.
        for (const char* field : {"first=Ёлка",
                                  "middle=M.",
                                  "last=O'Neil; Sr",
                                  "file_as=Neil, Ёлка (work)",
                                  "suffix=III",
                                  "nickname=Ёлочка",
                                  "company=Acme; Sons, Ltd",
                                  "department=R\\D",
                                  "job_title=Boss",
                                  "mobile=+7 900 000-00-01",
                                  "business=+7 900 000-00-02",
                                  "business2=+7 900 000-00-03",
                                  "home=+7 900 000-00-04",
                                  "home2=+7 900 000-00-05",
                                  "business_fax=+7 900 000-00-06",
                                  "home_fax=+7 900 000-00-07",
                                  "car=+7 900 000-00-08",
                                  "radio=+7 900 000-00-09",
                                  "sim=+7 900 000-00-10",
                                  "company_phone=+7 900 000-00-11",
                                  "assistant=+7 900 000-00-12",
                                  "pager=+7 900 000-00-13",
                                  "default=business2",
                                  "web=http://example.org/a,b;c",
                                  "categories=Favourites, Семья, Work",
                                  "email1=a@example.org",
                                  "email2=b@example.org",
                                  "email3=c@example.org",
                                  "im1=xmpp:a@example.org",
                                  "im2=sip:b@example.org",
                                  "im3=skype:c",
                                  "spouse=Анна",
                                  "children=Петя, Маша",
                                  "birthday=1601-01-01",
                                  "anniversary=2024-02-29",
                                  "ringtone=Звонок.wav",
                                  "notes=Line one; with: colon,\nline two \\ backslash",
                                  "home_street=Hauptstraße 5; Hinterhaus\nAufgang B, 3. OG",
                                  "home_city=München",
                                  "home_region=Bayern",
                                  "home_postcode=80331",
                                  "home_country=Deutschland",
                                  "work_street=12 Dock Road",
                                  "work_city=Harbourton",
                                  "work_region=Kent",
                                  "work_postcode=CT1 2AB",
                                  "work_country=United Kingdom",
                                  "other_street=Страна 1\\2",
                                  "other_city=Москва",
                                  "other_region=Московская обл.",
                                  "other_postcode=101000",
                                  "other_country=Россия"})
            ASSERT_TRUE(device::apply_field(item, field, error)) << error;
        // The photo field takes a file path, and the picture must survive byte for byte.
        ASSERT_TRUE(device::apply_field(item, "photo=" + fixture("photo.jpg"), error)) << error;
        // Saving the item assigns its object id, and 1 means success.
        ASSERT_EQ(store.save_item(item), 1);
    }
};

// Fixtures from many address books, all written back as 3.0 with nothing left out.
TEST_F(RoundTrip, FixturesSurviveExportAndImport) {
    for (const char* file :
         {"phone_21.vcf", "mail_30.vcf", "web_40.vcf", "apple_30.vcf", "google_30.vcf",
          "outlook_21.vcf", "notes_30.vcf", "thunderbird_40.vcf", "evolution_30.vcf",
          "alphabets.vcf", "addresses_apple_30.vcf", "addresses_outlook_21.vcf",
          "addresses_google_30.vcf", "addresses_qp_21.vcf"}) {
        SCOPED_TRACE(file);
        // Each fixture starts from an empty database.
        for (const device::ContactItem& old : contacts()) store.delete_item(old.object_id);
        import_text(read_bytes(fixture(file)));
        device::FieldTally not_written;
        expect_same(contacts(), read_back(export_all(device::VcardVersion::V30, not_written)));
        // A 3.0 export must have a place for everything these fixtures produce.
        EXPECT_TRUE(not_written.empty());
    }
}

// Every field of the store at once, in 3.0.
TEST_F(RoundTrip, EveryStoreFieldSurvivesVersion30) {
    add_complete_contact();
    // Proves the contact fills every field contact_fields() lists. A field added there but not to
    // the list above fails here.
    ASSERT_EQ(fields_of(contacts()[0]).size(), device::contact_fields().size());
    device::FieldTally not_written;
    expect_same(contacts(), read_back(export_all(device::VcardVersion::V30, not_written)));
    EXPECT_TRUE(not_written.empty());
}

// Numbers and addresses keep their field when the fields before it are empty.
TEST_F(RoundTrip, SecondFieldsStayWhereTheyAre) {
    device::ContactItem item;
    std::string error;
    // Only second slots are set (home2, business2, email3, im2), while the first slots stay empty.
    // Reading back must not move them up into the first slots.
    for (const char* field : {"first=Gap", "home2=+1 555 010 0002", "business2=+1 555 010 0003",
                              "home_fax=+1 555 010 0004", "radio=+1 555 010 0005", "default=home2",
                              "email3=c@example.org", "im2=xmpp:b@example.org"})
        ASSERT_TRUE(device::apply_field(item, field, error)) << error;
    ASSERT_EQ(store.save_item(item), 1);
    device::FieldTally not_written;
    // expect_same also compares the default number, home2.
    expect_same(contacts(), read_back(export_all(device::VcardVersion::V30, not_written)));
}

// Postal addresses in every exporter's shape come back whole from either version: street lines
// (2.1 writes them quoted-printable), accents, commas and semicolons in a part.
TEST_F(RoundTrip, AddressesSurviveBothVersions) {
    // Each address fixture is exported in both versions.
    for (const char* file : {"addresses_apple_30.vcf", "addresses_outlook_21.vcf",
                             "addresses_google_30.vcf", "addresses_qp_21.vcf"}) {
        for (device::VcardVersion version :
             {device::VcardVersion::V21, device::VcardVersion::V30}) {
            SCOPED_TRACE(std::string(file) +
                         (version == device::VcardVersion::V21 ? " 2.1" : " 3.0"));
            for (const device::ContactItem& old : contacts()) store.delete_item(old.object_id);
            import_text(read_bytes(fixture(file)));
            device::FieldTally not_written;
            const std::vector<device::ContactItem> before = contacts();
            // Guards against a fixture whose first contact has no street, which would let the test
            // pass without checking any address.
            ASSERT_TRUE(fields_of(before[0]).count("home_street") ||
                        fields_of(before[0]).count("work_street"));
            expect_same(before, read_back(export_all(version, not_written)));
            // 2.1 has no place for the file-as name, which the store composes again alike.
            not_written.erase("X-KELVARO-FILE-AS");
            EXPECT_TRUE(not_written.empty()) << not_written.begin()->first;
        }
    }
}

// 2.1 has no place for nicknames, categories, messenger addresses or any X- property (the
// file-as name among them): those are reported, everything else comes back.
TEST_F(RoundTrip, Version21KeepsItsOwnPropertiesAndReportsTheRest) {
    add_complete_contact();
    device::FieldTally not_written;
    const std::string cards = export_all(device::VcardVersion::V21, not_written);
    // The export must say which version it wrote.
    EXPECT_NE(cards.find("VERSION:2.1"), std::string::npos);
    // Counted per value: three messenger addresses give IMPP 3, and everything else 1.
    EXPECT_EQ(not_written, (device::FieldTally{{"CATEGORIES", 1},
                                               {"IMPP", 3},
                                               {"NICKNAME", 1},
                                               {"X-ANNIVERSARY", 1},
                                               {"X-CHILDREN", 1},
                                               {"X-KELVARO-FILE-AS", 1},
                                               {"X-KELVARO-RINGTONE", 1},
                                               {"X-SPOUSE", 1}}));
    // The expected fields start as the stored ones minus those 2.1 drops. The new file-as name is
    // last, comma, first and middle: "O'Neil; Sr" + ", " + "Ёлка" + " " + "M.".
    Fields expected = fields_of(contacts()[0]);
    for (const char* lost : {"nickname", "categories", "im1", "im2", "im3", "anniversary",
                             "children", "ringtone", "spouse"})
        expected.erase(lost);
    // The file-as name does not travel in 2.1; the store composes one from the name parts.
    expected["file_as"] = "O'Neil; Sr, Ёлка M.";
    const std::vector<device::ContactItem> back = read_back(cards);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(fields_of(back[0]), expected);
    // The photo is written in 2.1 as well and returns unchanged.
    EXPECT_EQ(back[0].picture, contacts()[0].picture);
}

// 2.1 lines stay within 76 characters: the photo's base64 continues on indented lines, long
// texts are written quoted-printable with soft line breaks; both read back whole.
TEST_F(RoundTrip, Version21FoldsLongLines) {
    std::string note;
    // Twelve repeats of a Cyrillic sentence holding '=' and ';' make a note far longer than 76
    // characters, which quoted-printable must encode and break.
    for (int i = 0; i < 12; ++i) note += "Строка заметки номер " + std::to_string(i) + " = ok;";
    device::ContactItem item;
    std::string error;
    ASSERT_TRUE(device::apply_field(item, "first=Fold", error));
    ASSERT_TRUE(device::apply_field(item, "notes=" + note, error));
    ASSERT_TRUE(device::apply_field(item, "photo=" + fixture("photo.jpg"), error)) << error;
    ASSERT_EQ(store.save_item(item), 1);
    device::FieldTally not_written;
    const std::string cards = export_all(device::VcardVersion::V21, not_written);
    std::istringstream lines(cards);
    int count = 0;
    // getline drops the LF but keeps the CR, hence 76 + 1.
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_LE(line.size(), 77u) << line;  // with its CR
    // More than 20 lines shows the note and the photo were really folded.
    EXPECT_GT(count, 20);
    const std::vector<device::ContactItem> back = read_back(cards);
    ASSERT_EQ(back.size(), 1u);
    // The soft line breaks are removed on reading, giving back the exact note.
    EXPECT_EQ(fields_of(back[0]).at("notes"), note);
    EXPECT_EQ(back[0].picture, contacts()[0].picture);
}

TEST_F(RoundTrip, ChosenContactsOnly) {
    const uint32_t a = add({{platform::prop::kFirstName, "A"}});
    add({{platform::prop::kFirstName, "B"}});
    const uint32_t c = add({{platform::prop::kFirstName, "C"}});
    std::ostringstream out;
    device::FieldTally not_written;
    std::string error;
    // Only the chosen contacts are written, in the order their ids are given, C before A, not the
    // order of the store.
    EXPECT_EQ(export_vcards(store, {c, a}, device::VcardVersion::V30, out, not_written, error), 2);
    const std::vector<device::ContactItem> back = read_back(out.str());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(fields_of(back[0]).at("first"), "C");
    EXPECT_EQ(fields_of(back[1]).at("first"), "A");
    // An unknown id makes the whole call answer -1 and name the id in error.
    EXPECT_EQ(export_vcards(store, {a, 999}, device::VcardVersion::V30, out, not_written, error),
              -1);
    EXPECT_EQ(error, "no contact 999");
}

}  // namespace
}  // namespace kelvaro::testing
