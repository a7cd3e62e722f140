#include "config/settings.h"
#include "contacts/contact_model.h"
#include "screens/list_screen.h"
#include "screens/screen.h"

namespace kelvaro {

namespace {

// One step: from the preferred phone to the first, then on in record order, skipping the
// preferred one, and back to the preferred one after the last.
void step_forward(ContactRecord& r) {
    int32_t current = r.current_phone;
    const int32_t preferred = r.preferred_phone, count = r.phone_count();
    if (current == preferred && current != 0) {
        current = 0;
    } else if (current < count) {
        ++current;
        if (current == preferred) ++current;
    }
    if (current >= count) current = preferred;
    r.current_phone = current;
}

}  // namespace

void change_phone(ScreenContext& c, bool backwards) {
    ContactRecord* r = c.contacts.current;
    if (!r) return;
    const int32_t steps = backwards ? r->phone_count() - 1 : 1;
    for (int32_t i = 0; i < steps; ++i) step_forward(*r);
    // The row's phone text is made again when the list is next drawn.
    r->phone_text_stale = 1;
    if (c.screens.state == ScreenState::Info) rebuild_info_texts(c);
}

}  // namespace kelvaro
