/*
 * Handles key releases on the contact information screen. The call, SMS, MMS, email and
 * change-phone keys go first to contact_key_up, then the back-to-list and info-menu bindings are
 * tried. It returns false for any key that none of these take.
 */
#include "config/settings.h"
#include "screens/info_screen.h"
#include "screens/screen.h"
#include "screens/screen_keys.h"
#include "screens/selector.h"

namespace kelvaro {

bool info_key_up(ScreenContext& c, uint32_t key) {
    const Settings& s = c.settings;
    const ContactKeys keys{s.ContactInfo_key_call_phone, s.ContactInfo_key_send_sms,
                           s.ContactInfo_key_send_mms, s.ContactInfo_key_send_email,
                           s.ContactInfo_key_change_phone};
    if (contact_key_up(c, key, keys)) return true;
    if (bound_to(s.ContactInfo_key_back_to_list, key)) {
        back_to_list(c);
    } else if (bound_to(s.ContactInfo_key_info_menu, key)) {
        open_info_menu(c, false);
    } else {
        return false;
    }
    return true;
}

}  // namespace kelvaro
