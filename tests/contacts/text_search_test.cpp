// The text search compares each character by its base letter: ASCII texts are searched in
// place, texts with other letters letter by letter; both must find the same.
#include <gtest/gtest.h>

#include "config/settings.h"
#include "contact_fixtures.h"
#include "contacts/groups.h"
#include "contacts/search.h"
#include "hosts/device/icu_collation.h"

namespace kelvaro {
namespace {

TEST(TextSearch, BaseLettersInEveryKindOfText) {
    const Language language = testing::test_language();
    const Settings settings;
    const auto collation = platform::IcuCollations().open("en");
    ASSERT_NE(collation, nullptr);
    const struct {
        const char* field;
        const char* typed;  // in lower case, as the keypad types it
        bool found;
    } cases[] = {
        {"Cafe Noir", "fe n", true},
        {"CAFE", "afe", true},
        {"Café Noir", "cafe", true},
        {"CAFÉ", "afe", true},
        {"Café", "café", true},
        {"Ångström", "angs", true},
        {"Zoë", "zoex", false},
        {"ca", "cafe", false},
        {"Иван café", "cafe", true},
        {"Иван Петров", "ив", true},
        {"Иван Петров", "петров", true},
        {"Ёлка", "елк", true},
        {"東京 Zoë", "zoe", true},
        {"東京", "zoe", false},
        {"ca\xC3", "ca", true},
        {"x\xC3"
         "a",
         "a", true},
        {"Zoë Adams", "ë a", true},
        {"a-b", "ab", false},
        {"Çelik", "cel", true},
        {"Дом Çelik", "cel", true},
    };
    for (const auto& c : cases) {
        ContactRecord r;
        r.details.set(kDetailCompany, c.field);
        const SearchEnv env{language, settings, kGroupSearchText, c.typed, false, collation.get()};
        SearchMatcher matcher;
        EXPECT_EQ(matcher.visible(r, env), c.found) << c.field << " / " << c.typed;
    }
}

}  // namespace
}  // namespace kelvaro
