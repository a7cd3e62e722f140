/*
 * Checks category ringtone rules. A contact with no ringtone of its own gets the ringtone of the
 * first rule, in rule order, whose category it holds. Rules are applied again when edited rules
 * are committed or a contact is edited, and they are read from and written to a ringtone file.
 * RingtoneTest holds two rules, A and B, plus a list and a writer callback that counts calls. The
 * file tests write into the test's scratch folder and check which lines make rules and that
 * written rules read back byte for byte.
 */
#include "contacts/ringtone_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "contact_fixtures.h"
#include "contacts/contact_list.h"
#include "support/scratch.h"

namespace kelvaro {
namespace {

// stored and edited start equal and seen is 1, so the rule counts as unchanged until a test alters
// edited.
RingtoneRule rule(const char* category, const char* ringtone) {
    RingtoneRule r;
    r.seen = 1;
    r.category = category;
    r.stored = ringtone;
    r.edited = ringtone;
    return r;
}

class RingtoneTest : public ::testing::Test {
protected:
    std::vector<RingtoneRule> rules = {rule("A", "a.wav"), rule("B", "b.wav")};
    ContactList list;
    int writes = 0;
    bool store_fails = false;
    // Every call is counted, failing ones too; with store_fails set it returns 0 and leaves the
    // ringtone alone.
    RingtoneWriter write = [this](ContactRecord& r, const TextString& path) {
        ++writes;
        if (store_fails) return 0;
        r.ringtone = path;
        return 1;
    };

    ContactRecord* contact(std::initializer_list<const char*> categories,
                           const char* ringtone = "") {
        auto r = std::make_unique<ContactRecord>();
        // Ids follow insertion order: 1, 2, 3 for the first three contacts.
        r->store_id = static_cast<uint32_t>(list.size() + 1);
        for (const char* c : categories) r->details.add_text(kCategoryList, c);
        r->ringtone = ringtone;
        return list.insert(std::move(r));
    }
};

TEST_F(RingtoneTest, FirstFittingRuleAndOwnRingtones) {
    // Lower-case categories still match rules A and B.
    ContactRecord* both = contact({"b", "a"});
    apply_category_ringtones(*both, false, rules, write);
    EXPECT_EQ(both->ringtone.str(), "a.wav");  // rule order wins over category order

    ContactRecord* own = contact({"A", "B"}, "mine.wav");
    apply_category_ringtones(*own, false, rules, write);
    EXPECT_EQ(own->ringtone.str(), "mine.wav");

    writes = 0;
    apply_category_ringtones(*both, false, rules, write);
    EXPECT_EQ(writes, 0);  // already has it

    ContactRecord* neither = contact({"C"}, "b.wav");
    apply_category_ringtones(*neither, true, rules, write);
    EXPECT_EQ(neither->ringtone.str(), "b.wav");  // keeps it: not empty, nothing to clear
}

TEST_F(RingtoneTest, ChangedRules) {
    ContactRecord* a_only = contact({"A"});
    ContactRecord* a_and_b = contact({"A", "B"});
    ContactRecord* own = contact({"A"}, "mine.wav");
    for (ContactRecord* r : {a_only, a_and_b}) apply_category_ringtones(*r, false, rules, write);

    // Committing the edit is expected to mark the rule changed, move "d.wav" into stored and leave
    // the old "a.wav" in edited. It also rewrites every contact the rule gave a ringtone, but not
    // one with its own ringtone.
    rules[0].edited = "d.wav";
    apply_changed_rules(rules, list, write);
    EXPECT_EQ(rules[0].changed, 1);
    EXPECT_EQ(rules[0].stored.str(), "d.wav");
    EXPECT_EQ(rules[0].edited.str(), "a.wav");
    EXPECT_EQ(a_only->ringtone.str(), "d.wav");
    EXPECT_EQ(a_and_b->ringtone.str(), "d.wav");
    EXPECT_EQ(own->ringtone.str(), "mine.wav");

    // Removing rule A's ringtone: B's rule takes over, or the ringtone is cleared.
    rules[0].edited = "";
    apply_changed_rules(rules, list, write);
    EXPECT_EQ(a_only->ringtone.str(), "");
    EXPECT_EQ(a_and_b->ringtone.str(), "b.wav");
    EXPECT_EQ(own->ringtone.str(), "mine.wav");
}

// Only contacts covered by a changed rule are rewritten: this B-only contact gets no writer call
// at all.
TEST_F(RingtoneTest, ContactNoChangedRuleCoversKeepsItsRuleRingtone) {
    ContactRecord* b_only = contact({"B"}, "b.wav");
    rules[0].edited = "d.wav";
    apply_changed_rules(rules, list, write);
    EXPECT_EQ(b_only->ringtone.str(), "b.wav");
    EXPECT_EQ(writes, 0);
}

TEST_F(RingtoneTest, AfterEditing) {
    // The second argument is the contact's rule ringtone before the edit. "a.wav" differs from it
    // but is rule A's ringtone, so it gives way to B's "b.wav"; "chosen.wav" is no rule's ringtone
    // and is kept.
    ContactRecord* r = contact({"B"}, "a.wav");  // a category ringtone from before the edit
    after_editing(*r, rule_ringtone(*r, rules), rules, write);
    EXPECT_EQ(r->ringtone.str(), "b.wav");
    r->ringtone = "chosen.wav";
    after_editing(*r, TextString("b.wav"), rules, write);
    EXPECT_EQ(r->ringtone.str(), "chosen.wav");
}

// The CRLF ending is stripped, lines without "=" or with an empty category are skipped, an empty
// ringtone still makes a rule, and the ringtone is everything after the first "=".
TEST(RingtoneFile, ValidLinesInOrder) {
    const std::string path = (testing::scratch_dir() / "ringtones.dat").string();
    std::ofstream(path, std::ios::binary)
        << "Work=\\Rings\\work.wav\r\nno equals sign\n=orphan.wav\nFriends=\nFamily=a=b.wav\n";
    std::vector<RingtoneRule> rules = {rule("old", "x")};
    // A successful read returns 0 and replaces the rules already in the vector.
    ASSERT_EQ(read_ringtone_rules(path, rules, nullptr), 0);
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].category.str(), "Work");
    EXPECT_EQ(rules[0].stored.str(), "\\Rings\\work.wav");
    EXPECT_EQ(rules[1].category.str(), "Friends");
    EXPECT_TRUE(rules[1].stored.empty());
    EXPECT_EQ(rules[2].stored.str(), "a=b.wav");
    EXPECT_EQ(rules[0].seen, 1);
    // A missing file returns 1 and leaves no rules at all.
    EXPECT_EQ(read_ringtone_rules(path + ".missing", rules, nullptr), 1);
    EXPECT_TRUE(rules.empty());

    // Rule categories match in any letter case.
    ContactRecord r;
    r.details.set_list(kCategoryList, {"wORK"});
    ASSERT_EQ(read_ringtone_rules(path, rules, nullptr), 0);
    apply_category_ringtones(r, false, rules, [](ContactRecord& c, const TextString& p) {
        c.ringtone = p;
        return 1;
    });
    EXPECT_EQ(r.ringtone.str(), "\\Rings\\work.wav");
}

// Copies by length, so a zero byte inside the text survives.
std::string bytes(const TextString& t) {
    return std::string(t.c_str(), static_cast<size_t>(t.length()));
}

// Categories come from the contacts and ringtones from the file chooser: whatever bytes they
// hold, the file gives back exactly the rules written, no more and no fewer.
TEST(RingtoneFile, EveryRuleReadsBackAsWritten) {
    using namespace std::string_literals;
    // Categories and ringtones carry "=", line breaks, a zero byte, a carriage return and "%"
    // sequences, which the line format must escape.
    const std::pair<std::string, std::string> written[] = {
        {"Work", "\\Rings\\work.wav"},
        {"Friends", ""},
        {"R&D=Lab", "/lab.wav"},
        {"Two\nLines=x", "/a=b.wav"},
        {"Zero\0Byte"s, "/zero\0.wav"s},
        {"Return\r", "/ends\r"},
        {"100%", "/broken\nFake=/fake.wav"},
        {"%3D", "%41"},
        {"=", "="},
    };
    std::string file;
    // ringtone_rule_line writes one line per pair.
    for (const auto& [category, ringtone] : written) file += ringtone_rule_line(category, ringtone);
    // Lines starting with "=" that the plain form could carry still name no rule.
    file += "=orphan.wav\n=Work=/w.wav\n=bad%4=x\n=%zz=x\n";
    const std::string path = (testing::scratch_dir() / "ringtones.dat").string();
    std::ofstream(path, std::ios::binary) << file;

    std::vector<RingtoneRule> rules;
    ASSERT_EQ(read_ringtone_rules(path, rules, nullptr), 0);
    // Equal counts show that the embedded line breaks made no extra rules and that none of the
    // appended "=" lines made one.
    ASSERT_EQ(rules.size(), std::size(written)) << file;
    for (size_t i = 0; i < rules.size(); ++i) {
        EXPECT_EQ(bytes(rules[i].category), written[i].first) << i;
        EXPECT_EQ(bytes(rules[i].stored), written[i].second) << i;
    }
    // Plain rules keep the plain form other readers know.
    const std::string start = "Work=\\Rings\\work.wav\nFriends=\n=R&D%3DLab=/lab.wav\n";
    // Plain pairs are written as is, while a category holding "=" gets a leading "=" and "%3D",
    // e.g. "=R&D%3DLab=/lab.wav".
    EXPECT_EQ(file.substr(0, start.size()), start);
}

}  // namespace
}  // namespace kelvaro
