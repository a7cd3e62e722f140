// The text search finds a contact by the locality of any of its addresses, and by no other part.
#include <gtest/gtest.h>

#include "config/settings.h"
#include "contact_fixtures.h"
#include "contacts/groups.h"
#include "contacts/search.h"

namespace kelvaro {
namespace {

TEST(AddressSearch, TextSearchFindsTheLocality) {
    using namespace platform;
    const Language language = testing::test_language();
    const Settings settings;
    ContactRecord r = testing::record_with({});
    testing::set_addresses(r, {{kAddressHome, {"Storgatan 12", "Göteborg", "", "411 38", ""}},
                               {kAddressOther, {"", "Visby", "Gotland", "", "Sweden"}}});
    const struct {
        const char* typed;  // in lower case, as the keypad types it
        bool found;
    } cases[] = {{"göte", true}, {"visby", true},    {"by", true},     {"storgatan", false},
                 {"411", false}, {"gotland", false}, {"sweden", false}};
    for (const auto& c : cases) {
        const SearchEnv env{language, settings, kGroupSearchText, c.typed};
        EXPECT_EQ(search_visible(r, env), c.found) << c.typed;
    }
}

}  // namespace
}  // namespace kelvaro
