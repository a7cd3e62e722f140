#include "config/text_string.h"

#include <gtest/gtest.h>

#include <string>

#include "config/utf8.h"
#include "config/windows_1251.h"

namespace kelvaro {
namespace {

struct CompareCase {
    const char* a;
    const char* b;
    int expected;
};

TEST(TextCompare, FoldsLatinCyrillicAndYo) {
    const CompareCase cases[] = {
        {"Log_level", "LOG_LEVEL", 0},
        {"abc", "abd", -1},
        {"ab", "abc", -256},
        {"abc", "ab", 256},
        {"", "", 0},
        {"ё", "Е", 0},
        {"Ё", "е", 0},
        {"Я", "я", 0},
        {"а", "б", -1},
        {"z", "а", 'Z' - 0xC0},     // Latin sorts before Cyrillic
        {"Öztürk", "Ozturk", 255},  // a character beyond the code page sorts after all of it
        {"Ö", "я", 0x1D6 - 0xDF},
        {"Ä", "Ö", 0xC4 - 0xD6},  // and among such characters in character order
        {nullptr, nullptr, 0},
        {nullptr, "a", -256},
        {"a", nullptr, 256},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_compare(c.a, c.b), c.expected)
            << (c.a ? c.a : "(null)") << " vs " << (c.b ? c.b : "(null)");
}

// How names were compared when they were Windows-1251 bytes: every pair of characters of the
// code page still compares as it did.
unsigned char old_upper(unsigned char c) {
    if ((c >= 97 && c <= 122) || c >= 224) return static_cast<unsigned char>(c - 32);
    if (c == 168 || c == 184) return 197;
    return c;
}

std::string utf8_of(unsigned char byte) {
    std::string text;
    append_character(text, windows_1251_character(byte));
    return text;
}

TEST(TextCompare, CodePageTextsCompareAsBefore) {
    for (int a = 1; a < 256; ++a) {
        if (a == 0x98) continue;  // not a character of the code page
        const std::string ta = utf8_of(static_cast<unsigned char>(a)) + "x";
        for (int b = 1; b < 256; ++b) {
            if (b == 0x98) continue;
            const std::string tb = utf8_of(static_cast<unsigned char>(b)) + "y";
            const int old = old_upper(a) != old_upper(b) ? old_upper(a) - old_upper(b) : 'X' - 'Y';
            ASSERT_EQ(text_compare(ta.c_str(), tb.c_str()), old) << a << " vs " << b;
            ASSERT_EQ(text_equal(ta, tb), old == 0);
            // The characters alone are equal when they fold alike; the hash key says the same.
            const std::string ca = utf8_of(static_cast<unsigned char>(a));
            const std::string cb = utf8_of(static_cast<unsigned char>(b));
            const bool same = old_upper(a) == old_upper(b);
            ASSERT_EQ(text_equal(ca, cb), same) << a << " vs " << b;
            ASSERT_EQ(text_equal_key(ca) == text_equal_key(cb), same) << a << " vs " << b;
            ASSERT_EQ(text_equal_key(ta) == text_equal_key(tb), false);
        }
    }
}

TEST(TextFold, ChangesOnlyLatinAndCyrillicLetters) {
    for (int c = 0; c < 256; ++c) {
        if (c == 0x98) continue;
        auto b = static_cast<unsigned char>(c);
        bool latin_lower = c >= 'a' && c <= 'z', latin_upper = c >= 'A' && c <= 'Z';
        bool cyr_lower = c >= 224, cyr_upper = c >= 192 && c <= 223;
        unsigned char up = latin_lower || cyr_lower ? b - 32 : (c == 168 || c == 184) ? 197 : b;
        unsigned char low = latin_upper || cyr_upper ? b + 32 : (c == 168 || c == 184) ? 229 : b;
        EXPECT_EQ(fold_upper(windows_1251_character(b)), windows_1251_character(up)) << c;
        EXPECT_EQ(fold_lower(windows_1251_character(b)), windows_1251_character(low)) << c;
    }
    EXPECT_EQ(lower_text("ЁЛКА Öztürk"), "елка Öztürk");
}

TEST(TextString, KeepsExactLengthsAndNoBufferWhenEmpty) {
    TextString empty;
    empty.append(TextString());
    empty.append("");
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.data(), nullptr);

    TextString zero;
    zero.assign_char('\0');
    EXPECT_EQ(zero.length(), 1);
    ASSERT_NE(zero.data(), nullptr);
    EXPECT_STREQ(zero.data(), "");

    TextString s("abc");
    s = s;  // self-assignment keeps the value
    s.append(" def");
    s.append(TextString("!"));
    EXPECT_EQ(s.length(), 8);
    EXPECT_STREQ(s.data(), "abc def!");
    s = s.data() + 4;  // assigning a text from inside its own buffer
    EXPECT_STREQ(s.c_str(), "def!");
    TextString copy(s);
    s = "";
    EXPECT_EQ(s.data(), nullptr);
    EXPECT_STREQ(copy.c_str(), "def!");
}

// Up to kInlineLength bytes live in the object, longer texts on the heap: every operation must
// give the same texts on both sides of that line and across it.
TEST(TextString, SameTextsInsideTheObjectAndOnTheHeap) {
    for (const size_t length :
         {TextString::kInlineLength, TextString::kInlineLength + 1, size_t{300}}) {
        SCOPED_TRACE(length);
        const std::string bytes = "a" + std::string(length - 2, '\0') + "z";
        TextString s(bytes);
        EXPECT_EQ(s.length(), static_cast<int32_t>(length));  // 0 bytes count in the length
        EXPECT_EQ(s.view(), "a");

        const std::string text(length, 'x');
        TextString copy(text), moved(text);
        TextString target(std::move(moved));
        EXPECT_EQ(target.view(), text);
        EXPECT_EQ(moved.data(), nullptr);
        target = std::move(copy);  // over a text of the same kind
        EXPECT_EQ(target.view(), text);
        target = TextString("short");
        EXPECT_EQ(target.view(), "short");
        target = text.c_str();
        target = target.data() + 1;  // from inside its own bytes
        EXPECT_EQ(target.view(), text.substr(1));
        target.append(target);  // grows across the line
        EXPECT_EQ(target.view(), text.substr(1) + text.substr(1));
    }
}

}  // namespace
}  // namespace kelvaro
