#pragma once

#include <string>

#include "config/drawing_area.h"
#include "config/language.h"
#include "config/log.h"
#include "config/settings.h"
#include "contacts/contact_model.h"
#include "contacts/groups.h"
#include "screens/screen.h"
#include "telephony/call_state.h"

namespace kelvaro {
struct RenderState;
struct SkinData;
namespace platform {
class CodePage;
}
}  // namespace kelvaro

namespace kelvaro::skin_tool {

// Sample contacts on the program's own screens: each screen is opened as the program opens it
// and drawn into the back surface by the program's own draw.
class SampleList {
public:
    // The settings and language texts are those of the program folder the skin lies in (two
    // folders up) when it has them.
    SampleList(RenderState& render, SkinData& skin, const DrawingArea& area,
               const std::string& program_folder, const platform::CodePage* code_page);
    // The list: all contacts or the favourites group, the second row selected, and the keypad
    // with one key pressed (-1: keypad hidden).
    void draw(bool favourites, int pressed_key);
    // Over the list of all contacts: the letter grid, the group list, the main menu.
    void draw_letters();
    void draw_groups();
    void draw_main_menu();
    // The selected contact's information, then its menu over it.
    void draw_info();
    void draw_info_menu();
    // A call from the third contact, with this photo.
    void draw_caller_id(std::unique_ptr<Picture> photo);

private:
    ScreenContext context();
    void draw_screen(ScreenContext& context);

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
    CallState call_;
};

}  // namespace kelvaro::skin_tool
