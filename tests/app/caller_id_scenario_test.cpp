/*
 * Scenario tests for the caller-ID screen on a simulated phone. CallerPhone seeds three contacts,
 * turns caller ID on and starts both the program and the phone application. Each test then drives
 * calls with script lines such as "call incoming", "call info", "call connect" and "call end".
 * After each step it reads the program's JSON dump, the log and what the phone printed. Screen 50
 * is the screen the tests expect while a caller is shown, and 0 is the screen once the call is
 * hidden.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/app.h"
#include "hosts/device/contact_fields.h"
#include "hosts/device/phone_screen.h"
#include "platform/registry.h"
#include "hosts/sim/fake_clock.h"
#include "script.h"
#include "sim_fixture.h"
#include "support/dump.h"
#include "support/seeded_device.h"

namespace kelvaro {
namespace {

using testing::contact;
using testing::parse_dump;
using testing::SimFixture;

// A portrait phone with three contacts: Anna with a photo and two numbers, Boris without one,
// Vera far down the list. The phone application runs, so the watcher finds its windows.
struct CallerPhone {
    // The screen defaults to the 240x320 portrait size. Settings are written before start(), so
    // the program reads them when it starts.
    explicit CallerPhone(const std::string& name, int width = 240, int height = 320) : f(name) {
        f.options.screen_width = width;
        f.options.screen_height = height;
        const std::string photo = std::string(KELVARO_FIXTURES) + "/vcard/photo.png";
        EXPECT_TRUE(testing::seed_device(
            f.options.device_dir, {contact({"first=Anna", "last=Archer", "mobile=+1 555 0100 200",
                                            "business=+1 555 0100 300", "photo=" + photo}),
                                   contact({"first=Boris", "last=Brook", "mobile=5550111"}),
                                   contact({"first=Vera", "last=Vance", "home=5550199"})}));
        // With the mask off, the number line shows the raw number. With the last-used contact
        // hidden, the list opens at its first record.
        f.set("CallerID", "1");
        f.set("CallerID.phone.with_mask", "0");
        f.set("Show_last_used_contact", "0");
        f.set("Log_level", "3");
    }
    // The one-second wait after starting the phone application gives the dialer watcher, which
    // looks once a second, a look at the phone's windows.
    bool start() {
        if (!f.sim().start()) return false;
        run("phone-app start\nwait 1000\n");
        return true;
    }
    // Runs script lines; what the phone printed meanwhile (dial, system-key, vibrate … lines)
    // is returned.
    std::string run(const std::string& lines) { return f.run(lines); }
    // Each accessor dumps the program again, so its value reflects the state at the moment of the
    // call rather than a cached snapshot.
    QJsonObject dump() { return parse_dump(f.sim().dump()); }
    QJsonObject call() { return dump()["call"].toObject(); }
    int screen() { return dump()["screen"].toInt(); }
    bool visible() { return dump()["window"].toObject()["visible"].toBool(); }
    // Taps the centre of the rectangle with integer halves: a rect from left 10 to right 51 is
    // tapped at x 30.
    void tap(const Rect& r) { f.sim().tap((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    const SkinData& skin() { return f.sim().app().skin; }
    // Returns -2 when no record's list text starts with "Archer".
    int anna_phone() {
        for (const QJsonValue& r : dump()["contacts"].toObject()["records"].toArray())
            if (r.toObject()["list_text"].toString().startsWith("Archer"))
                return r.toObject()["current_phone"].toInt();
        return -2;
    }
    // Sets the phone's missed-call count straight in the registry, so a test can start from a
    // known count without placing calls.
    void set_missed_count(uint32_t count) {
        f.sim().app().platform.registry->write_dword(platform::RegistryRoot::CurrentUser,
                                                     platform::kPhoneStateKey,
                                                     platform::kMissedCallCountValue, count);
    }

    SimFixture f;
};

// The phone application still runs, yet with caller ID off, the call leaves the screen and call
// marker at 0 and writes no "New Call" log line.
TEST(CallerIdScenario, WithCallerIdOffTheLineIsNeverOpened) {
    CallerPhone p("callerid-off");
    p.f.set("CallerID", "0");
    ASSERT_TRUE(p.start());
    p.run("call incoming 5550111\n");
    EXPECT_EQ(p.screen(), 0);
    EXPECT_EQ(p.call()["marker"].toInt(), 0);
    EXPECT_EQ(p.f.log().find("New Call"), std::string::npos);
}

// The four cases reach each picture: a contact with a photo (Anna's business number), one without
// (Boris), a number matching no contact, and "withheld", which gives an empty number line.
TEST(CallerIdScenario, TheThreePicturesAndTheNumberLine) {
    const struct {
        const char* caller;
        const char* photo;
        const char* number;
        const char* contact;  // list text start, or "" for none
    } cases[] = {
        {"+15550100300", "contact", "+15550100300", "Archer"},
        {"5550111", "no_photo", "5550111", "Brook"},
        {"5550777", "no_contact", "5550777", ""},
        {"withheld", "unknown", "", ""},
    };
    // Each case gets a fresh phone and directory, so no call state carries over between cases.
    for (const auto& c : cases) {
        CallerPhone p(std::string("callerid-photo-") + c.photo);
        ASSERT_TRUE(p.start());
        p.run(std::string("call incoming ") + c.caller + "\n");
        const QJsonObject call = p.call();
        EXPECT_EQ(p.screen(), 50) << c.caller;
        EXPECT_EQ(call["photo"].toString(), c.photo) << c.caller;
        EXPECT_EQ(call["number"].toString(), c.number) << c.caller;
        if (*c.contact) {
            EXPECT_TRUE(call["contact"].toString().startsWith(c.contact)) << c.caller;
        } else {
            EXPECT_TRUE(call["contact"].isNull()) << c.caller;
        }
        EXPECT_TRUE(p.dump()["window"].toObject()["active"].toBool());
        EXPECT_TRUE(p.dump()["phone_app"].toObject()["silenced"].toBool());
    }
}

// During the call, Anna's current phone switches to the calling number while previous_phone keeps
// the old one. The end of the call puts it back, hides the window and clears the contact and
// photo.
TEST(CallerIdScenario, AMissedCallRestoresTheCallersPhoneAndHides) {
    CallerPhone p("callerid-missed");
    ASSERT_TRUE(p.start());
    const int before = p.anna_phone();
    p.run("call incoming +15550100300\n");
    EXPECT_NE(p.anna_phone(), before);
    EXPECT_EQ(p.call()["previous_phone"].toInt(), before);
    p.run("call end\n");
    EXPECT_EQ(p.anna_phone(), before);
    EXPECT_EQ(p.screen(), 0);
    EXPECT_FALSE(p.visible());
    EXPECT_TRUE(p.call()["contact"].isNull());
    EXPECT_EQ(p.call()["photo"], QJsonValue());
}

TEST(CallerIdScenario, TheMaskedNumberIsShownAndTheRawOneMatched) {
    CallerPhone p("callerid-mask");
    p.f.set("CallerID.phone.with_mask", "1");
    p.f.set("Contact.phone.mask",
            "+? ??? ????"
            "-???");
    ASSERT_TRUE(p.start());
    p.run("call incoming +15550100300\n");
    EXPECT_EQ(p.call()["number"].toString(), "+1 555 0100-300");
    EXPECT_TRUE(p.call()["contact"].toString().startsWith("Archer"));
}

// The first number to follow an unknown caller replaces it and sets "taken". A later "call info"
// does not change the shown number.
TEST(CallerIdScenario, AnUnknownCallerIsReplacedByTheNumberThatFollows) {
    CallerPhone p("callerid-unknown-then-number");
    ASSERT_TRUE(p.start());
    p.run("call incoming unknown\n");
    EXPECT_EQ(p.call()["photo"].toString(), "unknown");
    EXPECT_FALSE(p.call()["taken"].toBool());
    p.run("call info 5550111\n");
    EXPECT_EQ(p.call()["photo"].toString(), "no_photo");
    EXPECT_TRUE(p.call()["taken"].toBool());
    p.run("call info 5550777\n");  // read once: ignored
    EXPECT_EQ(p.call()["number"].toString(), "5550111");
}

// start[5] is 'i' for "call incoming" and 'o' for "call outgoing", which keeps the two fixture
// names apart.
TEST(CallerIdScenario, CallsWithoutIdentityArmButShowNothingAndTheirEndStillHides) {
    for (const char* start : {"call incoming 5550111 --no-info\n", "call outgoing 5550111\n"}) {
        CallerPhone p(std::string("callerid-no-info-") + start[5]);
        ASSERT_TRUE(p.start());
        p.run(start);
        EXPECT_TRUE(p.call()["pending"].toBool()) << start;
        EXPECT_NE(p.call()["marker"].toInt(), 0) << start;
        EXPECT_NE(p.screen(), 50) << start;
        p.run("call end\n");
        EXPECT_FALSE(p.call()["pending"].toBool()) << start;
        EXPECT_FALSE(p.visible()) << start;
    }
}

// Vibration on connect comes only for the call without identity. The test checks this through the
// "vibrate on" line among what the phone printed.
TEST(CallerIdScenario, ACallAnsweredElsewhereHidesAndVibratesOnlyWithoutANumber) {
    for (bool identified : {true, false}) {
        CallerPhone p(identified ? "callerid-elsewhere-known" : "callerid-elsewhere-unknown");
        p.f.set("Vibration_on_connect", "1");
        p.f.set("Vibration_on_connect.length", "300");
        ASSERT_TRUE(p.start());
        p.run(identified ? "call incoming 5550111\n" : "call incoming 5550111 --no-info\n");
        const std::string out = p.run("call connect\n");
        EXPECT_EQ(out.find("vibrate on") != std::string::npos, !identified) << out;
        EXPECT_TRUE(p.call()["connected"].toBool());
        EXPECT_EQ(p.screen(), 0);
        EXPECT_FALSE(p.visible());
        // An answer after the connection only writes its line.
        p.f.sim().app().actions.answer_call();
        EXPECT_NE(p.f.log().find("Before answer: call conn = 1"), std::string::npos);
        EXPECT_EQ(p.f.log().find("Answer call = hwnd"), std::string::npos);
    }
}

// The 20-second ring before the answer must not count: after a further 5000 ms wait, the phone's
// call screen reports exactly 5000 ms.
TEST(CallerIdScenario, AnsweringPressesTalkOnTheDialerAndTheConnectionHides) {
    CallerPhone p("callerid-answer");
    ASSERT_TRUE(p.start());
    p.run("call incoming 5550111\nwait 20000\n");
    p.tap(p.skin().CallerID_answer_button.rect);
    EXPECT_TRUE(p.call()["connected"].toBool());
    EXPECT_EQ(p.screen(), 0);
    EXPECT_FALSE(p.visible());
    EXPECT_NE(p.f.log().find("Answer call = hwnd: "), std::string::npos);
    // The phone's call screen, over the home screen now, times the call from its answer.
    p.run("wait 5000\n");
    Simulator& sim = p.f.sim();
    const auto call = platform::phone_screen_state(sim.window(), sim.shell(), sim.telephone()).call;
    ASSERT_TRUE(call);
    EXPECT_TRUE(call->connected);
    EXPECT_EQ(call->duration_ms, 5000u);
}

TEST(CallerIdScenario, TheSilenceButtonPassesVolumeDownOnceAndRejectEndsTheCall) {
    CallerPhone p("callerid-reject");
    ASSERT_TRUE(p.start());
    p.run("call incoming 5550111\n");
    const SkinButton* silence = nullptr;
    for (const SkinButton& b : p.skin().CallerID_button)
        if (b.function == 2) silence = &b;
    ASSERT_NE(silence, nullptr);
    // Output size is noted first, so the substring holds only what the two silence taps printed:
    // exactly one line, although the button was tapped twice.
    const size_t before = p.f.out.str().size();
    p.tap(silence->rect);
    p.tap(silence->rect);
    EXPECT_EQ(p.f.out.str().substr(before), "system-key 0x76\n");
    EXPECT_TRUE(p.dump()["silence"].toBool());
    p.tap(p.skin().CallerID_reject_button.rect);
    EXPECT_NE(p.f.out.str().find("system-key 0x73"), std::string::npos);
    EXPECT_FALSE(p.call()["pending"].toBool());
    EXPECT_FALSE(p.visible());
}

// Runs once with a missed count of 2 and once with 0. With Recall.delay at 3, the fake clock must
// advance at least 3000 ms between the tap and the dial. The count ends where it started.
TEST(CallerIdScenario, RecallRejectsWaitsDialsAndLowersTheMissedCount) {
    for (uint32_t missed : {2u, 0u}) {
        CallerPhone p(missed ? "callerid-recall" : "callerid-recall-none-missed");
        p.f.set("Recall.delay", "3");
        ASSERT_TRUE(p.start());
        p.set_missed_count(missed);
        p.run("call incoming 5550111\n");
        const uint64_t before = p.f.sim().clock().elapsed();
        const SkinButton* recall = nullptr;
        for (const SkinButton& b : p.skin().CallerID_button)
            if (b.function == 3) recall = &b;
        ASSERT_NE(recall, nullptr);
        p.tap(recall->rect);
        EXPECT_GE(p.f.sim().clock().elapsed() - before, 3000u);
        EXPECT_NE(p.f.out.str().find("dial 5550111"), std::string::npos) << p.f.out.str();
        // The rejected call counted as missed, the recall took it back.
        EXPECT_EQ(p.dump()["missed_count"].toInt(), static_cast<int>(missed));
    }
}

// Deactivating does not leave the window inactive, and the key configured as hard-minimize keeps
// the caller-ID screen shown while a known caller's call is up.
TEST(CallerIdScenario, AKnownCallerComesStraightBackAndOnlyTheCallKeysApply) {
    CallerPhone p("callerid-stays");
    p.f.set("ContactList.key.hard_minimize", "27");
    ASSERT_TRUE(p.start());
    p.run("call incoming 5550111\n");
    p.run("deactivate\n");
    EXPECT_TRUE(p.dump()["window"].toObject()["active"].toBool());
    p.run("key 27\n");
    EXPECT_EQ(p.screen(), 50);
    EXPECT_TRUE(p.visible());
    // Volume down twice and volume up reach the phone once; End rejects.
    EXPECT_EQ(p.run("key 0x76\nkey 0x76\nkey 0x75\n"), "system-key 0x76\n");
    EXPECT_NE(p.run("key 0x73\n").find("system-key 0x73"), std::string::npos);
    EXPECT_FALSE(p.visible());
}

}  // namespace
}  // namespace kelvaro
