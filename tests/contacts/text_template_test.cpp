#include "contacts/text_template.h"

#include <gtest/gtest.h>

#include <string>

#include "contact_fixtures.h"
#include "contacts/history_node.h"
#include "contacts/phone_mask.h"
#include "config/time_convert.h"

namespace kelvaro {
namespace {

using testing::record_with;

struct TemplateCase {
    const char* name;
    const char* text;
    const char* expected;
};

class TemplateTest : public ::testing::Test {
protected:
    Language language = testing::test_language();
    TemplateEnv env{&language, R"m(+7 (???) ???-??-??|8 (???) ???-??-??)m", nullptr, 0};

    std::string expand(const ContactRecord& r, const char* text, int start = kStartPreferred) {
        return expand_template(r, text, start, env).str();
    }
};

TEST_F(TemplateTest, NamesAndOptionalSections) {
    ContactRecord last_only = record_with({});
    last_only.details.set(kDetailLastName, "Petrov");
    ContactRecord both = last_only;
    both.details.set(kDetailFirstName, "Ivan");
    ContactRecord phone_no_company = record_with({{kPhoneMobile, "555-1234"}});
    ContactRecord nothing = record_with({});
    nothing.ringtone = "/usr/share/sounds/ring.wav";
    ContactRecord phone_ringtone = record_with({});
    phone_ringtone.ringtone = "\\Sounds\\Beep.wav";

    const struct {
        const ContactRecord& record;
        TemplateCase c;
    } cases[] = {
        {last_only, {"first name missing", "[%f ]%l", "Petrov"}},
        {both, {"both names", "[%f ]%l", "Ivan Petrov"}},
        {nothing, {"nothing at all", "[%p ][(%c)]", ""}},
        {phone_no_company, {"phone, no company", "[%p ][(%c)]", "555-1234 "}},
        {both, {"literal brackets and percent", "%[%l%] 100%%", "[Petrov] 100"}},
        {both, {"unknown placeholder drops its section", "a[b%Yc]d", "ad"}},
        {both, {"percent at the end", "%l%", "Petrov"}},
        {nothing, {"file name after a slash", "%r", "ring.wav"}},
        {phone_ringtone, {"file name after a backslash", "%r", "Beep.wav"}},
        {both, {"no separator, no file name", "[%r]x", "x"}},
    };
    for (const auto& [record, c] : cases) EXPECT_EQ(expand(record, c.text), c.expected) << c.name;
}

// %o<…> gives every address as a block of lines; empty parts and sections leave no blank line,
// the first block begins a line of its own after other text.
TEST_F(TemplateTest, AddressBlocks) {
    using namespace platform;
    ContactRecord r = record_with({});
    r.details.set(kDetailCompany, "Acme");
    ContactRecord none = r;
    testing::set_addresses(
        r, {{kAddressHome, {"Hauptstraße 5\nHinterhaus", "München", "", "80331", "Deutschland"}},
            {kAddressWork, {"", "Berlin", "", "", ""}},
            {kAddressOther, {"", "", "", "", ""}}});
    const char* kBlock = "%o<%t:%/%s%/[%p ]%l%/%r%/%n>";
    const TemplateCase cases[] = {
        {"after the company", "[%c]%o<%t:%/%s%/[%p ]%l%/%r%/%n>",
         "Acme\nHome:\nHauptstraße 5\nHinterhaus\n80331 München\nDeutschland\nWork:\nBerlin"},
        {"at the start", kBlock,
         "Home:\nHauptstraße 5\nHinterhaus\n80331 München\nDeutschland\nWork:\nBerlin"},
        {"after a line break", "x%/%o<%l>", "x\nMünchen\nBerlin"},
        {"trailing blanks go", "%o<%l   %/%r  >", "München\nBerlin"},
        {"letters of the main template give nothing", "%o<%c%f%l>", "München\nBerlin"},
        {"no sub-template", "%o%c", "Acme"},
        {"section with a missing part vanishes", "%o<%l[, %r]>", "München\nBerlin"},
    };
    for (const TemplateCase& c : cases) EXPECT_EQ(expand(r, c.text), c.expected) << c.name;
    // Without addresses %o gives nothing and drops its section.
    EXPECT_EQ(expand(none, "%c[ %o<%l>]!"), "Acme!");
}

TEST_F(TemplateTest, PhoneAdvanceAndCaptions) {
    ContactRecord two =
        record_with({{kPhoneMobile, "+7 901 111-11-11"}, {kPhoneHome, "222-22-22"}});
    ContactRecord one = record_with({{kPhoneMobile, "+7 901 111-11-11"}});
    ContactRecord three =
        record_with({{kPhoneMobile, "1"}, {kPhoneBusiness, "2"}, {kPhoneHome, "3"}});
    three.preferred_phone = 1;
    three.current_phone = 2;

    EXPECT_EQ(expand(two, "[%t: %p]\n[%t: %p]"), "Mobile: +7 901 111-11-11\nHome: 222-22-22");
    EXPECT_EQ(expand(one, "[%t: %p]\n[%t: %p]"), "Mobile: +7 901 111-11-11\n");
    // The starting phone first, then the others in record order.
    EXPECT_EQ(expand(three, "[%p][,%p][,%p][,%p]"), "2,1,3");
    EXPECT_EQ(expand(three, "[%p][,%p][,%p]", kStartCurrent), "3,1,2");
    // A caption repeats until a number has been used.
    EXPECT_EQ(expand(two, "%t %t %p %t"), "Mobile Mobile +7 901 111-11-11 Home");
    EXPECT_EQ(expand(two, "%P"), "+7 (901) 111-11-11");
}

TEST_F(TemplateTest, CountersAndJoinedLists) {
    ContactRecord r = record_with({});
    r.details.set_list(kEmailList, {"a@x.org"});
    r.details.set_list(kCategoryList, {"Work", "Friends"});
    r.details.set_list(kMessengerList, {"icq:1", "jabber:2"});
    EXPECT_EQ(expand(r, "%e, %e"), "a@x.org, ");
    EXPECT_EQ(expand(r, "%g/%g/%g"), "Work/Friends/");
    EXPECT_EQ(expand(r, "%i;%i"), "icq:1;jabber:2");
    EXPECT_EQ(expand(r, "%G"), "Work\nFriends");
    r.details.add_text(kEmailList, "b@y.org");
    EXPECT_EQ(expand(r, "%E"), "a@x.org\nb@y.org");
}

TEST_F(TemplateTest, AllPhones) {
    ContactRecord r = record_with({{kPhoneMobile, "1"}, {kPhoneBusiness, "2"}, {kPhoneHome, "3"}});
    EXPECT_EQ(expand(r, "%A<%t %p%x>!"), "Mobile 1\nWork 2\nHome 3!");
    r.preferred_phone = 1;
    EXPECT_EQ(expand(r, "%A<%p>"), "2\n1\n3");
    // The preferred phone being the last one also ends the text with a line break.
    r.preferred_phone = 2;
    EXPECT_EQ(expand(r, "%A<%p>"), "3\n1\n2\n");
    EXPECT_EQ(expand(r, "%A<%p"), "3\n1\n2\n");
    EXPECT_EQ(expand(r, "[%A%p]x"), "x");
    EXPECT_EQ(expand(record_with({}), "[%A<%p>]x"), "x");
    // A phone's text stops before the piece that would pass 254 bytes.
    const std::string long_text(250, 'a');
    EXPECT_EQ(expand(record_with({{kPhoneMobile, "123456"}}), ("%A<" + long_text + "%p>").c_str()),
              long_text + "\n");
}

TEST_F(TemplateTest, CallsOnlyInHistoryMode) {
    ContactRecord r = record_with({{kPhoneMobile, "555-0001"}});
    ContactRecord other = record_with({});
    HistoryList history;
    const uint64_t start =
        file_time_from_date(2026, 3, 9) + 3600ull * 14 * 10000000 + 5 * 600000000ull;
    HistoryNode* missed = history.append();
    missed->call_kind = kCallMissed;
    missed->contact = &r;
    missed->calls = {{start, start}, {start, start + 754ull * 10000000}};
    HistoryNode* foreign = history.append();
    foreign->contact = &other;
    foreign->calls = {{start, start}};

    EXPECT_EQ(expand(r, "[calls: %H<%D>]none"), "none");
    env.history = &history;
    env.utc_offset_minutes = 180;
    EXPECT_EQ(expand(r, "%H<%w %D %T %l %t %p>"),
              "* 09.03 17:05 00:00 Mobile 555-0001\n* 09.03 17:05 12:34 Mobile 555-0001\n");
}

TEST_F(TemplateTest, RoomOfThirtyThousand) {
    ContactRecord r = record_with({});
    r.details.set(kDetailLastName, "L");
    const std::string big(40000, 'x');
    EXPECT_EQ(expand(r, big.c_str()).size(), static_cast<size_t>(kTemplateMaxLength));
    // Characters a dropped section removed still used room: 29,990 of them, then "%l" fits 9
    // more characters of the tail.
    const std::string dropped = "[" + std::string(29990, 'y') + "%f]" + std::string(20, 'z');
    EXPECT_EQ(expand(r, dropped.c_str()), std::string(9, 'z'));
}

TEST(PhoneMask, PatternsForPlusAndTrunkPrefix) {
    const char* mask = R"m(+7 (???) ???-??-??|8 (???) ???-??-??)m";
    const struct {
        const char* number;
        const char* expected;
    } cases[] = {
        {"+79011234567", "+7 (901) 123-45-67"},
        {"89011234567", "8 (901) 123-45-67"},
        {"8-901-123-45-67 ext", "8 (901) 123-45-67"},
        {"1234567", "1234567"},
        {"890112345678", "890112345678"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(apply_phone_mask(c.number, mask).str(), c.expected) << c.number;
    EXPECT_EQ(apply_phone_mask("123", "").str(), "");
    EXPECT_EQ(apply_phone_mask("123", "||???").str(), "123");
    EXPECT_EQ(apply_phone_mask("123", "?-?-?").str(), "1-2-3");
}

}  // namespace
}  // namespace kelvaro
