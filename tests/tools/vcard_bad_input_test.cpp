// Files and cards that must be refused, each with a clear message and exit code, leaving the
// database whole.
#include <functional>

#include "support/bomb_pictures.h"
#include "vcard_fixture.h"

namespace kelvaro::testing {
namespace {

std::string card(const std::string& body) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + body + "END:VCARD\r\n";
}

std::string garbage(size_t size) {
    std::string out(size, '\0');
    uint32_t x = 2463534242u;
    for (char& c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return out;
}

// Two numbers of each kind a phone field exists for: thirteen find a field.
std::string twenty_numbers() {
    const char* kinds[] = {"CELL", "WORK",  "HOME",  "WORK,FAX",    "HOME,FAX",
                           "CAR",  "PAGER", "X-SIM", "X-ASSISTANT", "WORK,X-COMPANY"};
    std::string body = "N:Many;Numbers\r\n";
    for (int i = 0; i < 20; ++i)
        body += std::string("TEL;TYPE=") + kinds[i % 10] + ":+1 555 020 " +
                std::to_string(1000 + i) + "\r\n";
    return card(body);
}

struct BadCase {
    const char* name;
    std::function<std::string()> file;
    int exit_code;
    size_t contacts;
    const char* message;  // in the summary or on standard error
};

const std::string kGood = card("N:Good;Card\r\nTEL:+1 555 010 0001\r\n");

const BadCase kCases[] = {
    {"truncated file",
     [] {
         const std::string whole = read_bytes(fixture("mail_30.vcf"));
         return whole.substr(0, whole.find("TEL;type=MAIN"));
     },
     1, 1, "card 2 (line 38): it has no END:VCARD line (the file is cut short)"},
    {"card cut short before the next one", [] { return "BEGIN:VCARD\r\nN:Cut;Short\r\n" + kGood; },
     1, 1, "card 1 (line 1): it has no END:VCARD line"},
    {"binary garbage", [] { return garbage(64 << 10); }, 2, 0,
     "test.vcf: not a vCard file (no BEGIN:VCARD line)"},
    {"empty file", [] { return std::string(); }, 2, 0, "not a vCard file"},
    {"garbage inside a card",
     [] { return card("N:Odd;Lines\r\n" + garbage(300) + "\r\n") + kGood; }, 0, 2, nullptr},
    {"50 MB photo",
     [] {
         return card("N:Big;Photo\r\nPHOTO;ENCODING=b;TYPE=JPEG:" + std::string(50u << 20, 'A') +
                     "\r\n") +
                kGood;
     },
     1, 1, "card 1 (line 1): it is over 16 MB (a card may hold 1 MB and a 10 MB photo)"},
    {"12 MB photo",
     [] {
         return card("N:Big;Photo\r\nPHOTO;ENCODING=b;TYPE=JPEG:" +
                     std::string((11u << 20) / 3 * 4, 'A') + "\r\n") +
                kGood;
     },
     1, 1, "its photo is over 10 MB"},
    {"2 MB note", [] { return card("N:Long;Note\r\nNOTE:" + std::string(2u << 20, 'x') + "\r\n"); },
     1, 0, "it is over 1 MB without its photo"},
    {"card without a name", [] { return card("TEL:+1 555 010 0002\r\nEMAIL:who@example.org\r\n"); },
     1, 0, "it has no name (N, FN, NICKNAME or ORG)"},
    {"card with 20 numbers", twenty_numbers, 0, 1, "TEL (no free phone field): 7"},
    {"photo declaring 16000x16000 pixels",
     [] {
         const std::vector<uint8_t> png = bomb_png(16000, 16000);
         const QByteArray base64 =
             QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size()))
                 .toBase64();
         return card("N:Bomb;Photo\r\nPHOTO;ENCODING=b;TYPE=PNG:" + base64.toStdString() + "\r\n");
     },
     0, 1, "PHOTO (over 16 million pixels): 1"},
};

TEST_F(VcardFixture, BadInputIsRefusedAndTheDatabaseStaysWhole) {
    for (const BadCase& c : kCases) {
        SCOPED_TRACE(c.name);
        for (const device::ContactItem& old : contacts()) store.delete_item(old.object_id);
        const std::string path = write_file("test.vcf", c.file());
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int exit_code = device::import_command({path}, [&] {
            return device::OpenedDevice{&db, &store};
        });
        const std::string out =
            ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(exit_code, c.exit_code) << out;
        EXPECT_EQ(contacts().size(), c.contacts);
        if (c.message) {
            EXPECT_NE(out.find(c.message), std::string::npos) << out;
        }
        EXPECT_EQ(integrity(), "ok");
    }
}

TEST_F(VcardFixture, CardWith20NumbersKeepsThirteen) {
    const device::ImportReport report = import_text(twenty_numbers());
    const std::vector<device::ContactItem> items = contacts();
    ASSERT_EQ(items.size(), 1u);
    size_t numbers = 0;
    for (const auto& [id, text] : items[0].texts) numbers += device::is_phone_property(id);
    EXPECT_EQ(numbers, 13u);
    EXPECT_EQ(fields_of(items[0]).at("mobile"), "+1 555 020 1000");
}

TEST_F(VcardFixture, UnreadableFilesGiveExitCode2AndTheOthersAreImported) {
    const std::string good = write_file("good.vcf", kGood);
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(device::import_command({dir + "/missing.vcf", dir, good},
                                     [&] {
                                         return device::OpenedDevice{&db, &store};
                                     }),
              2);
    ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("missing.vcf: cannot read it: No such file"), std::string::npos) << err;
    EXPECT_NE(err.find("cannot read it: it is a folder"), std::string::npos) << err;
    EXPECT_EQ(contacts().size(), 1u);
}

// 0 bytes are left out of a card, also where the parser would take one for the end of a
// quoted-printable soft line break and read past its buffer (found by fuzz_vcard_import).
TEST_F(VcardFixture, ZeroBytesAreLeftOut) {
    using namespace std::string_literals;
    const device::ImportReport report = import_text(
        card("N:Ze\0ro;Bytes\r\nNOTE;ENCODING=QUOTED-PRINTABLE:=41=42=\0\0\0\0\r\n=43\r\n"s));
    EXPECT_EQ(report.exit_code(), 0);
    const std::vector<device::ContactItem> items = contacts();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(fields_of(items[0]).at("last"), "Zero");
    EXPECT_EQ(fields_of(items[0]).at("notes"), "ABC");
}

// A card the database refuses in the middle of a file is rolled back alone: the cards around
// it are kept and no part of it is.
TEST_F(VcardFixture, CardTheDatabaseRefusesLeavesNothingBehind) {
    ASSERT_TRUE(db.open());
    ASSERT_EQ(db.transaction(
                  device::DeviceDatabase::Access::Write, "trigger",
                  [](sqlite3* h) {
                      return sqlite3_exec(
                                 h,
                                 "CREATE TRIGGER refuse BEFORE INSERT ON contacts WHEN "
                                 "NEW.p_0084001f = 'Broken' BEGIN SELECT RAISE(ABORT, 'no'); END",
                                 nullptr, nullptr, nullptr) == SQLITE_OK
                                 ? 1
                                 : -1;
                  }),
              1);
    const device::ImportReport report = import_text(
        kGood + card("N:Broken;Card\r\nTEL:+1 555 010 0003\r\n") + card("N:Third;Card\r\n"));
    EXPECT_EQ(report.exit_code(), 1);
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_NE(report.refused[0].find("card 2 (line 6): it could not be written"), std::string::npos)
        << report.refused[0];
    const std::vector<device::ContactItem> items = contacts();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(fields_of(items[1]).at("last"), "Third");
    EXPECT_EQ(integrity(), "ok");
}

}  // namespace
}  // namespace kelvaro::testing
