/*
 * Tests that build_history turns the LoggedPhone's call log into history rows: consecutive calls
 * of a number fold into one counted row unless History_unique is set, calls from a stored contact
 * fold across number prefixes and show the contact's phone, and the kind settings, the size limit
 * and a log that won't open decide what is listed. Each row is rendered as one string of kind,
 * number, label and whether a stored contact matched.
 */
#include <gtest/gtest.h>

#include "config/time_convert.h"
#include "platform/phone.h"
#include "screens/list_rig.h"
#include "support/logged_phone.h"
#include "telephony/call_history.h"

namespace kelvaro {
namespace {

using testing::ListRig;
using testing::LoggedPhone;

// Today is 2026-12-13; calls are at 10:15 today or at 22:40 on the 12th (UTC, no offset).
uint64_t today(int minute = 15) {
    // Times are in 100 ns ticks from file_time_from_date: 10:15 adds 615 minutes × 60 × 10^7 =
    // 369,000,000,000 ticks to midnight.
    return file_time_from_date(2026, 12, 13) + (10 * 60 + minute) * 60ull * 10000000ull;
}
uint64_t yesterday() {
    return file_time_from_date(2026, 12, 12) + (22 * 60 + 40) * 60ull * 10000000ull;
}

struct HistoryRig : ListRig {
    HistoryRig() {
        // All three kinds are listed by default; Anna's one stored phone is what the
        // prefix-folding test matches against.
        settings.History_missed = settings.History_incoming = settings.History_outgoing = 1;
        settings.Max_history_size = 400;
        settings.Contact_phone_format = "%p";
        language.History_unknown = "Unknown";
        ContactRecord* ann = add("Berg, Anna");
        ann->details.set_phones({PhoneEntry{0, 1, "+7 912 345-67-89"}});
    }
    void call(int32_t kind, const char* number, uint64_t start = today()) {
        // Each call lasts 600,000,000 ticks, one minute; entries are read back in push order,
        // which LoggedPhone treats as newest first.
        phone.log.push_back({start, start + 600000000ull, kind, number});
    }
    std::vector<std::string> rows() {
        HistoryEnv env;
        env.phone = &phone;
        env.settings = &settings;
        env.language = &language;
        env.contacts = &contacts;
        // The date given to build_history picks the label: today's calls show the time (10:15),
        // older ones the day and month (12.12).
        env.year = 2026;
        env.month = 12;
        env.day = 13;
        build_history(groups, env);
        std::vector<std::string> out;
        // The loop reads n->contact for every row, so each node carries one; a store_id of 0 marks
        // a caller with no stored contact.
        for (HistoryNode* n = groups.history.head(); n; n = n->next)
            out.push_back(std::to_string(n->call_kind) + " " + n->number.str() + " / " +
                          n->label.str() + " / " + (n->contact->store_id ? "known" : "nobody"));
        return out;
    }

    LoggedPhone phone;
};

TEST(CallHistory, ConsecutiveCallsFoldIntoOneRowUnlessUnique) {
    for (bool unique : {false, true}) {
        HistoryRig rig;
        rig.settings.History_unique = unique;
        for (int i = 0; i < 3; ++i) rig.call(kCallMissed, "555-0100");
        rig.call(kCallIncoming, "555-0100");
        rig.call(kCallMissed, "555-0199", yesterday());
        // Without uniqueness the three missed calls become one row marked [3] and the incoming
        // call its own row; with it, both kinds from 555-0100 collapse into one row of kind 0.
        const std::vector<std::string> expected =
            unique ? std::vector<std::string>{"0 555-0100 / 10:15 | 555-0100 / nobody",
                                              "0 555-0199 / 12.12 | 555-0199 / nobody"}
                   : std::vector<std::string>{"0 555-0100 / 10:15 [3] 555-0100 / nobody",
                                              "1 555-0100 / 10:15 | 555-0100 / nobody",
                                              "0 555-0199 / 12.12 | 555-0199 / nobody"};
        EXPECT_EQ(rig.rows(), expected) << unique;
    }
}

TEST(CallHistory, KnownCallersFoldAcrossPrefixesAndShowTheirNumber) {
    HistoryRig rig;
    rig.call(kCallOutgoing, "89123456789");
    rig.call(kCallOutgoing, "+79123456789");
    rig.call(kCallIncoming, "");
    EXPECT_EQ(rig.rows(),
              (std::vector<std::string>{"2 89123456789 / 10:15 [2] +7 912 345-67-89 / known",
                                        "1 Unknown / 10:15 | Unknown / nobody"}));
    // The known row's contact is the contact, its phone the matching one.
    EXPECT_EQ(rig.groups.history.head()->contact, rig.contacts.list.first());
}

TEST(CallHistory, KindsAndTheSizeLimit) {
    HistoryRig rig;
    rig.settings.History_missed = rig.settings.History_incoming = rig.settings.History_outgoing = 0;
    rig.call(kCallMissed, "1111111");
    rig.call(7, "2222222");
    EXPECT_EQ(rig.rows().size(), 1u);  // only calls of other kinds

    HistoryRig small;
    small.settings.Max_history_size = 0;  // still lists one call
    small.call(kCallMissed, "1111111");
    small.call(kCallMissed, "2222222");
    EXPECT_EQ(small.rows().size(), 1u);

    HistoryRig closed;
    closed.phone.opens = false;
    closed.call(kCallMissed, "1111111");
    EXPECT_TRUE(closed.rows().empty());
}

}  // namespace
}  // namespace kelvaro
