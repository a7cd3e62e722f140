#include "contacts/number_match.h"

#include <gtest/gtest.h>

#include <memory>

#include "contact_fixtures.h"
#include "contacts/contact_list.h"
#include "contacts/history_node.h"
#include "contacts/number_index.h"
#include "hosts/device/phone_number_plan.h"

namespace kelvaro {
namespace {

const platform::PhoneNumberPlan kPlan;

TEST(NumberMatcher, TrailingDigits) {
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
        EXPECT_EQ(NumberMatcher(c.length, &kPlan).matches(c.a, c.b), c.match)
            << c.a << " / " << c.b;
}

TEST(NumberMatcher, CountryCodesWhenBothNumbersCarryOne) {
    const struct {
        const char* a;
        const char* b;
        bool match;
    } cases[] = {
        // Minsk is not Hong Kong, however the codes are written.
        {"+375 29 1234567", "+852 91234567", false},
        {"+375 29 123-45-67", "+852 9123 4567", false},
        {"00375 29 1234567", "+852 9123 4567", false},
        {"(+375) 29 1234567", "00 852 9123 4567", false},
        // One code in both spellings, or one number without a code: the digits decide.
        {"00375291234567", "+375 29 123 45 67", true},
        {"+7 916 1234567", "89161234567", true},
        {"+44 20 7946 0958", "020 7946 0958", true},
        {"+1 555 0100", "+1 (555) 0100", true},
        {"+7 901 123 45 67", "+7 902 123 45 67", true},
        {"+683 4002", "+683 4002", true},        // a national number shorter than the match
        {"+999 1234567", "+375 1234567", true},  // a code nobody has: the digits decide
        // Short codes, dial strings, empty numbers and letters: as without countries.
        {"112", "112", false},
        {"*31#+375291234567", "+852 91234567", true},
        {"*31#", "*31#", false},
        {"", "+852 91234567", false},
        {"Anna", "Anna", false},
        {"+CALL-NOW", "+CALL-NOW", false},
    };
    const NumberMatcher numbers(kDefaultMatchLength, &kPlan);
    for (const auto& c : cases) {
        EXPECT_EQ(numbers.matches(c.a, c.b), c.match) << c.a << " / " << c.b;
        EXPECT_EQ(numbers.matches(c.b, c.a), c.match) << c.b << " / " << c.a;
        // Numbers that match share the digits an index buckets them by.
        if (c.match) {
            EXPECT_EQ(numbers.compared_digits(c.a), numbers.compared_digits(c.b));
        }
    }
    // Without a numbering plan the trailing digits decide alone.
    EXPECT_TRUE(NumberMatcher(kDefaultMatchLength).matches("+375 29 1234567", "+852 91234567"));
}

class FindContact : public ::testing::Test {
protected:
    ContactList list;
    const NumberMatcher numbers{kDefaultMatchLength, &kPlan};
    ContactRecord* add(const char* name, std::initializer_list<const char*> phones) {
        auto r = std::make_unique<ContactRecord>();
        r->store_id = static_cast<uint32_t>(list.size() + 1);
        r->list_text = name;
        for (const char* n : phones) r->details.add_phone(PhoneEntry{kPhoneMobile, 0x0096001F, n});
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
        NumberOwner found = numbers.find_contact(list, c.number);
        EXPECT_EQ(found.record, c.record) << c.number;
        EXPECT_EQ(found.phone_index, c.phone) << c.number;
    }
}

TEST_F(FindContact, LaterExactMatchBeatsEarlierSuffix) {
    add("Anna", {"2345678"});
    ContactRecord* boris = add("Boris", {"+7 495 234 56 78"});
    EXPECT_EQ(numbers.find_contact(list, "8 495 234-56-78").record, boris);
}

TEST_F(FindContact, AnotherCountrysNumberIsPassedOver) {
    // Ten trailing digits agree: without countries the Minsk caller would be Mei at once.
    ContactRecord* mei = add("Wong, Mei", {"+852 9123 4567"});
    EXPECT_EQ(numbers.find_contact(list, "+375 29 123-45-67").record, nullptr);
    EXPECT_EQ(NumberMatcher(kDefaultMatchLength).find_contact(list, "+375 29 123-45-67").record,
              mei);
    ContactRecord* alesia = add("Novik, Alesia", {"+44 20 7946 0958", "+375 29 123 45 67"});
    const NumberOwner minsk = numbers.find_contact(list, "00375291234567");
    EXPECT_EQ(minsk.record, alesia);
    EXPECT_EQ(minsk.phone_index, 1);
    EXPECT_EQ(numbers.find_contact(list, "+852 91234567").record, mei);
    // A number without its code keeps the trailing-digit rule.
    EXPECT_EQ(numbers.find_contact(list, "020 7946 0958").record, alesia);
}

// The history's lookup goes through an index of every number; it must pick what the walk of
// the list picks, whatever the number of compared digits.
TEST_F(FindContact, IndexPicksWhatTheWalkPicks) {
    add("Anna", {"*100#", "+7 901 123-45-67", "2345678"});
    add("Boris", {"555123", "+7 495 234 56 78"});
    add("Mei", {"+852 9123 4567", "0123 4567"});
    add("Alesia", {"+44 20 7946 0958", "+375 29 123 45 67", "112"});
    const char* const calls[] = {"89011234567",    "+7 (901) 123 45 67", "555123",
                                 "+7 555123",      "8 495 234-56-78",    "+375 29 123-45-67",
                                 "00375291234567", "+852 91234567",      "020 7946 0958",
                                 "*100#",          "no digits",          "112",
                                 "1234567",        "91234567",           "+1 555 0123 4567"};
    for (const int32_t length : {0, 3, kDefaultMatchLength, 10, 12}) {
        const NumberMatcher matcher(length, &kPlan);
        NumberIndex<StoredNumber> index(matcher);
        for (ContactRecord* r = list.first(); r; r = r->next) {
            int32_t j = 0;
            for (const PhoneEntry phone : r->phones())
                index.add(phone.number, StoredNumber{{r, j++}, phone.number});
        }
        for (const char* call : calls) {
            const NumberOwner walked = matcher.find_contact(list, call);
            const NumberOwner indexed = matcher.find_contact(index, call);
            EXPECT_EQ(indexed.record, walked.record) << call << " length " << length;
            EXPECT_EQ(indexed.phone_index, walked.phone_index) << call << " length " << length;
        }
    }
}

TEST(FindHistoryRow, FirstMatchingRow) {
    HistoryList history;
    history.append()->number = "+7 901 000 00 01";
    history.append()->number = "+852 9123 4567";
    HistoryNode* third = history.append();
    third->number = "8 901 123 45 67";
    history.append()->number = "+7 901 123 45 67";
    const NumberMatcher numbers(kDefaultMatchLength, &kPlan);
    EXPECT_EQ(numbers.find_history_row(history, "+7 (901) 1234567"), third);
    EXPECT_EQ(numbers.find_history_row(history, "7654321"), nullptr);

    NumberIndex<HistoryNode*> rows(numbers);
    for (HistoryNode* node = history.head(); node; node = node->next)
        rows.add(node->number.view(), node);
    EXPECT_EQ(numbers.find_history_row(rows, "+7 (901) 1234567"), third);
    EXPECT_EQ(numbers.find_history_row(rows, "+852 91234567"), history.head()->next);
    EXPECT_EQ(numbers.find_history_row(rows, "7654321"), nullptr);
}

}  // namespace
}  // namespace kelvaro
