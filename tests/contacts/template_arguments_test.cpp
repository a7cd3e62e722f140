#include "contacts/template_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contact_fixtures.h"

namespace kelvaro {
namespace {

using testing::record_with;
using Words = std::vector<std::string>;

// What a name, number or address may hold: quotes, spaces, line breaks, the shell's own signs.
const char* const kHostileFirst = "Eve \"x\" ; rm -rf ~";
const char* const kHostileLast = "O'Neil | cat\n&& $(id)";
const char* const kHostileNumber = "+1 555 \"0\"`id`";
const char* const kHostileEmail = "a b\"c@example.org;reboot";

TEST(TemplateArguments, OnlyTheTemplatesOwnSpacesAndQuotesSplit) {
    Language language = testing::test_language();
    const TemplateEnv env{&language, "", nullptr, 0};

    ContactRecord plain = record_with({{kPhoneMobile, "555-1234"}});
    plain.details.set(kDetailFirstName, "Ann");
    plain.details.set(kDetailLastName, "Lee");
    plain.details.set_list(kEmailList, {"ann@example.org"});
    ContactRecord hostile = record_with({{kPhoneMobile, kHostileNumber}});
    hostile.details.set(kDetailFirstName, kHostileFirst);
    hostile.details.set(kDetailLastName, kHostileLast);
    hostile.details.set_list(kEmailList, {kHostileEmail});
    ContactRecord bare = record_with({});

    const struct {
        const ContactRecord& record;
        const char* text;
        Words expected;
    } cases[] = {
        {plain, R"(sms --to "%p")", {"sms", "--to", "555-1234"}},
        {hostile, R"(sms --to "%p")", {"sms", "--to", kHostileNumber}},
        {hostile, "sms --to %p", {"sms", "--to", kHostileNumber}},
        {hostile, "%f %l", {kHostileFirst, kHostileLast}},
        {hostile, R"("%f %l")", {std::string(kHostileFirst) + " " + kHostileLast}},
        {hostile, R"(--to="%e" x)", {std::string("--to=") + kHostileEmail, "x"}},
        {plain, "  a \t b  ", {"a", "b"}},
        {plain, R"(x "" y)", {"x", "", "y"}},
        {plain, R"(say "a b"c)", {"say", "a bc"}},
        {plain, R"("unclosed %f)", {"unclosed Ann"}},
        // An empty value leaves what the template wrote around it; a dropped section leaves
        // nothing, not even an empty argument.
        {bare, R"(mail "%e")", {"mail", ""}},
        {bare, "mail %e", {"mail"}},
        {bare, "mail[ --to %e]", {"mail"}},
        {plain, "mail[ --to %e]", {"mail", "--to", "ann@example.org"}},
        {plain, "", {}},
    };
    for (const auto& c : cases) {
        const ProgramArguments split =
            split_arguments(expand_template_marked(c.record, c.text, kStartCurrent, env));
        EXPECT_EQ(split.words, c.expected) << c.text;
        EXPECT_FALSE(split.option_from_text) << c.text;
    }
}

// A "-" a contact's text puts at the start of an argument would be read as an option; one the
// template writes there, or one inside an argument, is the template's business.
TEST(TemplateArguments, AContactsTextBeginningAnArgumentWithADashIsMarked) {
    Language language = testing::test_language();
    const TemplateEnv env{&language, "", nullptr, 0};
    ContactRecord dash = record_with({{kPhoneMobile, "-5"}});
    dash.details.set(kDetailFirstName, "-oProxyCommand=x");
    dash.details.set(kDetailLastName, "Jean-Luc");
    dash.details.set_list(kEmailList, {"--utf8"});
    const struct {
        const char* text;
        bool marked;
    } cases[] = {
        {"%e", true},           {"[\"%e\"]", true},     {"x %f", true},
        {"sms --to %p", true},  {"\"%f %l\"", true},     {"mailto:%e", false},
        {"--to=%p", false},     {"--name %l", false},    {"x%f", false},
        {"-%l", false},         {"%l %l", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split_arguments(expand_template_marked(dash, c.text, kStartCurrent, env))
                      .option_from_text,
                  c.marked)
            << c.text;
    }
}

}  // namespace
}  // namespace kelvaro
