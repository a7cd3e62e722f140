/*
 * Holds every piece of state the list screens read, as plain fields the tests set directly, and
 * context() bundles them into the ScreenContext each screen call takes. The constructor gives the
 * list its collation before any record is added, because add files each record under its head
 * through that collation. groups.cursor then walks contacts.list, and the list scroll is made the
 * active one.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/drawing_area.h"
#include "config/language.h"
#include "config/log.h"
#include "config/settings.h"
#include "contacts/contact_model.h"
#include "contacts/groups.h"
#include "hosts/device/icu_collation.h"
#include "render/render_state.h"
#include "screens/list_navigation.h"
#include "screens/screen.h"
#include "skin/skin_data.h"

namespace kelvaro::testing {

// The list screen's parts without a window: a 240 x 320 screen, rows 40 high with 2 pixels
// after, heads 20 high, a group head of 30, and records added by list text in the order and
// under the heads of an English program.
struct ListRig {
    ListRig() {
        area = {240, 320, 240, 320};
        skin.ContactList_left = 0;
        skin.ContactList_right = 239;
        skin.Contact.height = 40;
        skin.Contact.pixels_after = 2;
        skin.AbcHead.height = 20;
        skin.GroupHead.height = 30;
        skin.AbcSelect_cell.width = 40;
        skin.AbcSelect_cell.height = 40;
        skin.GroupSelect_item.height = 40;
        language.Group_favourites = "Favourites";
        language.Group_all_contacts = "All contacts";
        language.Group_categories = "Categories";
        language.Group_companies = "Companies";
        language.Group_no_group = "No group";
        language.Group_category = "Category";
        language.Group_company = "Company";
        language.Group_no_category = "No category";
        language.Group_no_company = "No company";
        settings.ContactList_top_space = 0;
        settings.ContactList_bottom_space = 0;
        settings.Timer_resolution = 20;
        settings.ContactList_group_search_speed_div = 4;
        // This must precede any add, since records are filed under heads with this collation.
        contacts.list.set_collation(collation.get());
        groups.cursor.walk_list(&contacts.list);
        screens.state = ScreenState::List;
        screens.active_scroll = &groups.list;
    }

    // Adds a contact with this list text and store identifier n + 1.
    ContactRecord* add(const std::string& list_text, const std::string& company = "",
                       std::vector<std::string> categories = {}) {
        auto r = std::make_unique<ContactRecord>();
        // Identifiers follow the record count, so they start at 1 and grow by one per add.
        r->store_id = static_cast<uint32_t>(contacts.list.size() + 1);
        r->list_text = list_text;
        file_under_head(*r, contacts.list.collation());
        r->details.set(kDetailCompany, company);
        for (const std::string& c : categories) r->details.add_text(kCategoryList, c);
        // Every record gets this one phone, so each has at least one before a test adds or
        // replaces phones.
        r->details.add_phone(PhoneEntry{0, 0x0096001F, "555"});
        // The list takes ownership of the record; the returned pointer lets tests edit it
        // afterwards.
        return contacts.list.insert(std::move(r));
    }

    // A new context is built on each call over the same members, which is why the helpers make one
    // per action.
    ScreenContext context() {
        return ScreenContext(settings, language, skin, render, area, contacts, groups, screens,
                             timers, log);
    }
    GroupContext group() {
        ScreenContext c = context();
        return group_context(c);
    }
    // keep is handed to kelvaro::lay_out unchanged; the search test passes true after editing a
    // record's text.
    int32_t lay_out(bool keep = false) {
        GroupContext g = group();
        return kelvaro::lay_out(g, keep);
    }
    std::vector<std::string> texts(const SelectorList& list) const {
        std::vector<std::string> out;
        for (const SelectorItem& item : list.items) out.push_back(item.text.str());
        return out;
    }

    Settings settings;
    Language language;
    SkinData skin;
    RenderState render;
    DrawingArea area;
    // The order of an English program.
    std::unique_ptr<platform::Collation> collation = platform::IcuCollations().open("en");
    ContactModel contacts;
    GroupState groups;
    Screens screens;
    WindowTimers timers;
    Log log;
};

}  // namespace kelvaro::testing
