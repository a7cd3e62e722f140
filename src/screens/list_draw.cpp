/*
 * Lays out and draws the contact list screen. layout_list walks the pieces in view under the
 * contacts lock. It refreshes each row's phone text, records a DrawnRow for it and notes where the
 * group head lies. draw_list paints the background and then the pieces, again under the lock.
 * After them come the empty-state message, the pinned group head, the buttons and the keypad, each
 * painted over what came before. Piece tops and bottoms are in list coordinates;
 * groups.list.offset is added to place them on screen.
 */
#include <mutex>
#include <string>
#include <string_view>

#include "config/drawing_area.h"
#include "config/language.h"
#include "config/settings.h"
#include "contacts/contact_model.h"
#include "contacts/record_fill.h"
#include "render/bitmap_font.h"
#include "render/primitives.h"
#include "render/render_state.h"
#include "screens/list_rows.h"
#include "screens/list_screen.h"
#include "screens/screen.h"
#include "screens/text_room.h"
#include "skin/skin_data.h"
#include "skin/skin_draw.h"

namespace kelvaro {

namespace {

// Places the skin's row-relative rectangles at a row's left and top.
Rect moved(const Rect& r, int32_t dx, int32_t dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

void text_in(Surface& s, const SkinElement& look, const Rect& r, const TextString& text) {
    draw_element_text(s, look, r, text.view());
}

// The phone line of a row: font and centring of the look, colour by whether the phone shown is
// the store's default number.
void phone_line(Surface& s, const SkinElement& look, const SkinPhoneLine& phone, const Rect& r,
                const ContactRecord& record) {
    SkinElement line = look;
    line.text_font_ref = phone.phone_font_ref;
    line.text_align = phone.phone_align;
    const bool default_number =
        record.has_current_phone() && record.phones()[record.current_phone].property <= 0;
    line.text_color = default_number ? phone.phone_def_color : phone.phone_color;
    text_in(s, line, r, record.phone_text);
}

uint32_t call_kind_colour(const SkinData& skin, const HistoryNode* entry) {
    uint32_t colour = 0;
    if (entry) {
        if (entry->call_kind == kCallMissed) colour = skin.History_missed_color;
        if (entry->call_kind == kCallIncoming) colour = skin.History_incoming_color;
        if (entry->call_kind == kCallOutgoing) colour = skin.History_outgoing_color;
    }
    // A colour of 0, whether no kind matched or the skin set it so, falls back to the row text
    // colour.
    return colour ? colour : skin.Contact.text_color;
}

void draw_group_head(ScreenContext& c, Surface& s, int32_t top) {
    const SkinData& skin = c.skin;
    const auto left = static_cast<int32_t>(skin.ContactList_left);
    const auto right = static_cast<int32_t>(skin.ContactList_right);
    // The head's bottom is inclusive: top 40 and height 20 give a bottom of 59.
    const Rect head{left, top, right, top + static_cast<int32_t>(skin.GroupHead.height) - 1};
    paint_element(s, skin.GroupHead, head);
    text_in(s, skin.GroupHead, moved(skin.GroupHead.text_rect, left, top), c.groups.header);
}

bool row_selected(const ScreenContext& c, const ListPiece& piece) {
    const GroupState& g = c.groups;
    // In history mode a row needs an entry of its own to be selected, so a row without one stays
    // plain even when current_entry is null. Otherwise records are compared by pointer.
    return g.history_mode ? piece.entry && piece.entry == g.current_entry
                          : piece.record == c.contacts.current;
}

void draw_row(ScreenContext& c, Surface& s, const ListPiece& piece, int32_t scroll) {
    const SkinData& skin = c.skin;
    GroupState& g = c.groups;
    const ContactRecord& r = *piece.record;
    const auto left = static_cast<int32_t>(skin.ContactList_left);
    const auto right = static_cast<int32_t>(skin.ContactList_right);
    // The scroll offset turns list coordinates into screen rows.
    const int32_t top = piece.top + scroll;
    const Rect row{left, top, right, piece.bottom + scroll};
    const bool selected = row_selected(c, piece);
    const bool photo_shown = c.settings.ContactList_show_photos && r.list_picture;
    const Rect photo_box = moved(skin.Contact.photo_rect, left, top);
    Rect text_rect = moved(skin.Contact.text_rect, left, top);
    Rect phone_rect = moved(skin.Contact.phone_rect, left, top);
    // Without a shown photo, both text rectangles are adjusted by beside_missing_photo against the
    // photo box.
    if (!photo_shown) {
        text_rect = beside_missing_photo(text_rect, photo_box);
        phone_rect = beside_missing_photo(phone_rect, photo_box);
    }
    if (selected) {
        paint_element(s, skin.SelectedContact, row);
        text_in(s, skin.SelectedContact, text_rect, r.list_text);
        // A selected row shows its phone line in history mode or when it has a current phone. An
        // unselected row shows it when its phone list is not empty.
        if (g.history_mode || r.has_current_phone())
            phone_line(s, skin.SelectedContact, skin.SelectedContact, phone_rect, r);
    } else {
        paint_element(s, skin.Contact, row);
        SkinElement look = skin.Contact;
        if (g.history_mode) look.text_color = call_kind_colour(skin, piece.entry);
        text_in(s, look, text_rect, r.list_text);
        if (g.history_mode || !r.phones().empty())
            phone_line(s, skin.Contact, skin.Contact, phone_rect, r);
    }
    // The photo is drawn after the texts, centred in the photo box.
    if (photo_shown) centred_picture(s, photo_box, *r.list_picture, 3);
}

void draw_pieces(ScreenContext& c, Surface& s) {
    const SkinData& skin = c.skin;
    const int32_t scroll = c.groups.list.offset;
    const auto left = static_cast<int32_t>(skin.ContactList_left);
    const auto right = static_cast<int32_t>(skin.ContactList_right);
    // draw_pieces is called only from draw_list while the contacts lock is held.
    walk_list_in_view(c, [&](const ListPiece& piece) {
        switch (piece.kind) {
            case ListPiece::kGroupHead:
                draw_group_head(c, s, piece.top + scroll);
                break;
            case ListPiece::kLetterHead: {
                const Rect head{left, piece.top + scroll, right, piece.bottom + scroll};
                paint_element(s, skin.AbcHead, head);
                // The letter head's caption is the letter of the piece's record.
                text_in(s, skin.AbcHead, moved(skin.AbcHead.text_rect, left, head.top),
                        piece.record->letter);
                break;
            }
            case ListPiece::kRow:
                draw_row(c, s, piece, scroll);
                break;
        }
    });
}

// A function button shows its selected look while the state its action sets holds.
bool function_selected(const ScreenContext& c, ListAction action) {
    // Actions other than these four never show a selected button.
    switch (action) {
        case ListAction::AllContacts:
            return c.groups.kind == kGroupAll;
        case ListAction::Favourites:
            return c.groups.kind == kGroupFavourites;
        case ListAction::History:
            return c.groups.history_mode != 0;
        case ListAction::Keypad:
            return c.screens.list.keypad_shown != 0;
        default:
            return false;
    }
}

void draw_buttons(ScreenContext& c, Surface& s) {
    const SkinData& skin = c.skin;
    const TouchState& t = c.touch();
    for (int i = 0; i < SkinData::kListButtons; ++i) {
        const SkinButton& b = skin.ContactList_button[i];
        draw_button(s, b, skin.ContactList_button_sel[i],
                    function_selected(c, static_cast<ListAction>(b.function)), t.pressed_x,
                    t.pressed_y);
    }
    // The history has no letters: the letter button's place keeps its look, without a caption.
    const SkinButton& letters = skin.ContactList_abc_select_button;
    // In history mode the letter button is painted without its caption.
    if (c.groups.history_mode)
        paint_element(s, letters, letters.rect);
    else
        draw_captioned_button(s, letters);
    draw_captioned_button(s, skin.ContactList_group_select_button);
    draw_captioned_button(s, skin.ContactList_main_menu_button);
    draw_captioned_button(s, skin.ContactList_keyboard_button);
}

const TextString& mode_caption(const ScreenContext& c) {
    const SkinKeyboard& pad = c.skin.ContactList_keyboard;
    // A caption in the skin overrides the search mode. Otherwise mode 1 reads as phone, 2 as text,
    // and any other value as name.
    if (!pad.button_text[SkinKeyboard::kMode].empty()) return pad.button_text[SkinKeyboard::kMode];
    switch (c.groups.search.mode) {
        case 1:
            return c.language.Group_phone;
        case 2:
            return c.language.Group_text;
        default:
            return c.language.Group_name;
    }
}

void draw_keypad(ScreenContext& c, Surface& s) {
    const SkinData& skin = c.skin;
    const SkinKeyboard& pad = skin.ContactList_keyboard;
    for (int i = 0; i < SkinKeyboard::kKeys; ++i) {
        const Rect& r = pad.button_rect[i];
        // The key matching pressed_key takes the selected keyboard look.
        const SkinElement& look = i == c.touch().pressed_key ? skin.ContactList_keyboard_sel : pad;
        // The last two arguments give the key's offset inside the keypad rectangle.
        paint_element(s, look, r, r.left - pad.rect.left, r.top - pad.rect.top);
        SkinElement caption = look;
        caption.text_align = Align::MiddleCentre;
        text_in(s, caption, r, i == SkinKeyboard::kMode ? mode_caption(c) : pad.button_text[i]);
    }
}

// The text broken between words into lines no wider than the width, joined by the two
// characters backslash and n as multi-line texts are.
TextString wrapped(const TextString& text, const BitmapFont& font, int32_t width) {
    std::string out, line;
    std::string_view rest = text.view();
    // The text is split at single spaces. A word wider than the width still takes a line of its
    // own unbroken. Example: "No contacts yet" where only "No contacts" fits gives "No
    // contacts\\nyet".
    while (!rest.empty()) {
        const size_t space = rest.find(' ');
        const std::string_view word = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        const std::string candidate =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        // The line-empty test keeps the first word on the line even when it alone is too wide.
        if (!line.empty() && text_width(font, candidate) > width) {
            out += line + "\\n";
            line = std::string(word);
        } else {
            line = candidate;
        }
    }
    return TextString(out + line);
}

// A phone without contacts says how to add one, a call history without calls says so; centred
// between the bars.
void draw_empty_state(ScreenContext& c, Surface& s) {
    const GroupState& g = c.groups;
    // The history counts as empty when it has no head entry, and the contacts when the list has
    // size 0.
    const bool empty = g.history_mode ? g.history.head() == nullptr : c.contacts.list.size() == 0;
    if (!empty) return;
    const TextString& text =
        g.history_mode ? c.language.History_empty : c.language.ContactList_empty;
    const auto top = static_cast<int32_t>(c.settings.ContactList_top_space);
    // The bottom is inclusive: area.h 320 with a bottom space of 40 gives 279.
    const auto bottom = c.area.h - 1 - static_cast<int32_t>(c.settings.ContactList_bottom_space);
    SkinElement line = c.skin.Contact;
    line.text_align = Align::MiddleCentre;
    // The message box sits 8 pixels inside the list's left and right edges.
    const Rect box{static_cast<int32_t>(c.skin.ContactList_left) + 8, top,
                   static_cast<int32_t>(c.skin.ContactList_right) - 8, bottom};
    // Without a font nothing is drawn, since wrapping must measure the text.
    if (!line.text_font_ref) return;
    draw_element_lines(s, line, box, wrapped(text, *line.text_font_ref, box.width()).view());
}

}  // namespace

void layout_list(ScreenContext& c, const Surface&) {
    ListScreen& list = c.list();
    // Cleared on every layout, so rows from an earlier frame never stay recorded.
    list.first_drawn = list.last_drawn = nullptr;
    list.first_drawn_entry = list.last_drawn_entry = nullptr;
    list.drawn_rows.clear();
    list.drawn_head_top = -1;
    const int32_t scroll = c.groups.list.offset;
    {
        // Held while rows are read and their phone texts refreshed.
        std::lock_guard hold(c.contacts.lock);
        walk_list_in_view(c, [&](const ListPiece& piece) {
            // drawn_head_top stays -1 when no group head is in view and the head is not pinned.
            if (piece.kind == ListPiece::kGroupHead) list.drawn_head_top = piece.top + scroll;
            if (piece.kind != ListPiece::kRow) return;
            note_drawn_row(c, piece);
            ContactRecord& r = *piece.record;
            refresh_phone_text(r, c.settings.Contact_phone_format.view(), c.templates);
            DrawnRow drawn;
            drawn.list_text = r.list_text;
            drawn.phone_text = r.phone_text;
            drawn.top = piece.top;
            drawn.bottom = piece.bottom;
            // The head flag is never set in history mode.
            drawn.head = r.head != 0 && !c.groups.history_mode;
            drawn.selected = row_selected(c, piece);
            // The recorded rows keep the texts, position and selection as they were at layout
            // time.
            list.drawn_rows.push_back(std::move(drawn));
        });
    }
    // A pinned group head overrides whatever head position the walk found.
    if (group_head_pinned(c)) list.drawn_head_top = static_cast<int32_t>(group_head_top(c));
}

void draw_list(ScreenContext& c, Surface& s) {
    const SkinData& skin = c.skin;
    ListScreen& list = c.list();
    paint_background(s, c.render, background_of(skin.Background));
    {
        // The photo thread replaces list pictures while the rows are drawn.
        std::lock_guard hold(c.contacts.lock);
        draw_pieces(c, s);
    }
    // Drawn after the pieces and before the pinned head, the buttons and the keypad, which paint
    // over it.
    draw_empty_state(c, s);
    if (group_head_pinned(c)) draw_group_head(c, s, static_cast<int32_t>(group_head_top(c)));
    draw_buttons(c, s);
    // The keypad is drawn last, above everything else.
    if (list.keypad_shown) draw_keypad(c, s);
}

}  // namespace kelvaro
