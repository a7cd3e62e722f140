/*
 * Drives the emulated phone the way a program that uses it would, covering its telephony line, the
 * phone application's windows, key routing, number display and call log. LineUser replays the
 * program's opening sequence against EmulatedPhone and records every event the line sends back.
 * LineFixture opens a line before each test and records the keys the phone routes to the dialer or
 * to the system. Calls are driven with ring, connect, answer, make_call and hang_up. The results
 * are read back through recorded events, call information records, window queries, and the device
 * data's registry and call log. Each test builds its own FakeClock and phone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/device/device_data.h"
#include "hosts/device/emulated_phone.h"
#include "hosts/device/number_display.h"
#include "hosts/sim/fake_clock.h"
#include "support/scratch.h"

namespace kelvaro::platform {
namespace {

// The line as a program opens it: initialise, negotiate, read every device's name (asking twice,
// the second time with the size the line needs), open the last "Cellular Line", negotiate the
// extension. Returns the first failing step's result, kLineOk when open.
struct LineUser {
    // The device count comes from line_initialize, and each index below that count is then
    // queried. The version starts at kLineApiVersion, is passed to line_initialize as an in/out
    // value, and is then reused for line_open and the extension negotiation.
    uint32_t open(EmulatedPhone& phone) {
        uint32_t count = 0, version = kLineApiVersion;
        // Of the callback's six values, only the device, the event and the first parameter are
        // kept. The events vector is never cleared here, so it keeps growing across opens.
        auto handler = [this](uint32_t device, uint32_t event, uint32_t, uint32_t p1, uint32_t,
                              uint32_t) {
            events.push_back({device, event, p1});
        };
        // A nonzero result from initialisation stops the sequence at once, and that result is
        // returned.
        if (uint32_t r = phone.line_initialize(handler, "KELVARO", kLineEventsThroughMessageLoop,
                                               app, count, version)) {
            return r;
        }
        // Names are cleared so that a repeated open lists only the current devices; first_sizes
        // and events are left as they are.
        names.clear();
        // Stays -1 until a device named "Cellular Line" is seen. Each later match overwrites it,
        // so the last match wins: index 3 when two such devices exist.
        int device = -1;
        // Overwritten by every call in the loop, including calls that succeed. It therefore ends
        // up holding the outcome of the last device's final call.
        uint32_t last = kLineOk;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t negotiated = 0;
            // A device whose negotiation fails is skipped rather than ending the sequence. Failing
            // device 0 ("Serial Cable") still lets the line open.
            if ((last = phone.line_negotiate_api_version(app, i, kLineApiVersion, kLineApiVersion,
                                                         negotiated))) {
                continue;
            }
            LineDeviceCaps caps;
            // The first query deliberately uses a 292-byte record, and the phone answers with the
            // size it really needs.
            caps.total_size = 292;
            if ((last = phone.line_get_device_caps(app, i, negotiated, 0, caps))) continue;
            first_sizes.push_back(caps.needed_size);
            EXPECT_TRUE(caps.line_name.empty());  // the name never fits the first record
            // The second query asks with exactly the size the first query reported.
            caps.total_size = caps.needed_size;
            if ((last = phone.line_get_device_caps(app, i, negotiated, 0, caps))) continue;
            names.push_back(caps.line_name);
            if (caps.line_name == "Cellular Line") device = static_cast<int>(i);
        }
        // With only "Data Line" present, every call succeeds, so last is kLineOk and
        // kLineBadDevice is returned instead.
        if (device < 0) return last ? last : kLineBadDevice;
        // Opens the line with monitor privilege. The line member receives the handle that tests
        // later pass to line_close.
        if (uint32_t r =
                phone.line_open(app, device, line, version, 0, 0, kLinePrivilegeMonitor, 0)) {
            return r;
        }
        // Set only once line_open has succeeded.
        opened_device = device;
        uint32_t extension = 0;
        // The extension negotiation's result becomes open's result, so a failure at this last step
        // makes open fail.
        return phone.line_negotiate_extension_version(app, device, version, kLineExtensionVersion,
                                                      kLineExtensionVersion, extension);
    }

    // The defaulted == lets tests compare whole event sequences in one check.
    struct Event {
        uint32_t device, event, param1;
        bool operator==(const Event&) const = default;
    };
    // Both handles are filled in by line_initialize and line_open; zero until then.
    uint32_t app = 0, line = 0;
    int opened_device = -1;
    std::vector<std::string> names;
    // Holds one needed_size per device that got through negotiation, taken from the undersized
    // first query.
    std::vector<uint32_t> first_sizes;
    std::vector<Event> events;
};

// The phone starts with three devices, and adding a second "Cellular Line" makes index 3 the last
// match. Close and shutdown each succeed once; repeating either with the same handle returns
// kLineBadHandle.
TEST(PhoneLine, NamesItsDevicesAndOpensTheCellularLine) {
    FakeClock clock;
    EmulatedPhone phone(clock);
    phone.line().add_device("Cellular Line");
    LineUser user;
    EXPECT_EQ(user.open(phone), kLineOk);
    EXPECT_EQ(user.names, (std::vector<std::string>{"Serial Cable", "Cellular Line", "Data Line",
                                                    "Cellular Line"}));
    EXPECT_EQ(user.opened_device, 3);
    for (uint32_t size : user.first_sizes) EXPECT_GT(size, 292u);
    EXPECT_TRUE(phone.line().any_open());
    EXPECT_EQ(phone.line_close(user.line), kLineOk);
    EXPECT_EQ(phone.line_close(user.line), kLineBadHandle);
    EXPECT_EQ(phone.line_shutdown(user.app), kLineOk);
    EXPECT_EQ(phone.line_shutdown(user.app), kLineBadHandle);
}

// Each case makes one step fail, either for every device (device -1) or for the given index only.
// After the check the failure is cleared and a new LineUser must open on the same phone, proving
// the failure does not stick. Failing device 1, the only "Cellular Line" among the defaults,
// leaves nothing to open, while failing device 2 does not block opening.
TEST(PhoneLine, EveryStepFailsWhenTold) {
    struct Case {
        LineStep step;
        int device;
        bool opens;
    };
    const Case cases[] = {
        {LineStep::Initialize, -1, false},  {LineStep::NegotiateApi, -1, false},
        {LineStep::NegotiateApi, 0, true},  // another device failing is skipped
        {LineStep::NegotiateApi, 1, false}, {LineStep::DeviceCaps, -1, false},
        {LineStep::DeviceCaps, 1, false},   {LineStep::DeviceCaps, 2, true},
        {LineStep::Open, -1, false},        {LineStep::NegotiateExtension, -1, false},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        EmulatedPhone phone(clock);
        phone.line().set_failure(c.step, true, c.device);
        LineUser user;
        EXPECT_EQ(user.open(phone) == kLineOk, c.opens)
            << static_cast<int>(c.step) << " " << c.device;
        // The failure must be cleared with the same device it was set for.
        phone.line().set_failure(c.step, false, c.device);
        LineUser again;
        EXPECT_EQ(again.open(phone), kLineOk) << static_cast<int>(c.step);
    }
    // A phone whose only device is "Data Line" offers nothing to open.
    FakeClock clock;
    EmulatedPhone phone(clock);
    phone.line().set_devices({"Data Line"});
    LineUser user;
    EXPECT_NE(user.open(phone), kLineOk);
}

// The constructor opens the line on the default devices, so the opened device is index 1. It then
// installs the key observer that every test below reads.
struct LineFixture : ::testing::Test {
    LineFixture() {
        EXPECT_EQ(user.open(phone), kLineOk);
        // Each routed key is stored as its route word followed by the key's number.
        phone.set_key_observer([this](KeyRoute route, uint32_t vk) {
            keys.push_back((route == KeyRoute::Dialer ? "dialer " : "system ") +
                           std::to_string(vk));
        });
    }
    // The call's information as the program reads it: a record of 328 bytes, then the size the
    // line asks for. Returns the sizes asked with.
    std::vector<uint32_t> read_info(LineCallInfo& info, uint32_t& result) {
        // Each pass reuses the needed_size reported by the previous read. For a call with a
        // number, the reads therefore go 328 and then a larger size, which is two passes.
        std::vector<uint32_t> sizes;
        uint32_t size = 328;
        do {
            // The record is cleared on each pass so that nothing from an earlier read survives
            // into the next one.
            info = LineCallInfo{};
            info.total_size = size;
            sizes.push_back(size);
            result = phone.line_get_call_info(phone.call().handle, info);
            size = info.needed_size;
        } while (result == kLineRecordTooSmall || info.total_size < info.needed_size);
        return sizes;
    }
    uint32_t handle() const { return phone.call().handle; }

    FakeClock clock;
    // The members are initialised in declaration order. This puts the clock before the phone that
    // takes it, and the phone before the constructor's use of user.
    EmulatedPhone phone{clock};
    LineUser user;
    std::vector<std::string> keys;
};

// The ring with a number posts NewCall and one CallInfo event. Each of the four later caller
// changes (withheld, unknown, the failure, "555") posts one more CallInfo event, which makes five
// in all before the two state changes.
TEST_F(LineFixture, CallsReportTheirEventsAndCallerIdentity) {
    using E = LineUser::Event;
    EXPECT_EQ(phone.ring("+7 495 1234567", CallerIdentity::Number, true), 1);
    const uint32_t call = handle();
    EXPECT_NE(call, 0u);
    LineCallInfo info;
    uint32_t result = 0;
    std::vector<uint32_t> sizes = read_info(info, result);
    EXPECT_EQ(result, kLineOk);
    ASSERT_EQ(sizes.size(), 2u);  // the number needs a larger record
    EXPECT_GT(sizes[1], 328u);
    EXPECT_EQ(info.caller_id_flags, kCallerIdAddress);
    EXPECT_EQ(info.caller_id, "+7 495 1234567");
    EXPECT_EQ(info.caller_id_size, 30u);  // 14 characters and the zero, two bytes each

    EXPECT_EQ(phone.report_caller("", CallerIdentity::Withheld), 1);
    read_info(info, result);
    EXPECT_EQ(info.caller_id_flags, kCallerIdUnavailable);
    EXPECT_EQ(info.caller_id, "");
    EXPECT_EQ(phone.report_caller("", CallerIdentity::Unknown), 1);
    read_info(info, result);
    EXPECT_EQ(info.caller_id_flags, kCallerIdUnknown);
    // After fail_call_info, reads of the live handle return kLineFailed. A handle that was never
    // issued still returns kLineBadHandle.
    EXPECT_EQ(phone.fail_call_info(), 1);
    EXPECT_EQ(phone.line_get_call_info(call, info), kLineFailed);
    EXPECT_EQ(phone.line_get_call_info(call + 1, info), kLineBadHandle);
    // An 8-byte record cannot hold the call information, so the read reports kLineRecordTooSmall.
    info.total_size = 8;
    phone.report_caller("555", CallerIdentity::Number);
    EXPECT_EQ(phone.line_get_call_info(call, info), kLineRecordTooSmall);

    EXPECT_EQ(phone.connect(), 1);
    EXPECT_EQ(phone.hang_up(), 1);
    // Once the call has hung up, its handle is no longer accepted.
    EXPECT_EQ(phone.line_get_call_info(call, info), kLineBadHandle);
    const uint32_t who = kCallInfoCallerId;
    EXPECT_EQ(user.events, (std::vector<E>{{call, kLineEventNewCall, 0},
                                           {call, kLineEventCallInfo, who},
                                           {call, kLineEventCallInfo, who},
                                           {call, kLineEventCallInfo, who},
                                           {call, kLineEventCallInfo, who},
                                           {call, kLineEventCallInfo, who},
                                           {call, kLineEventCallState, kCallStateConnected},
                                           {call, kLineEventCallState, kCallStateDisconnected}}));

    // Calls the phone places report too, without caller identity; a second call is refused.
    user.events.clear();
    EXPECT_EQ(phone.make_call("112"), 1);
    // While the placed call is active, the incoming ring is refused, returns 0 and adds no event.
    // After hang_up, the same ring is accepted.
    EXPECT_EQ(phone.ring("555", CallerIdentity::Number, false), 0);
    EXPECT_EQ(phone.hang_up(), 1);
    EXPECT_EQ(phone.ring("555", CallerIdentity::Number, false), 1);
    ASSERT_EQ(user.events.size(), 3u);
    EXPECT_EQ(user.events[0].event, kLineEventNewCall);
    EXPECT_NE(user.events[2].device, user.events[0].device);  // each call its own handle
    EXPECT_EQ(user.events[2].event, kLineEventNewCall);
}

// set_poster changes delivery so that each event becomes a task the test queues and runs by hand.
// The ring queues two tasks. After the line is closed, the second task delivers nothing. The
// hang_up queues nothing, since no line is open any more.
TEST_F(LineFixture, EventsGoThroughThePosterAndOnlyToOpenLines) {
    std::vector<std::function<void()>> queue;
    phone.line().set_poster([&queue](std::function<void()> task) { queue.push_back(task); });
    phone.ring("555", CallerIdentity::Number, true);
    EXPECT_TRUE(user.events.empty());  // not before the loop runs them
    ASSERT_EQ(queue.size(), 2u);
    queue[0]();
    EXPECT_EQ(user.events.size(), 1u);
    phone.line_close(user.line);
    queue[1]();  // the line closed meanwhile
    phone.hang_up();
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_EQ(user.events.size(), 1u);
}

// The phone application's windows found the way the program looks for them: the process of the
// window with the marker id, then that process's dialogs by their first child.
struct Found {
    // Zero in any field means that window or process was not found.
    uint32_t process = 0;
    WindowHandle ringer = 0, dialer = 0;
};
// Two passes over the windows. The first returns false at the first window carrying the marker
// control id, which stops the enumeration, and takes that window's process. The second looks only
// at dialogs of that process that have a child. A dialog whose first child is of the ringer class
// is the ringer. Otherwise, any child of the caller-line class among its siblings makes it the
// dialer.
Found find_phone_windows(Phone& phone) {
    Found found;
    phone.enumerate_windows([&](WindowHandle w) {
        if (phone.window_control_id(w) != kPhoneMarkerControlId) return true;
        found.process = phone.window_process(w);
        return false;
    });
    phone.enumerate_windows([&](WindowHandle w) {
        WindowHandle child = phone.first_child(w);
        if (phone.window_process(w) != found.process || !child ||
            phone.window_class(w) != kPhoneDialogClass) {
            return true;
        }
        if (phone.window_class(child) == kPhoneRingerClass) {
            found.ringer = w;
        } else {
            // Walks all siblings starting from the first child; a later matching dialog overwrites
            // the dialer found earlier.
            for (; child; child = phone.next_sibling(child)) {
                if (phone.window_class(child) == kPhoneCallerLineClass) found.dialer = w;
            }
        }
        return true;
    });
    return found;
}

TEST_F(LineFixture, PhoneWindowsAreFoundByProcessAndChildrenAndSilenced) {
    Found found = find_phone_windows(phone);
    EXPECT_NE(found.process, 0u);
    EXPECT_EQ(found.ringer, phone.app().ringer());
    EXPECT_EQ(found.dialer, phone.app().dialer());
    EXPECT_EQ(phone.window_title(found.ringer), "Incoming call");
    // The shell's dialog of the same class belongs to another process.
    int dialogs = 0;
    phone.enumerate_windows([&](WindowHandle w) {
        dialogs += phone.window_class(w) == kPhoneDialogClass;
        return true;
    });
    // The count covers the ringer, the dialer and the shell's dialog.
    EXPECT_EQ(dialogs, 3);

    phone.ring("555", CallerIdentity::Number, true);
    EXPECT_TRUE(phone.ringer_shown());
    EXPECT_EQ(phone.foreground_window(), found.ringer);
    int messages = 0;
    // The value returned is the previous procedure, and it is neither 0 nor kNoProcedure. While
    // the replacement is installed it receives the ringer's messages and returns 0, so the ringer
    // is not shown. Restoring the saved value shows it again, while a value never returned by a
    // replace is refused with 0.
    const int32_t saved =
        phone.replace_window_procedure(found.ringer, [&](uint32_t, WParam, LParam) {
            ++messages;
            return 0;
        });
    EXPECT_NE(saved, 0);
    EXPECT_NE(saved, kNoProcedure);
    EXPECT_FALSE(phone.ringer_shown());  // asked to paint, the replacement declines
    EXPECT_GT(messages, 0);
    EXPECT_EQ(phone.restore_window_procedure(found.ringer, saved), 1);
    EXPECT_TRUE(phone.ringer_shown());
    EXPECT_EQ(phone.restore_window_procedure(found.ringer, 12345), 0);

    // A restarted phone application has new windows; the old ones are gone.
    phone.app().stop();
    EXPECT_FALSE(phone.ringer_shown());
    EXPECT_EQ(find_phone_windows(phone).process, 0u);
    EXPECT_EQ(phone.window_class(found.dialer), "");
    EXPECT_EQ(
        phone.replace_window_procedure(found.ringer, [](uint32_t, WParam, LParam) { return 0; }),
        0);
    phone.app().start();
    Found again = find_phone_windows(phone);
    // The restarted application runs as a new process, and its ringer has a new handle.
    EXPECT_NE(again.process, found.process);
    EXPECT_NE(again.ringer, found.ringer);
    EXPECT_TRUE(phone.ringer_shown());
}

// Talk pressed and released at the dialer answers the ringing call and brings the dialer forward;
// End pressed at the dialer alone ends the call. Through the system, volume down silences the
// ring, and End pressed and released ends the call.
TEST_F(LineFixture, TalkAndEndReachTheCallThroughTheDialerOrTheSystem) {
    const WindowHandle dialer = phone.app().dialer();
    phone.ring("555", CallerIdentity::Number, true);
    phone.send_window_message(dialer, kMsgKeyDown, kKeyTalk, 0);
    phone.send_window_message(dialer, kMsgKeyUp, kKeyTalk, 0);
    EXPECT_EQ(phone.call().state, CallPhase::Connected);
    EXPECT_EQ(phone.foreground_window(), dialer);
    phone.send_window_message(dialer, kMsgKeyDown, kKeyEnd, 0);
    EXPECT_FALSE(phone.in_call());

    phone.ring("555", CallerIdentity::Number, true);
    phone.system_key(kKeyVolumeDown, false);
    EXPECT_TRUE(phone.call().silenced);
    phone.system_key(kKeyEnd, false);
    phone.system_key(kKeyEnd, true);
    EXPECT_FALSE(phone.in_call());

    // Keys to other windows, or with the phone application stopped, do nothing.
    phone.ring("555", CallerIdentity::Number, true);
    // Every window except the dialer and the ringer gets a Talk press.
    phone.enumerate_windows([&](WindowHandle w) {
        if (w != dialer && w != phone.app().ringer())
            phone.send_window_message(w, kMsgKeyDown, kKeyTalk, 0);
        return true;
    });
    phone.app().stop();
    phone.system_key(kKeyTalk, false);
    // The call is still ringing: neither the keys sent to other windows nor the system Talk
    // pressed after stop answered it.
    EXPECT_EQ(phone.call().state, CallPhase::Ringing);
    EXPECT_EQ(keys, (std::vector<std::string>{"dialer 114", "dialer 115", "system 118",
                                              "system 115", "system 114"}));
}

// A number starting with + or 00 is grouped by its own country code, whatever the home region. A
// number without either is grouped by the home region when one is given and left as dialled when
// none is. An unknown country code or a service string is also left as dialled.
TEST(EmulatedPhone, TheCallScreenGroupsNumbersTheWayTheirCountryWritesThem) {
    struct Case {
        const char* dialled;
        const char* region;
        const char* shown;
    };
    const Case cases[] = {
        {"+79015550001", "", "+7 901 555-00-01"},
        {"0049 30 1234567", "US", "+49 30 1234567"},
        {"+1 (650) 253-0000", "RU", "+1 650-253-0000"},
        {"+999 123", "US", "+999 123"},  // no such country
        {"8 (901) 555-00-01", "", "8 (901) 555-00-01"},  // no home region: as dialled
        {"89015550001", "RU", "8 (901) 555-00-01"},
        {"6502530000", "US", "(650) 253-0000"},
        {"5550001", "US", "555-0001"},  // local, without its area code
        {"030 1234567", "DE", "030 1234567"},
        {"*31#555", "US", "*31#555"},
        {"", "US", ""},
    };
    // For example, "0049 30 1234567" with home region US comes back as "+49 30 1234567": the 00
    // prefix is shown as +, and the grouping follows the number's own country.
    for (const Case& c : cases)
        EXPECT_EQ(display_number(c.dialled, c.region), c.shown) << c.dialled << " in " << c.region;
    EXPECT_TRUE(known_region("US"));
    EXPECT_FALSE(known_region("ZZ"));
    // Region codes must be upper case, so "us" is not recognised.
    EXPECT_FALSE(known_region("us"));
}

// The phone is given the device data's call log and registry. A ring that is hung up without being
// answered raises the missed-call count. Answered calls, placed calls and dialled calls leave the
// count unchanged.
TEST(EmulatedPhone, EveryCallIsLoggedAndMissedOnesAreCounted) {
    FakeClock clock;
    device::DeviceData data(testing::scratch_dir().string());
    EmulatedPhone phone(clock);
    phone.set_call_log(&data.calls);
    phone.set_registry(&data.registry);
    // Returns -1 when the count cannot be read from the registry.
    auto missed_count = [&] {
        uint32_t count = 0;
        if (!data.registry.read_dword(RegistryRoot::CurrentUser, kPhoneStateKey,
                                      kMissedCallCountValue, count)) {
            return -1;
        }
        return static_cast<int>(count);
    };

    phone.ring("555 0100", CallerIdentity::Number, true);
    clock.advance(1000);
    phone.hang_up();  // rejected or missed
    EXPECT_EQ(missed_count(), 1);
    phone.ring("", CallerIdentity::Withheld, false);
    phone.hang_up();
    EXPECT_EQ(missed_count(), 2);
    phone.ring("555 0101", CallerIdentity::Number, true);
    phone.answer();
    phone.hang_up();
    phone.make_call("555 0102");
    phone.connect();
    phone.hang_up();
    phone.dial("555 0103");
    phone.hang_up();
    EXPECT_EQ(missed_count(), 2);

    ASSERT_EQ(phone.open_call_log(), 1);
    std::vector<std::string> log;
    // Entries are read while next_call_log_entry returns kCallLogEntry. They come newest first:
    // kind 2 for the two outgoing calls, 1 for the answered call and 0 for the missed ones, with
    // the withheld caller's number empty.
    for (CallLogEntry e; phone.next_call_log_entry(e) == kCallLogEntry;) {
        log.push_back(std::to_string(e.kind) + " " + e.number);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"2 555 0103", "2 555 0102", "1 555 0101", "0 ",
                                             "0 555 0100"}));
}

}  // namespace
}  // namespace kelvaro::platform
