// The call log `seed --calls` writes: its shape (kinds, spellings, strangers, withheld callers,
// runs), its span, and that the same seed gives the same log.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "contacts/number_match.h"
#include "hosts/device/contact_fields.h"
#include "sample_calls.h"
#include "sample_contacts.h"

namespace kelvaro::testing {
namespace {

constexpr uint64_t kSecond = 10000000;
constexpr uint64_t kNow = 134100000000000000;  // a file time in 2025

TEST(SampleCalls, ALogLikeAPhonesAfterAFewWeeks) {
    const std::vector<device::ContactItem> contacts = device::sample_contacts(300, 7, false);
    const std::vector<platform::CallLogEntry> calls = device::sample_calls(contacts, 400, 7, kNow);
    ASSERT_EQ(calls.size(), 400u);

    std::vector<std::string> stored;
    for (const device::ContactItem& c : contacts)
        for (const auto& [id, text] : c.texts)
            if (device::is_phone_property(id)) stored.push_back(text);
    std::map<int32_t, int> kinds;
    int known = 0, respelled = 0, plus = 0, no_plus = 0, strangers = 0, withheld = 0, repeats = 0;
    std::set<std::string> numbers;
    for (size_t i = 0; i < calls.size(); ++i) {
        const platform::CallLogEntry& c = calls[i];
        ++kinds[c.kind];
        EXPECT_LE(c.start, c.end);
        EXPECT_LE(c.end, kNow);
        EXPECT_GE(c.start, kNow - device::kSampleCallDays * 86400 * kSecond);
        if (i > 0) {
            EXPECT_GE(c.start, calls[i - 1].start);  // oldest first
        }
        if (i > 0 && c.number == calls[i - 1].number && !c.number.empty()) ++repeats;
        if (c.number.empty()) {
            ++withheld;
            EXPECT_NE(c.kind, 2) << "an outgoing call always has a number";
            continue;
        }
        numbers.insert(c.number);
        bool owner = false, same_text = false;
        for (const std::string& s : stored) {
            owner = owner || NumberMatcher(kDefaultMatchLength).matches(s, c.number);
            same_text = same_text || s == c.number;
        }
        if (!owner) {
            ++strangers;
            continue;
        }
        ++known;
        if (!same_text) ++respelled;
        ++(c.number[0] == '+' ? plus : no_plus);
    }
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_GT(kinds[0], 30);  // missed, the fewest
    EXPECT_LT(kinds[0], kinds[1]);
    EXPECT_LT(kinds[0], kinds[2]);
    EXPECT_GT(known, 280);  // mostly the contacts
    EXPECT_GT(respelled, known * 3 / 4);
    EXPECT_GT(plus, 40);
    EXPECT_GT(no_plus, 40);
    EXPECT_GT(strangers, 20);
    EXPECT_GT(withheld, 10);
    EXPECT_GT(repeats, 20);           // runs of calls with one number
    EXPECT_LT(numbers.size(), 300u);  // some people are called again and again

    EXPECT_EQ(device::sample_calls(contacts, 400, 7, kNow).back().number, calls.back().number);
    const std::vector<platform::CallLogEntry> other = device::sample_calls(contacts, 400, 8, kNow);
    int same = 0;
    for (size_t i = 0; i < calls.size(); ++i) same += other[i].number == calls[i].number;
    EXPECT_LT(same, 100);
    EXPECT_TRUE(device::sample_calls(contacts, 0, 7, kNow).empty());
    EXPECT_EQ(device::sample_calls({}, 5, 7, kNow).size(), 5u);  // strangers and withheld only
}

}  // namespace
}  // namespace kelvaro::testing
