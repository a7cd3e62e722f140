/*
 * Prepares and leaves the contact information screen. open_info_screen needs a current contact. It
 * resets both blocks' drags, the phone-line travel and the held photo, and rebuilds both texts
 * before loading the photo and sliding in. back_to_list drops the photo and slides back.
 */
#include "screens/info_screen.h"

#include "config/settings.h"
#include "contacts/contact_model.h"
#include "render/render_state.h"
#include "screens/list_navigation.h"
#include "screens/screen.h"
#include "skin/skin_data.h"

namespace kelvaro {

void rebuild_info_texts(ScreenContext& c) {
    InfoScreen& info = c.screens.info;
    const ContactRecord* r = c.contacts.current;
    if (!r) return;
    const Settings& s = c.settings;
    info.text1 =
        expand_template(*r, s.ContactInfo_info_format.view(), kStartPreferred, c.templates);
    info.text2 =
        expand_template(*r, s.ContactInfo_info2_format.view(), kStartPreferred, c.templates);
}

void refresh_info_photo(ScreenContext& c) {
    // The photo shown is the current contact's or none: never one left from another contact.
    c.render.info_photo.reset();
    // The full-screen picture goes too, so the layout decodes it again for whichever contact is
    // current.
    c.screens.info.full_picture.reset();
    const ContactRecord* r = c.contacts.current;
    if (!r || !c.settings.ContactInfo_show_photos || !c.actions) return;
    const Rect& box = c.skin.ContactInfo_photo.rect;
    // The skin rectangle is inclusive: a box from 10 to 59 asks for 50 pixels. The photo is cut to
    // the box unless Dont_cut_photos is set.
    c.render.info_photo = c.actions->contact_photo(
        *r, box.right - box.left + 1, box.bottom - box.top + 1, !c.settings.Dont_cut_photos);
}

void open_info_screen(ScreenContext& c) {
    if (!c.contacts.current) return;
    InfoScreen& info = c.screens.info;
    // Both blocks start undragged, so measure and draw see their text at rest and end overflow
    // with an ellipsis.
    info.block[0] = info.block[1] = InfoBlock{};
    info.phone_travel = 0;
    info.full_photo = 0;
    c.touch().clear_pressed();
    rebuild_info_texts(c);
    refresh_info_photo(c);
    slide_to(c, ScreenState::Info, 0);
}

void back_to_list(ScreenContext& c) {
    c.render.info_photo.reset();
    c.screens.info.full_photo = 0;
    slide_to(c, ScreenState::List, 1);
}

}  // namespace kelvaro
