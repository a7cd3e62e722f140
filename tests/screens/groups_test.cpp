#include <gtest/gtest.h>

#include "config/utf8.h"
#include "list_rig.h"

namespace kelvaro {
namespace {

using testing::ListRig;

std::vector<std::string> heads(const ListRig& rig) {
    std::vector<std::string> out;
    for (const ContactRecord* r = rig.contacts.list.first(); r; r = r->next)
        if (r->head) out.push_back(r->list_text.str());
    return out;
}

TEST(Groups, HeadsFollowTheFoldedFirstLetter) {
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        std::vector<std::string> heads;  // the rows that carry a head
    };
    const Case cases[] = {
        {"mixed case shares a head", {"anna", "Alex", "Bob"}, {"Alex", "Bob"}},
        // Ё (0xA8) and ё (0xB8) head the Е group; е (0xE5) too.
        {"Cyrillic Ё under Е", {"Ева", "Ёлка", "ёж", "ель"}, {"Ева"}},
        {"empty texts share one head first", {"", "", "Zed"}, {"", "Zed"}},
    };
    for (const Case& c : cases) {
        ListRig rig;
        for (const std::string& t : c.texts) rig.add(t);
        rig.lay_out();
        EXPECT_EQ(heads(rig), c.heads) << c.what;
        EXPECT_EQ(rig.groups.head_count, static_cast<int32_t>(c.heads.size())) << c.what;
        GroupContext g = rig.group();
        build_letter_list(g);
        EXPECT_EQ(rig.groups.letter_list.items.size(), c.heads.size()) << c.what;
    }
}

TEST(Groups, LayoutPlacesHeadsRowsAndCentresTheKeptContact) {
    ListRig rig;
    for (const char* t : {"Adam", "Amy", "Ben", "Carl", "Cora", "Dan", "Eve", "Fay", "Gus"})
        rig.add(t);
    EXPECT_EQ(rig.lay_out(), 9 * 42 + 7 * 22);
    const ContactRecord* adam = rig.contacts.list.first();
    EXPECT_EQ(rig.contacts.current, adam);  // the first visible row without keep
    EXPECT_EQ(adam->row_top, 22);
    EXPECT_EQ(adam->row_bottom, 61);
    EXPECT_EQ(adam->next->row_top, 64);
    EXPECT_EQ(adam->next->next->row_top, 128);  // a head between Amy and Ben
    EXPECT_EQ(rig.groups.list.offset, 0);       // centring Adam would pass the top

    ContactRecord* dan = adam->next->next->next->next->next;
    rig.contacts.current = dan;
    rig.lay_out(true);
    EXPECT_EQ(dan->row_top, 298);
    EXPECT_EQ(rig.groups.list.offset, 160 - 20 - 298);
    // Gus, the last row, cannot come to the middle: the list stops at its end.
    rig.contacts.current = dan->next->next->next;
    rig.lay_out(true);
    EXPECT_EQ(rig.groups.list.offset, 320 - (9 * 42 + 7 * 22));

    // A group that shows nothing: top and bottom space and the group head only.
    rig.settings.ContactList_top_space = 5;
    rig.settings.ContactList_bottom_space = 7;
    rig.groups.kind = kGroupCompany;
    rig.groups.name = "Nobody";
    EXPECT_EQ(rig.lay_out(true), 5 + 7 + 30);
    EXPECT_EQ(rig.contacts.current, nullptr);
    EXPECT_EQ(rig.groups.list.offset, 0);
}

// 30 and 50 distinct first letters on 40 x 40 cells.
TEST(Groups, LetterGridGeometry) {
    auto rig_with = [](int count, uint32_t bar) {
        auto rig = std::make_unique<ListRig>();
        rig->skin.AbcSelect_scrollbar.width = bar;
        for (int i = 0; i < count; ++i) {
            std::string name;
            append_character(name, i < 26 ? 'A' + i : 0x0410 + (i - 26));  // then А, Б, …
            rig->add(name + "x");
        }
        rig->lay_out();
        GroupContext g = rig->group();
        build_letter_list(g);
        return rig;
    };
    auto thirty = rig_with(30, 20);
    EXPECT_EQ(thirty->groups.letter_columns, 6);
    EXPECT_EQ(thirty->groups.letter_scrollbar, 0);
    EXPECT_EQ(thirty->groups.letters.content, 5 * 40);

    auto fifty = rig_with(50, 20);
    EXPECT_EQ(fifty->groups.letter_columns, 5);
    EXPECT_EQ(fifty->groups.letter_scrollbar, 1);
    EXPECT_EQ(fifty->groups.letters.content, 400);
    const SelectorItem& last = fifty->groups.letter_list.items.back();
    EXPECT_EQ(last.left, 4 * 40);
    EXPECT_EQ(last.top, 9 * 40);
    // Choosing a letter scrolls its head row to the top.
    const SelectorItem& b = fifty->groups.letter_list.items[1];
    EXPECT_EQ(b.text.str(), "B");
    EXPECT_EQ(b.list_position, 64);  // its head's top: the row top (86) less head and pixels-after

    // A cell wider than the screen still makes one column.
    ListRig wide;
    wide.skin.AbcSelect_cell.width = 1000;
    wide.add("A");
    wide.lay_out();
    EXPECT_EQ(wide.groups.letter_columns, 1);
}

TEST(Groups, CategoryListAndItsFixedRows) {
    ListRig rig;
    rig.settings.Categories_by_default = 1;
    rig.add("Ann", "", {"Work", "Favourites"});
    rig.add("Bob", "", {"golf"});
    rig.add("Cid");
    rig.add("Dee", "", {"WORK"});
    rig.lay_out();
    GroupContext g = rig.group();
    build_group_list(g);
    EXPECT_EQ(rig.texts(rig.groups.group_list),
              (std::vector<std::string>{"All contacts", "Favourites", "Companies", "No group",
                                        "golf", "Work"}));
    EXPECT_EQ(rig.groups.group_list.selected, 0);
    EXPECT_EQ(rig.groups.group_list.items[5].top, 200);

    // The no-group row: only contacts without categories.
    rig.groups.group_list.selected = 3;
    ASSERT_EQ(choose_group_item(g), GroupChoice::kGroupChosen);
    EXPECT_EQ(rig.groups.kind, kGroupCategory);
    EXPECT_EQ(rig.groups.header.str(), "No category");
    std::vector<std::string> shown;
    for (const ContactRecord* r = rig.contacts.list.first(); r; r = r->next)
        if (r->visible) shown.push_back(r->list_text.str());
    EXPECT_EQ(shown, std::vector<std::string>{"Cid"});

    // A named category in any letter case; reopening selects it.
    rig.groups.group_list.selected = 5;
    choose_group_item(g);
    EXPECT_EQ(rig.groups.header.str(), "Category: Work");
    shown.clear();
    for (const ContactRecord* r = rig.contacts.list.first(); r; r = r->next)
        if (r->visible) shown.push_back(r->list_text.str());
    EXPECT_EQ(shown, (std::vector<std::string>{"Ann", "Dee"}));
    build_group_list(g);
    EXPECT_EQ(rig.groups.group_list.selected, 5);

    // The switch row flips to companies and stays in the selector.
    rig.groups.group_list.selected = 2;
    EXPECT_EQ(choose_group_item(g), GroupChoice::kGroupingSwitched);
    EXPECT_EQ(rig.settings.Categories_by_default, 0);
    EXPECT_EQ(rig.texts(rig.groups.group_list),
              (std::vector<std::string>{"All contacts", "Favourites", "Categories", "No group"}));
}

TEST(Groups, CompaniesDifferingInCaseMakeOneRowAndAccentsTwo) {
    ListRig rig;
    rig.settings.Categories_by_default = 0;
    rig.language.Group_favourites = "";  // an empty text drops its fixed row
    rig.add("Ann", "acme");
    rig.add("Bob", "ACME");
    rig.add("Cid", "Zeta");
    rig.add("Dan", "Ёлка");
    rig.add("Eva", "ЁЛКА");
    rig.add("Fay", "Елка");
    rig.lay_out();
    GroupContext g = rig.group();
    build_group_list(g);
    EXPECT_EQ(rig.texts(rig.groups.group_list),
              (std::vector<std::string>{"All contacts", "Categories", "No group", "acme", "Zeta",
                                        "Елка", "Ёлка"}));
    auto shown = [&rig] {
        std::vector<std::string> out;
        for (const ContactRecord* r = rig.contacts.list.first(); r; r = r->next)
            if (r->visible) out.push_back(r->list_text.str());
        return out;
    };
    rig.groups.group_list.selected = 3;
    choose_group_item(g);
    EXPECT_EQ(rig.groups.kind, kGroupCompany);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Ann", "Bob"}));

    // A row shows the contacts of its own name, and reopening the list selects that row.
    rig.groups.group_list.selected = 6;
    choose_group_item(g);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Dan", "Eva"}));
    build_group_list(g);
    EXPECT_EQ(rig.groups.group_list.selected, 6);
    rig.groups.group_list.selected = 5;
    choose_group_item(g);
    EXPECT_EQ(shown(), std::vector<std::string>{"Fay"});
}

TEST(Groups, HistoryGroupIsBuiltOnceAndFreedByAllContacts) {
    ListRig rig;
    rig.add("Ann");
    int builds = 0;
    GroupContext g = rig.group();
    rig.language.Group_history = "Recent";
    g.build_history = [&builds, &rig](GroupState& groups) {
        ++builds;
        HistoryNode* node = groups.history.append();
        node->number = "555";
        node->contact = &rig.contacts.placeholder;
    };
    choose_group_kind(g, kGroupHistory, false);
    choose_group_kind(g, kGroupHistory, false);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(rig.groups.history_mode);
    EXPECT_EQ(rig.groups.header.str(), "Recent");
    EXPECT_EQ(rig.groups.history.head()->row_top, 30 + 2);  // below the group head, no heads
    choose_group_kind(g, kGroupAll, true);
    EXPECT_FALSE(rig.groups.history_mode);
    EXPECT_EQ(rig.groups.history.head(), nullptr);
    EXPECT_EQ(rig.groups.cursor.list, &rig.contacts.list);
}

}  // namespace
}  // namespace kelvaro
