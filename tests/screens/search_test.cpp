/*
 * Drives search through press_search_key on SearchRig, whose language gives each digit key letters
 * as a phone keypad does. Each key extends groups.name, and only matching records stay visible.
 * kKeyMode moves between modes; kKeyClear removes a character and ends the search once none is
 * left. Phone search moves a record's current phone to the matching number and keeps the old one
 * in saved_phone until the search ends. track_search_key with long_press_tick covers held keys,
 * and multi_tap_tick ends a multi-tap pause in text mode.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "contacts/record_fill.h"
#include "list_rig.h"
#include "screens/search_keys.h"

namespace kelvaro {
namespace {

using testing::ListRig;

struct SearchRig : ListRig {
    SearchRig() {
        // Entry i holds the characters of key i: key 0 gives a space and 0, and key 2 gives a, b,
        // c and 2.
        const char* keys[] = {" 0",   "1",    "abc2",  "def3", "ghi4",
                              "jkl5", "mno6", "pqrs7", "tuv8", "wxyz9"};
        TextString* chars[] = {&language.ContactList_keyboard_button0_chars,
                               &language.ContactList_keyboard_button1_chars,
                               &language.ContactList_keyboard_button2_chars,
                               &language.ContactList_keyboard_button3_chars,
                               &language.ContactList_keyboard_button4_chars,
                               &language.ContactList_keyboard_button5_chars,
                               &language.ContactList_keyboard_button6_chars,
                               &language.ContactList_keyboard_button7_chars,
                               &language.ContactList_keyboard_button8_chars,
                               &language.ContactList_keyboard_button9_chars};
        for (int i = 0; i < 10; ++i) *chars[i] = keys[i];
        language.Group_name = "Name";
        language.Group_phone = "Phone";
        language.Group_text = "Text";
        // With %p alone, phone_text is the bare number.
        settings.Contact_phone_format = "%p";
    }
    void type(std::initializer_list<int32_t> keys) {
        ScreenContext c = context();
        for (int32_t k : keys) press_search_key(c, k);
    }
    // The phone line the record's row shows.
    std::string phone_text(const ContactRecord* r) const {
        return shown_phone_text(*r, settings.Contact_phone_format.view(), {}).str();
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        // Walks the list in its own order through next, keeping only the records the search left
        // visible.
        for (const ContactRecord* r = contacts.list.first(); r; r = r->next)
            if (r->visible) out.push_back(r->list_text.str());
        return out;
    }
};

TEST(Search, NameModeMatchesWordStartsByLetterGroups) {
    SearchRig rig;
    rig.add("Berg, Alan");  // "Alan": a then l
    rig.add("Abe Bab");     // every word starts a-b or b-a
    rig.add("Cleo-Jo");     // "Cleo": c then l
    rig.add("Алла");        // Cyrillic: no Latin key letters
    rig.lay_out();
    // Key 2 then key 5 means a word starting with a, b or c, followed by j, k or l. Alan and Cleo
    // fit; Abe and Bab have b or a second, and the Cyrillic name has none of these letters.
    rig.type({2, 5});
    EXPECT_EQ(rig.groups.kind, kGroupSearchName);
    EXPECT_EQ(rig.groups.header.str(), "Name: 25");
    EXPECT_EQ(rig.shown(), (std::vector<std::string>{"Berg, Alan", "Cleo-Jo"}));
    EXPECT_EQ(rig.contacts.current, nullptr);  // nothing selected while searching

    rig.type({kKeyClear, kKeyClear});
    EXPECT_EQ(rig.groups.kind, kGroupAll);
    EXPECT_EQ(rig.shown().size(), 4u);
}

TEST(Search, PhoneModeShowsTheMatchingNumberAndGivesTheOldOneBack) {
    SearchRig rig;
    ContactRecord* r = rig.add("Ann");
    r->details.set_phones(
        {PhoneEntry{0, 1, "+1 (555) 010-2000"}, PhoneEntry{1, 2, "8 495 777-12-34"}});
    r->phone_text = "+1 (555) 010-2000";
    rig.add("Bob")->details.set_phones({PhoneEntry{0, 1, "123"}});
    rig.lay_out();
    rig.type({kKeyMode, 7, 7, 1, 2});
    EXPECT_EQ(rig.groups.kind, kGroupSearchPhone);
    EXPECT_EQ(rig.shown(), std::vector<std::string>{"Ann"});
    EXPECT_EQ(r->current_phone, 1);
    EXPECT_EQ(r->saved_phone, 0);
    EXPECT_EQ(rig.phone_text(r), "8 495 777-12-34");

    ScreenContext c = rig.context();
    // Leaving the search gives the saved phone back and sets saved_phone to -1.
    select_group_kind(c, kGroupAll, true);
    EXPECT_EQ(r->current_phone, 0);
    EXPECT_EQ(r->saved_phone, -1);
    EXPECT_EQ(rig.phone_text(r), "+1 (555) 010-2000");
}

// A key that lengthens the text tests only the records the last search showed; a deleted
// character, an edit laid out between keys or a contact added starts over on every record.
TEST(Search, LongerTextsNarrowTheLastSearchOnly) {
    SearchRig rig;
    rig.settings.Joint_search = 0;
    rig.add("Berg, Alan");
    rig.add("Cleo-Jo");
    ContactRecord* dave = rig.add("Dave");
    rig.add("Alma Bell");
    rig.lay_out();
    using Names = std::vector<std::string>;
    auto shown = [&rig] {
        Names names = rig.shown();
        std::sort(names.begin(), names.end());
        return names;
    };
    // 25 finds Alma, Alan and Cleo. 256 needs m, n or o third, which only Alma has.
    rig.type({2, 5});
    EXPECT_EQ(shown(), (Names{"Alma Bell", "Berg, Alan", "Cleo-Jo"}));
    rig.type({6});
    EXPECT_EQ(shown(), Names{"Alma Bell"});
    rig.type({kKeyClear});
    EXPECT_EQ(shown(), (Names{"Alma Bell", "Berg, Alan", "Cleo-Jo"}));

    dave->list_text = "Clara";  // edited; the caller lays the list out again
    rig.lay_out(true);
    // After the clear the text is 25, and 2 makes 252. Alan and the renamed Clara fit, though
    // Clara was hidden before, so the edit made the search test every record again.
    rig.type({2});
    EXPECT_EQ(shown(), (Names{"Berg, Alan", "Clara"}));

    rig.add("Alana");  // read from the store between two keys
    // 2526 needs m, n or o fourth: Alan and the newly added Alana fit, while Clara has r.
    rig.type({6});
    EXPECT_EQ(shown(), (Names{"Alana", "Berg, Alan"}));
}

TEST(Search, NarrowedNumberSearchMovesToThePhoneThatHoldsTheLongerText) {
    SearchRig rig;
    ContactRecord* r = rig.add("Ann");
    r->details.set_phones({PhoneEntry{0, 1, "555-0"}, PhoneEntry{1, 2, "551-2"}});
    r->phone_text = "555-0";
    rig.add("Bob")->details.set_phones({PhoneEntry{0, 1, "123"}});
    rig.lay_out();
    // 5 occurs in both numbers, so the current phone stays 0; 51 then occurs only in 551-2.
    rig.type({kKeyMode, 5});
    EXPECT_EQ(rig.shown(), std::vector<std::string>{"Ann"});
    EXPECT_EQ(r->current_phone, 0);
    EXPECT_EQ(rig.phone_text(r), "555-0");
    rig.type({1});
    EXPECT_EQ(rig.shown(), std::vector<std::string>{"Ann"});
    EXPECT_EQ(r->current_phone, 1);
    EXPECT_EQ(r->saved_phone, 0);
    EXPECT_EQ(rig.phone_text(r), "551-2");
    rig.type({kKeyClear, kKeyClear});
    EXPECT_EQ(r->current_phone, 0);
    EXPECT_EQ(r->saved_phone, -1);
    EXPECT_EQ(rig.phone_text(r), "555-0");
}

TEST(Search, TextModeMultiTapsWithinTheSecond) {
    SearchRig rig;
    rig.add("Ann")->details.set(kDetailCompany, "Cabbage Co");
    rig.add("Bob")->details.set(kDetailCompany, "Acme");
    rig.lay_out();
    ScreenContext c = rig.context();
    // The mode key pressed twice must land on text mode before any typing.
    press_search_key(c, kKeyMode);
    press_search_key(c, kKeyMode);
    ASSERT_EQ(rig.groups.search.mode, kSearchText);
    rig.type({2, 2, 2});  // a, b, c on one key: c
    EXPECT_EQ(rig.groups.name.str(), "c");
    multi_tap_tick(c);  // the pause: the next press starts a new character
    rig.type({2});
    EXPECT_EQ(rig.groups.name.str(), "ca");
    // Cabbage Co contains ca; Acme does not.
    EXPECT_EQ(rig.shown(), std::vector<std::string>{"Ann"});
}

TEST(Search, ModeKeyWithJointSearchAlternatesNameAndText) {
    SearchRig rig;
    rig.settings.Joint_search = 1;
    rig.lay_out();
    std::vector<int> modes;
    for (int i = 0; i < 4; ++i) {
        rig.type({kKeyMode});
        modes.push_back(rig.groups.search.mode);
    }
    // With Joint_search on, these four presses only swap text and name, never reaching phone mode.
    EXPECT_EQ(modes, (std::vector<int>{kSearchText, kSearchName, kSearchText, kSearchName}));
}

TEST(Search, LongPressOfKeyOneTypesPlusAndItsReleaseNothing) {
    for (bool joint : {false, true}) {
        SearchRig rig;
        rig.settings.Joint_search = joint;
        rig.add("Ann")->details.set_phones({PhoneEntry{0, 1, "+7 912 000"}});
        rig.add("Bob")->details.set_phones({PhoneEntry{0, 1, "912"}});
        rig.lay_out();
        ScreenContext c = rig.context();
        if (!joint) press_search_key(c, kKeyMode);  // phone mode
        // Holding key 1 starts the long-press timer, and its tick types + in place of the key's
        // own characters.
        track_search_key(c, 1);
        EXPECT_TRUE(rig.timers.running(kTimerLongPress));
        long_press_tick(c);
        EXPECT_EQ(rig.groups.name.str(), "+");
        press_search_key(c, 1);  // the release of the held key
        EXPECT_EQ(rig.groups.name.str(), "+") << joint;
        rig.type({7, 9});
        EXPECT_EQ(rig.groups.kind, joint ? kGroupSearchName : kGroupSearchPhone);
        // "+79" skips the name matching; the number search finds the digits after the plus.
        EXPECT_EQ(rig.shown(), std::vector<std::string>{"Ann"}) << joint;
    }
    // Holding the clear key drops the whole search.
    SearchRig rig;
    rig.add("Ann");
    rig.lay_out();
    rig.type({2, 6});
    ScreenContext c = rig.context();
    track_search_key(c, kKeyClear);
    long_press_tick(c);
    EXPECT_EQ(rig.groups.kind, kGroupAll);
}

}  // namespace
}  // namespace kelvaro
