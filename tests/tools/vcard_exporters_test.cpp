// Cards in the shapes of the programs people export from (an Apple address book, a web address
// book, Outlook, Lotus Notes, Thunderbird, Evolution), the line ends and charsets real files
// come with, read field by field.
#include "hosts/device/emulated_phone.h"
#include "vcard_fixture.h"

namespace kelvaro::testing {
namespace {

struct ExporterCase {
    const char* file;
    std::vector<Fields> contacts;
    device::FieldTally not_kept;
};

const ExporterCase kExporters[] = {
    {"apple_30.vcf",
     {{{"first", "John"},
       {"middle", "Richter James"},
       {"last", "Doe"},
       {"suffix", "Sr."},
       {"file_as", "Doe, John Richter James"},
       {"company", "Quayside Print Works"},
       {"job_title", "Printer"},
       {"email1", "john.doe@quayside.example"},
       {"mobile", "+1 (555) 010-1001"},
       {"default", "mobile"},
       {"assistant", "+1 555 010 1002"},
       {"business", "+1 555 010 1003"},
       {"home_fax", "+1 555 010 1004"},
       {"pager", "+1 555 010 1005"},
       {"radio", "+1 555 010 1006"},
       {"business_fax", "+1 555 010 1007"},
       {"web", "https://john-doe.example"},
       {"birthday", "--05-17"}},
      {{"file_as", "Harrow & Finch"},
       {"company", "Harrow & Finch"},
       {"business", "+1 555 010 1100"},
       {"mobile", "+1 555 010 1101"}}},
     {{"N (honorific prefix)", 1}, {"URL (more than one)", 1}, {"X-ABSHOWAS", 1}}},
    {"google_30.vcf",
     {{{"first", "Linnea"},
       {"last", "Marsh"},
       {"file_as", "Marsh, Linnea"},
       {"nickname", "Lin"},
       {"email1", "linnea.marsh@example.com"},
       {"mobile", "+46 70 555 01 20"},
       {"business", "+46 8 555 01 21"},
       {"radio", "+46 8 555 01 22"},
       {"birthday", "--11-02"},
       {"categories", "myContacts, Favourites"}}},
     {{"TEL label \"Sister\" (kept as other)", 1}}},
    {"outlook_21.vcf",
     {{{"first", "Oskar"},
       {"middle", "Albin"},
       {"last", "Fenwick"},
       {"suffix", "PhD"},
       {"file_as", "Fenwick, Oskar Albin"},
       {"company", "Pellworth Couriers"},
       {"department", "Dispatch"},
       {"job_title", "Dispatcher"},
       {"business", "(555) 010-1300"},
       {"home", "(555) 010-1301"},
       {"mobile", "(555) 010-1302"},
       {"business_fax", "(555) 010-1303"},
       {"email1", "oskar.fenwick@pellworth.example"},
       {"birthday", "1971-04-12"},
       {"notes", "Call before noon, ask for the night desk."},
       {"work_street", "12 Dock Road"},
       {"work_city", "Harbourton"},
       {"work_postcode", "55501"}}},
     {{"N (honorific prefix)", 1}, {"REV", 1}}},
    {"notes_30.vcf",
     {{{"first", "Edmund"},
       {"middle", "T"},
       {"last", "Quill"},
       {"file_as", "Quill, Edmund T"},
       {"nickname", "Ned"},
       {"company", "Orrin Instruments"},
       {"business", "+44 20 5550 1500"},
       {"mobile", "+44 7700 900150"},
       {"email1", "edmund.quill@orrin.example"}}},
     {{"N (honorific prefix)", 1}}},
    {"thunderbird_40.vcf",
     {{{"first", "Mirela"},
       {"last", "Sandoval"},
       {"file_as", "Sandoval, Mirela"},
       {"email1", "mirela@sandoval.example"},
       {"business", "+34 555 010 140"},
       {"mobile", "+34 655 010 141"},
       {"business2", "+34-555-010-142p102"},
       {"notes", "Met at the harbour festival."},
       {"birthday", "--03-29"}}},
     {{"UID", 1}}},
    {"evolution_30.vcf",
     {{{"first", "Tamsin"},
       {"last", "Vale"},
       {"file_as", "Vale, Tamsin"},
       {"spouse", "Rowan Vale"},
       {"mobile", "+7 912 555-01-60"},
       {"home", "+7 495 555-01-61"},
       {"email1", "tamsin@vale.example"},
       {"anniversary", "2010-06-12"},
       {"birthday", "1988-12-01"},
       {"categories", "Family"}}},
     {{"UID", 1}, {"X-EVOLUTION-BLOG-URL", 1}}},
};

struct Exporters : VcardFixture {
    void clear() {
        for (const device::ContactItem& old : contacts()) store.delete_item(old.object_id);
    }
    // The contacts a text imports into an empty phone, with the importer's settings.
    std::vector<Fields> imported(const std::string& text, device::ImportReport& report,
                                 const std::string& charset = "WINDOWS-1251",
                                 const std::string& favourites = "Favourites") {
        clear();
        device::VcardImporter importer(db, store, numbers(), false);
        importer.set_fallback_charset(charset);
        importer.set_favourites(favourites);
        std::istringstream in(text);
        importer.import_stream(in, "test.vcf", report);
        std::vector<Fields> out;
        for (const device::ContactItem& item : contacts()) out.push_back(fields_of(item));
        return out;
    }
};

// Titles stay out of the file-as name, extra names are joined with a blank, labels give the
// number its kind, a starred contact is a favourite, a day without a year is kept.
TEST_F(Exporters, EachExportersShapeIsReadFieldByField) {
    for (const ExporterCase& c : kExporters) {
        SCOPED_TRACE(c.file);
        device::ImportReport report;
        EXPECT_EQ(imported(read_bytes(fixture(c.file)), report), c.contacts);
        EXPECT_EQ(report.exit_code(), 0);
        EXPECT_EQ(report.not_kept, c.not_kept);
        EXPECT_TRUE(report.decoded.empty());
    }
}

// Postal addresses in each exporter's shape, every part: Apple's item groups with their label
// and country code, Outlook's LABEL beside each ADR (a LABEL alone is an address of its own),
// Google's custom label, 2.1 quoted-printable with line breaks and a soft break. A post office
// box and an extended address become the street's first lines.
TEST_F(Exporters, PostalAddressesKeepEveryPart) {
    struct Case {
        const char* file;
        Fields addresses;
        device::FieldTally not_kept;
    };
    const Case cases[] = {
        {"addresses_apple_30.vcf",
         {{"home_street", "Storgatan 12\nLägenhet 1102"},
          {"home_city", "Göteborg"},
          {"home_region", "Västra Götaland"},
          {"home_postcode", "411 38"},
          {"home_country", "Sweden"},
          {"work_street", "Industrivägen 4, Hus B"},
          {"work_city", "Mölndal"},
          {"work_postcode", "431 37"},
          {"work_country", "Sweden"},
          {"other_street", "Sommarvägen 1"},
          {"other_city", "Visby"},
          {"other_region", "Gotland"},
          {"other_postcode", "621 41"},
          {"other_country", "Sverige"}},
         {{"PRODID", 1}}},
        {"addresses_outlook_21.vcf",
         {{"work_street", "12 Dock Road"},
          {"work_city", "Harbourton"},
          {"work_region", "Kent"},
          {"work_postcode", "CT1 2AB"},
          {"work_country", "United Kingdom"},
          {"home_street", "Flat 3\n7 Rose Lane"},
          {"home_city", "Canterbury"},
          {"home_region", "Kent"},
          {"home_postcode", "CT2 7NA"},
          {"home_country", "United Kingdom"},
          {"other_street", "PO Box 77\nHarbourton CT1 9ZZ"}},
         {{"REV", 1}}},
        {"addresses_google_30.vcf",
         {{"home_street", "Götgatan 22, 3 tr"},
          {"home_city", "Stockholm"},
          {"home_postcode", "118 46"},
          {"home_country", "Sweden"},
          {"other_street", "Strandvägen 5"},
          {"other_city", "Sandhamn"},
          {"other_region", "Stockholms län"},
          {"other_postcode", "130 39"},
          {"other_country", "Sweden"},
          {"work_street", "Kungsgatan 1"},
          {"work_city", "Stockholm"},
          {"work_postcode", "111 43"}},
         {{"ADR label \"Cabin\" (kept as other)", 1}}},
        {"addresses_qp_21.vcf",
         {{"home_street", "Hauptstraße 5\nHinterhaus, Aufgang B"},
          {"home_city", "München"},
          {"home_region", "Bayern"},
          {"home_postcode", "80331"},
          {"home_country", "Deutschland"},
          {"work_street", "Gebäude 7\nLeopoldstraße 244"},
          {"work_city", "München"},
          {"work_postcode", "80807"},
          {"work_country", "Deutschland"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        device::ImportReport report;
        const std::vector<Fields> got = imported(read_bytes(fixture(c.file)), report);
        ASSERT_EQ(got.size(), 1u);
        Fields addresses;
        for (const auto& [name, value] : got[0])
            if (name.starts_with("home_") || name.starts_with("work_") ||
                name.starts_with("other_"))
                addresses[name] = value;
        EXPECT_EQ(addresses, c.addresses);
        EXPECT_EQ(report.not_kept, c.not_kept);
    }
}

// A card with more addresses than the phone has kinds: a second home address goes to a free
// kind, one beyond the three is reported.
TEST_F(Exporters, AddressesBeyondTheThreeKindsAreReported) {
    device::ImportReport report;
    const std::vector<Fields> got = imported(
        "BEGIN:VCARD\nVERSION:3.0\nN:Roe;Kit\nADR;TYPE=HOME:;;1 A St;Ayr;;;\n"
        "ADR;TYPE=HOME:;;2 B St;Ayr;;;\nADR;TYPE=WORK:;;3 C St;Ayr;;;\n"
        "ADR;TYPE=HOME:;;4 D St;Ayr;;;\nEND:VCARD\n",
        report);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].at("home_street"), "1 A St");
    EXPECT_EQ(got[0].at("other_street"), "2 B St");
    EXPECT_EQ(got[0].at("work_street"), "3 C St");
    EXPECT_EQ(report.not_kept, (device::FieldTally{{"ADR (no free address)", 1}}));
}

TEST_F(Exporters, LabelsAndFavouriteMarkers) {
    device::ImportReport report;
    const std::vector<Fields> got = imported(
        "BEGIN:VCARD\nVERSION:3.0\nN:Lund;Ola\n"
        "a.TEL:1001\na.X-ABLabel:home\nb.TEL:1002\nb.X-ABLabel:Cell\n"
        "c.TEL:1003\nc.X-ABLabel:business\nd.TEL;TYPE=FAX:1004\nd.X-ABLabel:Other\n"
        "e.TEL;TYPE=CELL:1005\ne.X-ABLabel:Work\nX-STARRED:1\nCATEGORIES:Friends\nEND:VCARD\n",
        report, "WINDOWS-1251", "Избранное");
    ASSERT_EQ(got.size(), 1u);
    const Fields& f = got[0];
    EXPECT_EQ(f.at("home"), "1001");
    EXPECT_EQ(f.at("mobile"), "1002");
    EXPECT_EQ(f.at("business"), "1003");
    EXPECT_EQ(f.at("business_fax"), "1004");
    EXPECT_EQ(f.at("business2"), "1005");  // the label says work whatever the type says
    EXPECT_EQ(f.at("categories"), "Friends, Избранное");
    EXPECT_TRUE(report.not_kept.empty()) << report.not_kept.begin()->first;
}

// A tel: URI's extension becomes a pause and the extension, which the phone dials.
TEST_F(Exporters, TelExtensionsBecomeAPauseTheUserCanDial) {
    device::ImportReport report;
    const std::vector<Fields> got = imported(
        "BEGIN:VCARD\nVERSION:4.0\nFN:Ext\nTEL;VALUE=uri:tel:+1-555-010-0100;ext=102\n"
        "TEL;VALUE=uri;TYPE=cell:tel:+15550100101;phone-context=example.com\nEND:VCARD\n",
        report);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].at("radio"), "+1-555-010-0100p102");
    EXPECT_EQ(got[0].at("mobile"), "+15550100101");
    EXPECT_TRUE(platform::dialable_number(got[0].at("radio")));
}

// Files whose lines end in LF, CR LF or CR CR LF (a second line-end conversion) read alike,
// folded photos included.
TEST_F(Exporters, AnyRunOfCarriageReturnsBeforeALineFeedIsOneLineEnd) {
    for (const char* file : {"mail_30.vcf", "phone_21.vcf", "outlook_21.vcf"}) {
        SCOPED_TRACE(file);
        std::string crlf = read_bytes(fixture(file));
        std::string lf, crcrlf;
        for (char c : crlf) {
            if (c == '\r') continue;
            if (c == '\n') crcrlf += "\r\r";
            lf += c;
            crcrlf += c;
        }
        device::ImportReport expected_report;
        const std::vector<Fields> expected = imported(crlf, expected_report);
        const std::vector<device::ContactItem> with_photos = contacts();
        for (const std::string& text : {lf, crcrlf}) {
            device::ImportReport report;
            EXPECT_EQ(imported(text, report), expected);
            EXPECT_EQ(report.not_kept, expected_report.not_kept);
            const std::vector<device::ContactItem> items = contacts();
            ASSERT_EQ(items.size(), with_photos.size());
            for (size_t i = 0; i < items.size(); ++i)
                EXPECT_EQ(items[i].picture, with_photos[i].picture);
        }
    }
}

struct CharsetCase {
    const char* name;
    std::string card;
    const char* charset;  // the importer's fallback
    const char* first;
    const char* last;
    bool decoded;  // reported as decoded with the fallback
};

// "Пётр" and "Иванов" in Windows-1251 and KOI8-R.
const std::string kPetr1251 = "\xCF\xB8\xF2\xF0", kIvanov1251 = "\xC8\xE2\xE0\xED\xEE\xE2";
const std::string kPetrKoi = "\xF0\xA3\xD4\xD2", kIvanovKoi = "\xE9\xD7\xC1\xCE\xCF\xD7";

const CharsetCase kCharsets[] = {
    {"8-bit text naming no charset",
     "N:" + kIvanov1251 + ";" + kPetr1251 + "\r\nTEL;CELL:+7 912 000-00-01\r\n", "WINDOWS-1251",
     "Пётр", "Иванов", true},
    {"quoted-printable naming no charset",
     "N;ENCODING=QUOTED-PRINTABLE:=C8=E2=E0=ED=EE=E2;=CF=B8=F2=F0\r\n", "WINDOWS-1251", "Пётр",
     "Иванов", true},
    {"8-bit text naming its charset",
     "N;CHARSET=WINDOWS-1251:" + kIvanov1251 + ";" + kPetr1251 + "\r\n", "KOI8-R", "Пётр", "Иванов",
     false},
    {"another fallback charset", "N:" + kIvanovKoi + ";" + kPetrKoi + "\r\n", "KOI8-R", "Пётр",
     "Иванов", true},
    {"UTF-8 naming no charset", "N:Иванов;Пётр\r\n", "WINDOWS-1251", "Пётр", "Иванов", false},
};

TEST_F(Exporters, EightBitTextNamingNoCharsetIsDecodedWithTheFallback) {
    for (const CharsetCase& c : kCharsets) {
        SCOPED_TRACE(c.name);
        device::ImportReport report;
        const std::vector<Fields> got = imported(
            "BEGIN:VCARD\r\nVERSION:2.1\r\n" + c.card + "END:VCARD\r\n", report, c.charset);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].at("first"), c.first);
        EXPECT_EQ(got[0].at("last"), c.last);
        EXPECT_EQ(report.exit_code(), 0);
        EXPECT_TRUE(report.not_kept.empty()) << report.not_kept.begin()->first;
        EXPECT_EQ(report.decoded, c.decoded ? std::vector<std::string>{"test.vcf: card 1 (line 1)"}
                                            : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace kelvaro::testing
