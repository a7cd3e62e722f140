#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hosts/device/icu_collation.h"

namespace kelvaro::platform {
namespace {

std::unique_ptr<Collation> open(const char* language) {
    auto collation = IcuCollations().open(language);
    EXPECT_NE(collation, nullptr) << language;
    return collation;
}

std::string key(const Collation& c, std::string_view text) {
    std::string out = "prefix";  // appended, not replaced
    c.append_sort_key(text, out);
    EXPECT_EQ(out.rfind("prefix", 0), 0u);
    return out.substr(6);
}

// The order of a shuffled list, once by compare and once by the sort keys: the same, and the
// one expected. Blanks, punctuation and digits take ICU's order, not their bytes': "_" before
// digits, "-" before ",", "." and "'".
TEST(IcuCollation, CompareAndSortKeysGiveOneOrder) {
    const std::vector<std::string> sorted = {
        " x",    "_x",     "1a",     "a b",    "a-b",    "a,b",     "a.b",    "a'b", "a1",
        "Aaron", "Ísland", "Łukasz", "Lund",   "Ørsted", "Öztürk",  "Straße", "Zoë", "Елена",
        "Ёлкин", "Жук",    "Иван",   "Йогурт", "ά",      "Γιώργος", "Ωμέγα",  "שלום"};
    for (const char* language : {"en", "ru", "de", "xx", ""}) {
        const auto c = open(language);
        ASSERT_NE(c, nullptr);
        std::vector<std::string> by_compare(sorted.rbegin(), sorted.rend());
        std::vector<std::string> by_key = by_compare;
        std::stable_sort(by_compare.begin(), by_compare.end(),
                         [&](const auto& a, const auto& b) { return c->compare(a, b) < 0; });
        std::stable_sort(by_key.begin(), by_key.end(),
                         [&](const auto& a, const auto& b) { return key(*c, a) < key(*c, b); });
        EXPECT_EQ(by_compare, sorted) << language;
        EXPECT_EQ(by_key, sorted) << language;
    }
    // Letter case alone makes no difference; accents do, Ё after Е.
    const auto c = open("en");
    EXPECT_EQ(c->compare("same", "SAME"), 0);
    EXPECT_EQ(key(*c, "same"), key(*c, "SAME"));
    EXPECT_LT(c->compare("Елка", "Ёлка"), 0);
    // A key longer than the first try's room.
    const std::string long_text(300, 'q');
    EXPECT_LT(key(*c, long_text), key(*c, long_text + "q"));
}

TEST(IcuCollation, HeadsAndBaseLetters) {
    for (const char* language : {"en", "ru"}) {
        const auto c = open(language);
        ASSERT_NE(c, nullptr);
        const std::pair<const char*, const char*> heads[] = {
            {"Öztürk", "O"}, {"aaron", "A"},  {"Łukasz", "L"}, {"Zoë", "Z"},
            {"ёлка", "Е"},   {"Йогурт", "Й"}, {"яна", "Я"},    {"Ωμέγα", "Ω"},
            {"άλφα", "Α"},   {"שלום", "…"},   {"中文", "…"},   {"+7 912", "…"}};
        for (const auto& [text, label] : heads)
            EXPECT_EQ(c->head_label(c->head_of(text)), label) << language << " " << text;
        // Heads count up in the list's order: before the letters, then A–Z, А–Я, Α–Ω, the rest.
        EXPECT_LT(c->head_of("123"), c->head_of("a"));
        EXPECT_LT(c->head_of("z"), c->head_of("а"));
        EXPECT_LT(c->head_of("я"), c->head_of("α"));
        EXPECT_LT(c->head_of("ω"), c->head_of("שלום"));
        EXPECT_EQ(c->head_label(-1), "");

        const std::pair<uint32_t, uint32_t> bases[] = {{'A', 'a'},
                                                       {'7', '7'},
                                                       {0xD6, 'o'} /* Ö */,
                                                       {0x141, 'l'} /* Ł */,
                                                       {0xDF, 's'} /* ß */,
                                                       {0xC6, 'a'} /* Æ */,
                                                       {0x1EA0, 'a'} /* Ạ */,
                                                       {0x401, 0x435} /* Ё е */,
                                                       {0x419, 0x438} /* Й и */,
                                                       {0x386, 0x3B1} /* Ά α */,
                                                       {0x3C2, 0x3C2} /* ς */,
                                                       {0x5D0, 0x5D0} /* א */};
        for (const auto& [character, base] : bases)
            EXPECT_EQ(c->base_letter(character), base)
                << language << " U+" << std::hex << character;
    }
}

}  // namespace
}  // namespace kelvaro::platform
