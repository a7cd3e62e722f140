#include "contacts/contact_model.h"
#include "screens/list_screen.h"
#include "screens/screen.h"
#include "screens/screen_keys.h"

namespace kelvaro {

namespace {

void contact_action(ScreenContext& c, ContactAction action) {
    if (c.actions) c.actions->contact_action(action);
}

// The selected phone of the current contact; else, while a name or number search shows its
// results, the typed text as a number; else the contact action decides (the history's numbers
// of nobody).
void call(ScreenContext& c) {
    const ContactRecord* r = c.contacts.current;
    const GroupState& g = c.groups;
    const bool searching = g.kind == kGroupSearchName || g.kind == kGroupSearchPhone;
    if (!(r && r->has_current_phone()) && searching && !g.name.empty()) {
        if (c.actions) c.actions->dial(g.name);
        return;
    }
    contact_action(c, ContactAction::Call);
}

}  // namespace

bool contact_key_up(ScreenContext& c, uint32_t key, const ContactKeys& keys) {
    if (bound_to(keys.call_phone, key)) {
        call(c);
    } else if (bound_to(keys.send_sms, key)) {
        contact_action(c, ContactAction::Sms);
    } else if (bound_to(keys.send_mms, key)) {
        contact_action(c, ContactAction::Mms);
    } else if (bound_to(keys.send_email, key)) {
        contact_action(c, ContactAction::Email);
    } else if (bound_to(keys.change_phone, key)) {
        // The history's rows stand for one number each: the list keeps it.
        if (c.screens.state != ScreenState::List || !c.groups.history_mode) change_phone(c, false);
    } else {
        return false;
    }
    return true;
}

}  // namespace kelvaro
