#include "hosts/device/iconv_code_page.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace kelvaro::platform {
namespace {

TEST(CodePage, ConvertsBothWaysAndMarksWhatTheOtherSideLacks) {
    IconvCodePage cp;
    EXPECT_EQ(cp.name(), "WINDOWS-1251");
    struct Case {
        std::string eight_bit;
        std::string utf8;
    };
    const Case round_trips[] = {
        {"Kelvaro", "Kelvaro"},
        {"\xC8\xE2\xE0\xED", "Иван"},
        {"\xA8\xB8", "Ёё"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"", ""},
    };
    for (const Case& c : round_trips) {
        EXPECT_EQ(cp.to_utf8(c.eight_bit), c.utf8);
        EXPECT_EQ(cp.from_utf8(c.utf8), c.eight_bit);
    }
    // 0x98 is the one byte Windows-1251 leaves undefined.
    EXPECT_EQ(cp.to_utf8("a\x98z"), "a?z");
    // Characters outside the code page, and broken UTF-8, become one '?' each.
    EXPECT_EQ(cp.from_utf8("a\xE2\x82\xACz"), "a\x88z");  // the euro sign exists in 1251
    EXPECT_EQ(cp.from_utf8("a中z"), "a?z");
    EXPECT_EQ(cp.from_utf8("a\xC3z"), "a?z");
    EXPECT_EQ(cp.from_utf8("ab\xD0"), "ab?");
}

TEST(CodePage, UnknownNameFallsBackToTheDeviceDefault) {
    IconvCodePage cp("NO-SUCH-CODEPAGE");
    EXPECT_EQ(cp.name(), CodePage::kDeviceDefault);
    EXPECT_EQ(cp.to_utf8("\xDF"), "Я");
    IconvCodePage latin("ISO-8859-1");
    EXPECT_EQ(latin.to_utf8("\xE9"), "é");
}

}  // namespace
}  // namespace kelvaro::platform
