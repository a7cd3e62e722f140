#include "contacts/number_match.h"

#include <gtest/gtest.h>

#include <memory>

#include "contact_fixtures.h"
#include "contacts/contact_list.h"
#include "contacts/history_node.h"

namespace kelvaro {
namespace {

TEST(NumbersMatch, TrailingDigits) {
    const struct {
        const char* a;
        const char* b;
        int32_t length;
        bool match;
    } cases[] = {
        {"+7 (901) 123-45-67", "8 901 1234567", 7, true},  // country against trunk prefix
        {"123-45-67", "1234567", 7, true},
        {"123456", "123456", 7, false},  // six digits are too few
        {"123456", "123456", 6, true},
        {"+7 901 123 45 67", "+7 902 123 45 67", 7, true},
        {"+7 901 123 45 67", "+7 902 123 45 67", 9, false},
        {"+7 901 123 45 67", "+7 902 123 45 67", 15, false},  // never more than 10 digits
        {"1234567", "1234568", 7, false},
        {"", "", 7, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numbers_match(c.a, c.b, c.length), c.match) << c.a << " / " << c.b;
}

class FindContact : public ::testing::Test {
protected:
    ContactList list;
    ContactRecord* add(const char* name, std::initializer_list<const char*> numbers) {
        auto r = std::make_unique<ContactRecord>();
        r->store_id = static_cast<uint32_t>(list.size() + 1);
        r->list_text = name;
        for (const char* n : numbers) r->details.add_phone(PhoneEntry{kPhoneMobile, 0x0096001F, n});
        return list.insert(std::move(r));
    }
};

TEST_F(FindContact, ExactSuffixAndServiceNumbers) {
    ContactRecord* anna = add("Anna", {"*100#", "+7 901 123-45-67"});
    ContactRecord* boris = add("Boris", {"555123"});
    ContactRecord* vera = add("Vera", {"234-56-78"});

    const struct {
        const char* number;
        ContactRecord* record;
        int32_t phone;
    } cases[] = {
        {"89011234567", anna, 1},  // trunk prefix against country prefix: ten digits agree
        {"+7 (901) 123 45 67", anna, 1},
        {"555123", boris, 0},               // all digits equal, however few
        {"+7 555123", nullptr, -1},         // six common digits are not enough
        {"+7 495 234 56 78", vera, 0},      // a stored local number inside a longer one
        {"+7 495 934 56 78", nullptr, -1},  // only six trailing digits agree
        {"*100#", nullptr, -1},             // service codes are never found
        {"no digits", nullptr, -1},
    };
    for (const auto& c : cases) {
        NumberOwner found = find_contact_by_number(list, c.number, 7);
        EXPECT_EQ(found.record, c.record) << c.number;
        EXPECT_EQ(found.phone_index, c.phone) << c.number;
    }
}

TEST_F(FindContact, LaterExactMatchBeatsEarlierSuffix) {
    add("Anna", {"2345678"});
    ContactRecord* boris = add("Boris", {"+7 495 234 56 78"});
    EXPECT_EQ(find_contact_by_number(list, "8 495 234-56-78", 7).record, boris);
}

TEST(FindHistoryRow, FirstMatchingRow) {
    HistoryList history;
    history.append()->number = "+7 901 000 00 01";
    HistoryNode* second = history.append();
    second->number = "8 901 123 45 67";
    history.append()->number = "+7 901 123 45 67";
    EXPECT_EQ(find_history_row(history, "1234567", 7), second);
    EXPECT_EQ(find_history_row(history, "7654321", 7), nullptr);
}

}  // namespace
}  // namespace kelvaro
