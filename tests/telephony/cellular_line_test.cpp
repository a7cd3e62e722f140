#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/log.h"
#include "config/settings.h"
#include "contacts/contact_list.h"
#include "contacts/contact_record.h"
#include "support/scratch.h"
#include "telephony/call_state.h"
#include "telephony/cellular_line.h"
#include "telephony/fake_phone.h"

namespace kelvaro {
namespace {

using namespace platform;
using testing::FakePhone;

struct Line {
    Line() {
        log.set_path((testing::scratch_dir() / "kv_log.txt").string());
        phone.devices = {{"Modem"}, {"Cellular Line"}};
        context.phone = &phone;
        context.settings = &settings;
        context.log = &log;
        context.contacts = &contacts;
    }
    std::string log_text() const {
        std::ifstream in(log.path());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int open() {
        return open_cellular_line(call, phone, log,
                                  [this](uint32_t d, uint32_t e, uint32_t, uint32_t p1, uint32_t,
                                         uint32_t) { last = line_event(call, context, d, e, p1); });
    }
    ContactRecord* add(const char* name, std::initializer_list<const char*> numbers) {
        auto r = std::make_unique<ContactRecord>();
        r->store_id = static_cast<uint32_t>(contacts.size() + 1);
        r->list_text = name;
        for (const char* n : numbers) r->details.add_phone(PhoneEntry{1, 0x0096001F, n});
        return contacts.insert(std::move(r));
    }
    // A new call, then its caller identity.
    void ring(const std::string& number, uint32_t flags = kCallerIdAddress) {
        phone.caller_number = number;
        phone.caller_flags = flags;
        phone.event(31, kLineEventNewCall, 0);
        phone.event(31, kLineEventCallInfo, kCallInfoCallerId);
    }

    Log log;
    Settings settings;
    ContactList contacts;
    FakePhone phone;
    CallState call;
    LineContext context;
    LineResult last;
};

TEST(CellularLine, EachFailingOpenStepLogsItsTextAndUndoesWhatWasOpened) {
    const struct {
        const char* failing;
        const char* text;
        int shutdowns, closes;
    } cases[] = {
        {"initialize", "Can't initialize cellular line", 0, 0},
        {"device", "Can't get cellular line device id", 1, 0},
        {"open", "Can't open cellular line", 1, 0},
        {"extension", "Can't negotiate tapi version", 1, 1},
    };
    for (const auto& c : cases) {
        Line l;
        const std::string step = c.failing;
        if (step == "initialize") l.phone.fail_initialize = kLineFailed;
        if (step == "device") l.phone.devices = {{"Modem"}, {"cellular line"}};
        if (step == "open") l.phone.fail_open = kLineFailed;
        if (step == "extension") l.phone.fail_extension = kLineBadVersion;
        EXPECT_EQ(l.open(), 0) << step;
        EXPECT_NE(l.log_text().find(std::string("(0) ") + c.text), std::string::npos) << step;
        EXPECT_EQ(l.phone.shutdowns, c.shutdowns) << step;
        EXPECT_EQ(l.phone.closes, c.closes) << step;
    }
}

TEST(CellularLine, TheLastDeviceOfTheNameWinsAmongThoseSpeakingTheVersion) {
    Line l;
    l.phone.devices = {{"Cellular Line"}, {"Modem"}, {"Cellular Line"}, {"Cellular Line", false}};
    EXPECT_EQ(l.open(), 1);
    EXPECT_EQ(l.phone.opened_device, 2);
    EXPECT_EQ(l.phone.shutdowns, 0);
}

TEST(CellularLine, EventsBeforeANewCallAreIgnored) {
    Line l;
    ASSERT_EQ(l.open(), 1);
    l.phone.caller_number = "5550100";
    l.phone.event(31, kLineEventCallInfo, kCallInfoCallerId);
    l.phone.event(31, kLineEventCallState, kCallStateConnected);
    EXPECT_EQ(l.last.outcome, LineOutcome::kNone);
    EXPECT_EQ(l.call.marker, 0u);
    EXPECT_EQ(l.phone.info_requests, 0);
}

TEST(CellularLine, AMatchedCallerGetsTheMatchingPhoneUntilTheUnansweredEnd) {
    Line l;
    ContactRecord* anna = l.add("Anna", {"+1 555 0100 200", "+1 555 0100 300"});
    anna->current_phone = 0;
    ASSERT_EQ(l.open(), 1);
    l.ring("15550100300");
    EXPECT_EQ(l.last.outcome, LineOutcome::kShowCallerId);
    EXPECT_EQ(l.call.marker, 31u);
    EXPECT_EQ(l.call.contact, anna);
    EXPECT_EQ(l.call.number.str(), "15550100300");
    EXPECT_EQ(anna->current_phone, 1);
    EXPECT_EQ(l.call.previous_phone, 0);
    EXPECT_TRUE(l.call.identified && l.call.taken);

    // A second identity for the same call is not read.
    l.phone.caller_number = "999";
    l.phone.event(31, kLineEventCallInfo, kCallInfoCallerId);
    EXPECT_EQ(l.last.outcome, LineOutcome::kNone);
    EXPECT_EQ(l.call.number.str(), "15550100300");

    l.phone.event(31, kLineEventCallState, kCallStateDisconnected);
    EXPECT_EQ(l.last.outcome, LineOutcome::kDismiss);
    EXPECT_EQ(anna->current_phone, 0);
    EXPECT_EQ(l.call.contact, nullptr);
    EXPECT_EQ(l.call.marker, 0u);
    EXPECT_FALSE(l.call.pending);
}

TEST(CellularLine, AContactDeletedDuringTheCallIsNotWrittenAtItsEnd) {
    Line l;
    ContactRecord* anna = l.add("Anna", {"5550100"});
    ASSERT_EQ(l.open(), 1);
    l.ring("5550100");
    ASSERT_EQ(l.call.contact, anna);
    l.contacts.unlink(anna);  // freed here
    l.phone.event(31, kLineEventCallState, kCallStateDisconnected);
    EXPECT_EQ(l.last.outcome, LineOutcome::kDismiss);
    EXPECT_EQ(l.call.contact, nullptr);
}

TEST(CellularLine, AnUnknownCallerIsAskedAgainAndTheNumberIsReadOnce) {
    Line l;
    ASSERT_EQ(l.open(), 1);
    l.ring("", kCallerIdUnknown);
    EXPECT_EQ(l.last.outcome, LineOutcome::kShowCallerId);
    EXPECT_FALSE(l.call.taken);
    EXPECT_TRUE(l.call.number.empty());
    l.phone.caller_number = "5550100";
    l.phone.caller_flags = kCallerIdAddress;
    l.phone.event(31, kLineEventCallInfo, kCallInfoCallerId);
    EXPECT_EQ(l.last.outcome, LineOutcome::kShowCallerId);
    EXPECT_EQ(l.call.number.str(), "5550100");
    // A failing request still shows the screen, without a number.
    l.phone.event(32, kLineEventNewCall, 0);
    l.phone.info_result = kLineFailed;
    l.phone.event(32, kLineEventCallInfo, kCallInfoCallerId);
    EXPECT_EQ(l.last.outcome, LineOutcome::kShowCallerId);
    EXPECT_TRUE(l.call.number.empty());
}

TEST(CellularLine, TheShownNumberIsMaskedWhileTheRawOneIsMatched) {
    Line l;
    ContactRecord* boris = l.add("Boris", {"+7 901 123 45 67"});
    l.settings.CallerID_phone_with_mask = 1;
    l.settings.Contact_phone_mask = R"(+? (???) ???-??-??)";
    ASSERT_EQ(l.open(), 1);
    l.ring("+79011234567");
    EXPECT_EQ(l.call.number.str(), "+7 (901) 123-45-67");
    EXPECT_EQ(l.call.contact, boris);
}

TEST(CellularLine, ConnectionVibratesOnlyWithoutAnIdentifiedCaller) {
    for (bool identified : {true, false}) {
        Line l;
        l.settings.Vibration_on_connect = 1;
        ASSERT_EQ(l.open(), 1);
        l.phone.event(31, kLineEventNewCall, 0);
        if (identified) {
            l.ring("5550100");
        }
        l.phone.event(31, kLineEventCallState, kCallStateConnected);
        EXPECT_EQ(l.last.outcome, LineOutcome::kDismiss);
        EXPECT_EQ(l.last.vibrate, !identified);
        EXPECT_TRUE(l.call.connected);
        EXPECT_FALSE(l.call.identified);
        // Disconnection after the connection is not seen.
        l.phone.event(31, kLineEventCallState, kCallStateDisconnected);
        EXPECT_EQ(l.last.outcome, LineOutcome::kNone);
        EXPECT_EQ(l.call.marker, 31u);
    }
}

TEST(CellularLine, TheCallInformationRecordGrowsToTheNeededSize) {
    Line l;
    ASSERT_EQ(l.open(), 1);
    l.phone.needed = {500, 700, 700};
    l.ring("5550100");
    EXPECT_EQ(l.phone.info_requests, 3);
    const std::string log = l.log_text();
    for (const char* size : {"328", "500", "700"})
        EXPECT_NE(log.find(std::string("CallerID: need size = ") + size), std::string::npos);
    EXPECT_EQ(l.call.number.str(), "5550100");

    // A line that asks for less than it was given is not asked again; one that asks for an
    // absurd size gets no record, and no screen comes.
    l.phone.info_requests = 0;
    l.phone.needed = {200};
    l.phone.event(32, kLineEventNewCall, 0);
    l.phone.caller_flags = kCallerIdAddress;
    // 200 fits in 328: answered at once.
    l.phone.event(32, kLineEventCallInfo, kCallInfoCallerId);
    EXPECT_EQ(l.phone.info_requests, 1);
    l.phone.needed = {0xFFFFFFF0u};
    l.phone.event(33, kLineEventNewCall, 0);
    l.phone.event(33, kLineEventCallInfo, kCallInfoCallerId);
    EXPECT_EQ(l.last.outcome, LineOutcome::kNone);
    EXPECT_NE(l.log_text().find("CallerID: can't get call info"), std::string::npos);
}

}  // namespace
}  // namespace kelvaro
