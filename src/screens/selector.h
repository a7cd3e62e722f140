#pragma once

#include <cstdint>
#include <functional>

#include "config/rect.h"
#include "contacts/groups.h"
#include "screens/screen_state.h"
#include "skin/skin_data.h"

namespace kelvaro {

struct ScreenContext;
struct Surface;
struct TouchPoint;

// A menu's rows, the row under the finger and its scroller.
struct MenuState {
    SelectorList list;
    ScrollArea scroll;
    uint8_t scrollbar = 0;  // the rows do not fit the screen
};

// What the four selectors keep besides their lists.
struct SelectorScreen {
    int32_t scroll_step = 0;  // pixels per tick of the strip's auto-scroll
    // The second back surface holds the screen the selector opened over, with the selector's
    // translucent background painted on it once.
    uint8_t background_ready = 0;
    MenuState info_menu;
    MenuState main_menu;
};

// The list and scroller of the selector a screen state shows; both null for other screens.
struct SelectorView {
    SelectorList* list = nullptr;
    ScrollArea* scroll = nullptr;
};
SelectorView selector_view(ScreenState state, SelectorScreen& selector, GroupState& groups);

// A divisor taken from the configuration: below 1 it acts as 1.
int32_t speed_divisor(int32_t divisor);

// At opening: with a translucent background and a second back surface, the screen below is kept
// there with the background painted over it once.
void prepare_selector_background(ScreenContext& context, const SkinBackground& background);
// Each redraw's first step: the prepared picture, or the background painted afresh.
void draw_selector_background(ScreenContext& context, const SkinBackground& background,
                              Surface& target);

// The arrows in the scroll-bar strip between the finger and the middle of the screen; shown
// only while the finger is in the strip and the selection tracks it.
void draw_scroll_arrows(ScreenContext& context, Surface& target, const SkinScrollbar& strip,
                        uint32_t colour);

// The strip's part of a move: in the strip the auto-scroll runs at a speed set by the finger's
// distance from the middle, outside it stops.
void strip_move(ScreenContext& context, TouchPoint point, const SkinScrollbar& strip,
                bool scrollbar, int32_t speed_div);

// Timer 110: the auto-scroll of the scroller in front.
void auto_scroll_tick(ScreenContext& context);

// The rows of a group list or menu that lie on screen: full width, `height` high from each
// item's top at the scroll offset, the caption in the span of `caption` from the row's top plus
// its top. look_of gives the element (and caption colour) of an item.
void draw_selector_rows(ScreenContext& context, Surface& target, const SelectorList& list,
                        int32_t scroll, uint32_t height, const Rect& caption,
                        const std::function<SkinElement(const SelectorItem&)>& look_of);

// The item under the point at the scroller's offset, or -1.
int32_t item_at(const SelectorList& list, int32_t scroll, TouchPoint point);

// The letter selector: the grid of the list's alphabet heads.
void draw_letter_selector(ScreenContext& context, Surface& target);
void letter_touch_down(ScreenContext& context, TouchPoint point);
void letter_touch_move(ScreenContext& context, TouchPoint point);
void letter_touch_up(ScreenContext& context, TouchPoint point);
// Back to the list, scrolled (animated) to the list position of the chosen letter (-1 for none)
// when the list is taller than the screen.
void choose_letter(ScreenContext& context, int32_t target);

// The group selector: all contacts, favourites, the grouping switch and the group names.
void draw_group_selector(ScreenContext& context, Surface& target);
void group_touch_down(ScreenContext& context, TouchPoint point);
void group_touch_move(ScreenContext& context, TouchPoint point);
void group_touch_up(ScreenContext& context, TouchPoint point);
// Runs the selected row: a group goes back to the list, the switch rebuilds the rows.
void choose_group(ScreenContext& context);

// The info menu (what can be done with the current contact) and the main menu. From their
// buttons the selection tracks the finger unless the menu's one-touch option is on; by key the
// tracking flag keeps its value.
void open_info_menu(ScreenContext& context, bool from_button);
void open_main_menu(ScreenContext& context, bool from_button);
void draw_menu(ScreenContext& context, Surface& target);
void menu_touch_move(ScreenContext& context, TouchPoint point);
void menu_touch_up(ScreenContext& context, TouchPoint point);
// Closes the menu in front and runs its selected item, if any.
void choose_menu_item(ScreenContext& context);

}  // namespace kelvaro
