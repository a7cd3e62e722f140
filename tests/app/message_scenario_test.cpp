/*
 * Checks how contact texts reach the external message and mail programs: each exec line the
 * simulator prints must keep every contact text inside its own argument, and refusals must appear
 * as message boxes instead. The helper contact builds device records from "name=value" field
 * strings, and MessagePhone seeds two of them: one full of shell punctuation, one with no phone.
 * choose sets the current contact directly on the running app, bypassing the list. execs then
 * filters the simulator output for started programs. Actions are fired directly through
 * app.actions, except in the last test, which drives the screens by touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/actions.h"
#include "app/app.h"
#include "hosts/device/contact_fields.h"
#include "sim_fixture.h"
#include "support/dump.h"
#include "support/seeded_device.h"

namespace kelvaro {
namespace {

using testing::parse_dump;
using testing::SimFixture;

// Applies each field string in order through apply_field; a rejected field fails the test with its
// error text, but the partly filled item is still returned.
device::ContactItem contact(std::vector<std::string> fields) {
    device::ContactItem item;
    std::string error;
    for (const std::string& field : fields)
        EXPECT_TRUE(device::apply_field(item, field, error)) << field << ": " << error;
    return item;
}

// Two contacts on a portrait phone: one whose texts hold everything a command interpreter would
// act on, one without phones. Message programs print "exec" lines in the simulator.
struct MessagePhone {
    explicit MessagePhone(const std::string& name) : f(name) {
        EXPECT_TRUE(testing::seed_device(
            f.options.device_dir,
            {contact({"first=Eve \"x\" ; rm -rf ~", "last=Able | cat\n&& $(id)",
                      "mobile=+1 555 \"0\"`id`", "email1=a b\"c@example.org;reboot"}),
             contact({"first=Nora", "last=Nophone", "email1=nora@example.org"})}));
        for (auto [key, value] : {std::pair{"Timer.resolution", "20"},
                                  {"Slide.min_width", "60"},
                                  {"Slide.max_height", "20"},
                                  {"Show_last_used_contact", "0"}})
            f.set(key, value);
    }
    bool start() { return f.sim().start(); }
    QJsonObject dump() { return parse_dump(f.sim().dump()); }
    // Makes the contact listed under this text the current one.
    void choose(const std::string& list_text_start) {
        // A prefix test on each row's list text; the loop has no break, so the last matching
        // record becomes current.
        for (ContactRecord* r = f.sim().app().contacts.list.first(); r; r = r->next)
            if (r->list_text.view().rfind(list_text_start, 0) == 0)
                f.sim().app().contacts.current = r;
        ASSERT_NE(f.sim().app().contacts.current, nullptr);
    }
    // The lines the message programs would have been started with.
    std::vector<std::string> execs() const {
        std::vector<std::string> lines;
        // Rereads the whole output stream on each call, so the lines of every action so far are
        // counted; the close test relies on this when it expects one exec and then two.
        std::istringstream in(f.out.str());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("exec ", 0) == 0) lines.push_back(line);
        return lines;
    }

    SimFixture f;
};

TEST(MessageScenario, HostileTextsStayInsideTheirArguments) {
    MessagePhone p("messages-hostile");
    // %p, %f and %l are filled from the current contact; "%f %l" sits inside one quoted template
    // argument and so yields a single argument.
    p.f.set("Sens_SMS_parameters.format", R"(sms --to "%p" --name "%f %l" %l)");
    p.f.set("Send_EMAIL_application.path", "mailer");
    ASSERT_TRUE(p.start());
    p.choose("Able");
    App& app = p.f.sim().app();
    app.actions.info_menu_action(InfoMenuItem::Sms);
    // Arguments holding spaces or quotes are wrapped in double quotes with inner quotes
    // backslash-escaped. Backticks, $( ), ";" and "|" pass through literally inside those quotes,
    // and the trailing %l becomes an argument of its own.
    EXPECT_EQ(p.execs(),
              (std::vector<std::string>{
                  R"x(exec kelvaro-messages sms --to "+1 555 \"0\"`id`" --name )x"
                  R"x("Eve \"x\" ; rm -rf ~ Able | cat\n&& $(id)" "Able | cat\n&& $(id)")x"}));
}

// The mail program is started only for a plain local@domain address, as a mailto: argument;
// for any other address, and for a contact without one, the phone says why. A contact's text
// never begins an argument with "-".
TEST(MessageScenario, MailGoesOnlyToAPlainAddress) {
    // Each address gets its own fresh fixture holding one contact; the expected line is either a
    // mailto: start or the refusal box, acknowledged with ok.
    const struct {
        const char* address;  // nullptr: the contact has none
        const char* shown;    // the line the phone prints
    } cases[] = {
        {"ann@example.org", "exec xdg-email mailto:ann@example.org"},
        {"--utf8", "message-box Not sent: This e-mail address cannot be mailed: --utf8 -> ok"},
        {"-oProxyCommand=x",
         "message-box Not sent: This e-mail address cannot be mailed: -oProxyCommand=x -> ok"},
        {"a@b?attach=/etc/passwd",
         "message-box Not sent: This e-mail address cannot be mailed: a@b?attach=/etc/passwd -> "
         "ok"},
        {"a b@c", "message-box Not sent: This e-mail address cannot be mailed: a b@c -> ok"},
        {nullptr, "message-box Not sent: No e-mail address -> ok"},
    };
    for (const auto& c : cases) {
        const std::string address = c.address ? c.address : "";
        // &c - cases is the case's index, 0 to 5, so every case runs under a distinct fixture
        // name.
        SimFixture f("messages-mail-" + std::to_string(&c - cases));
        EXPECT_TRUE(testing::seed_device(f.options.device_dir,
                                         {contact({"first=Zed", "email1=" + address})}));
        ASSERT_TRUE(f.sim().start());
        App& app = f.sim().app();
        app.contacts.current = app.contacts.list.first();
        app.actions.contact_action(ContactAction::Email);  // the Mail button or key
        std::vector<std::string> lines;
        std::istringstream in(f.out.str());
        // Both exec and message-box lines are kept, so a single expected line proves that the
        // program either started or was refused, never both.
        for (std::string line; std::getline(in, line);)
            if (line.rfind("exec ", 0) == 0 || line.rfind("message-box ", 0) == 0)
                lines.push_back(line);
        EXPECT_EQ(lines, std::vector<std::string>{c.shown}) << address;
    }
}

TEST(MessageScenario, AContactsTextNeverBeginsAnOption) {
    MessagePhone p("messages-option");
    p.f.set("Sens_SMS_parameters.format", "sms --to=%p --name %f");
    ASSERT_TRUE(p.start());
    p.choose("Able");
    ContactRecord* r = p.f.sim().app().contacts.current;
    // The record's detail is changed after start, so the next action builds its arguments from the
    // new name with no reload.
    r->details.set(kDetailFirstName, "-rf");
    p.f.sim().app().actions.info_menu_action(InfoMenuItem::Sms);
    EXPECT_TRUE(p.execs().empty());
    EXPECT_NE(p.f.out.str().find("message-box Not sent: Not started: a text of this contact "
                                 "begins with \"-\""),
              std::string::npos)
        << p.f.out.str();
    // The template's own "-" and a "-" inside an argument are no option.
    r->details.set(kDetailFirstName, "Jean-Luc");
    p.f.sim().app().actions.info_menu_action(InfoMenuItem::Sms);
    // "--to=%p" stays one quoted argument because the phone holds spaces and quotes, while
    // Jean-Luc needs no quotes; a "-" that does not begin a contact's text is accepted.
    EXPECT_EQ(p.execs(),
              std::vector<std::string>{
                  R"x(exec kelvaro-messages sms "--to=+1 555 \"0\"`id`" --name Jean-Luc)x"});
}

TEST(MessageScenario, EmailWithoutPhonesStartsAndSmsDoesNot) {
    MessagePhone p("messages-no-phone");
    ASSERT_TRUE(p.start());
    p.choose("Nophone");
    App& app = p.f.sim().app();
    // With no phone, Sms and Mms start nothing, and only the mail action reaches an exec.
    app.actions.info_menu_action(InfoMenuItem::Sms);
    app.actions.info_menu_action(InfoMenuItem::Mms);
    app.actions.info_menu_action(InfoMenuItem::Email);
    EXPECT_EQ(p.execs(), std::vector<std::string>{"exec xdg-email mailto:nora@example.org"});
}

TEST(MessageScenario, AProgramThatCannotStartIsReportedOnTheScreen) {
    MessagePhone p("messages-missing");
    // A path that cannot be started, so the refusal must be reported both on screen and in the
    // log.
    p.f.set("Send_SMS_application.path", "/nonexistent/messages");
    ASSERT_TRUE(p.start());
    p.choose("Able");
    p.f.sim().app().actions.info_menu_action(InfoMenuItem::Sms);
    EXPECT_TRUE(p.execs().empty());
    EXPECT_NE(p.f.out.str().find("message-box Not sent: This program cannot be started: "
                                 "/nonexistent/messages -> ok"),
              std::string::npos)
        << p.f.out.str();
    EXPECT_NE(p.f.log().find("(0) Can't start the SMS program \"/nonexistent/messages\""),
              std::string::npos)
        << p.f.log();
    // A failed start leaves the program on the contact list rather than closing or hiding it.
    EXPECT_EQ(p.dump()["screen"].toInt(), 0);
}

// With Close_after_operation 1: the info menu's Send SMS leaves the program where it is; the
// info screen's SMS button (contact action 1) closes it, and hides it with the option at 0.
TEST(MessageScenario, CloseAfterOperationFollowsOnlyTheContactAction) {
    for (const char* close : {"1", "0"}) {
        MessagePhone p(std::string("messages-close-") + close);
        p.f.set("Close_after_operation", close);
        ASSERT_TRUE(p.start());
        Simulator& sim = p.f.sim();
        p.choose("Able");
        // A 120-pixel rightward drag, wider than Slide.min_width 60 and flat within
        // Slide.max_height 20, opens the current contact's information screen; the wait lets the
        // slide finish.
        sim.drag(20, 100, 140, 100, 100, 4);
        sim.wait(1000);
        ASSERT_EQ(p.dump()["screen"].toInt(), 2);

        sim.tap(220, 296);  // the menu button
        ASSERT_EQ(p.dump()["screen"].toInt(), 4);
        int sms_y = -1;
        // Finds the menu row with code 5 and takes its vertical middle from the rect's second and
        // fourth values.
        for (const QJsonValue& item : p.dump()["selector"].toObject()["items"].toArray()) {
            const QJsonArray rect = item.toObject()["rect"].toArray();
            if (item.toObject()["code"].toInt() == 5)
                sms_y = (rect[1].toInt() + rect[3].toInt()) / 2;
        }
        ASSERT_GE(sms_y, 0);
        sim.tap(100, sms_y);
        // The menu action starts the program but leaves the information screen shown, whatever
        // Close_after_operation holds.
        EXPECT_EQ(p.execs().size(), 1u);
        EXPECT_TRUE(sim.running());
        QJsonObject d = p.dump();
        EXPECT_EQ(d["screen"].toInt(), 2);
        EXPECT_TRUE(d["window"].toObject()["visible"].toBool());

        sim.tap(137, 127);  // the SMS button
        EXPECT_EQ(p.execs().size(), 2u);
        // With the option at 1 the contact action ends the program with exit code 0; at 0 it hides
        // the window and returns to the list, screen 0.
        if (std::string(close) == "1") {
            EXPECT_EQ(sim.exit_code(), 0);
        } else {
            ASSERT_TRUE(sim.running());
            d = p.dump();
            EXPECT_EQ(d["screen"].toInt(), 0);
            EXPECT_FALSE(d["window"].toObject()["visible"].toBool());
        }
    }
}

}  // namespace
}  // namespace kelvaro
