#pragma once

#include "config/drawing_area.h"
#include "config/language.h"
#include "config/log.h"
#include "config/settings.h"
#include "contacts/contact_model.h"
#include "contacts/groups.h"
#include "screens/screen.h"

namespace kelvaro {
struct RenderState;
struct SkinData;
}  // namespace kelvaro

namespace kelvaro::skin_tool {

// A contact list with sample contacts, drawn by the program's own list screen.
class SampleList {
public:
    SampleList(RenderState& render, SkinData& skin, const DrawingArea& area);
    // The whole list screen into the back surface: all contacts or the favourites group, the
    // second row selected, and the keypad with one key pressed (-1: keypad hidden).
    void draw(bool favourites, int pressed_key);

private:
    ScreenContext context();

    RenderState& render_;
    SkinData& skin_;
    DrawingArea area_;
    Settings settings_;
    Language language_;
    ContactModel contacts_;
    GroupState groups_;
    Screens screens_;
    WindowTimers timers_;
    Log log_;
};

}  // namespace kelvaro::skin_tool
