#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "contacts/groups.h"
#include "screens/action_codes.h"
#include "screens/info_screen.h"
#include "screens/list_screen.h"
#include "screens/screen_state.h"
#include "screens/selector.h"
#include "screens/slide.h"
#include "screens/touch.h"
#include "screens/window_timers.h"

namespace kelvaro {

struct CallState;
struct ContactModel;
struct ContactRecord;
struct Picture;
struct DrawingArea;
struct Language;
struct RenderState;
struct Settings;
struct SkinData;
struct Surface;
class Log;

namespace platform {
class Clock;
class NotificationLed;
}  // namespace platform

// The screens' own state inside the App.
struct Screens {
    ScreenState state = ScreenState::StartUp;
    TouchState touch;
    ListScreen list;
    SelectorScreen selector;
    InfoScreen info;
    SlideState slide;
    // A volume key went to the system during this caller-ID screen.
    uint8_t silence = 0;
    // The scroller that drags, flicks and animated scrolls move: the list's, or a selector's.
    ScrollArea* active_scroll = nullptr;
};

// What the screens ask of the layers above them: actions that end outside the screens.
class ScreenActions {
public:
    virtual ~ScreenActions() = default;
    // An action on the current contact.
    virtual void contact_action(ContactAction action) = 0;
    // An action of the contact list, as its function buttons name them.
    virtual void list_action(ListAction action) = 0;
    // The chosen item of the contact information menu and of the main menu.
    virtual void info_menu_action(InfoMenuItem item) = 0;
    virtual void main_menu_action(MainMenuItem item) = 0;
    // Asks the phone to call a number the user typed; with Close_after_operation the program
    // closes afterwards.
    virtual void dial(const TextString& number) = 0;
    // A contact's photo from the store, fitted to w x h (cut to cover it with cut); null when
    // the contact has none or it cannot be read.
    virtual std::unique_ptr<Picture> contact_photo(const ContactRecord& contact, int32_t w,
                                                   int32_t h, bool cut) = 0;
    // The caller-ID screen's commands to the phone: answer or reject the call, press a key for
    // the phone's own handling, reject and call the caller back.
    virtual void answer_call() = 0;
    virtual void reject_call() = 0;
    virtual void pass_key(uint32_t key) = 0;
    virtual void recall() = 0;
    // The active and the foreground window, for the caller-ID screen's log line.
    virtual std::string window_note() = 0;
};

// The parts of the program a screen works with.
struct ScreenContext {
    ScreenContext(Settings& settings, const Language& language, SkinData& skin, RenderState& render,
                  const DrawingArea& area, ContactModel& contacts, GroupState& groups,
                  Screens& screens, WindowTimers& timers, Log& log)
        : settings(settings),
          language(language),
          skin(skin),
          render(render),
          area(area),
          contacts(contacts),
          groups(groups),
          screens(screens),
          timers(timers),
          log(log) {}

    Settings& settings;
    const Language& language;
    SkinData& skin;  // the splash frees its pictures once drawn
    RenderState& render;
    const DrawingArea& area;
    ContactModel& contacts;
    GroupState& groups;
    Screens& screens;
    WindowTimers& timers;
    Log& log;
    TemplateEnv templates;
    const platform::Clock* clock = nullptr;
    platform::NotificationLed* led = nullptr;
    ScreenActions* actions = nullptr;
    // The call in progress, for the caller-ID screen.
    const CallState* call = nullptr;
    // Fills the call history when its group is entered.
    HistoryBuilder build_history;

    TouchState& touch() { return screens.touch; }
    const TouchState& touch() const { return screens.touch; }
    ListScreen& list() { return screens.list; }
};

// Touch and key events, as the window procedure hands them to a screen.
struct TouchPoint {
    int32_t x = 0, y = 0;
};

// One screen's behaviour. A missing handler ignores the event. Handlers change state only: the
// window procedure redraws once after every handled message. Drawing is two steps: layout works
// out what the picture needs (sizes of texts, decoded photos, its log lines) into the screen's
// state, then draw only paints that state.
struct ScreenClass {
    void (*layout)(ScreenContext&, const Surface& target) = nullptr;
    void (*draw)(ScreenContext&, Surface& target) = nullptr;
    void (*touch_down)(ScreenContext&, TouchPoint) = nullptr;
    void (*touch_move)(ScreenContext&, TouchPoint) = nullptr;
    void (*touch_up)(ScreenContext&, TouchPoint) = nullptr;
    // Keys return true when they acted; the window procedure then redraws.
    bool (*key_down)(ScreenContext&, uint32_t key) = nullptr;
    bool (*key_up)(ScreenContext&, uint32_t key) = nullptr;
};

// The class of a screen state (screens/screen_classes.cpp); a state without behaviour (the slide)
// gets an empty class.
const ScreenClass& screen_class(ScreenState state);

// The screen of that state laid out and drawn into the target.
void draw_screen(ScreenContext& context, ScreenState state, Surface& target);

// The finger, for every screen: the shared touch record, then the screen's own handling. A move
// counts only while the finger is held. Touch down also starts the tap vibration.
void touch_down(ScreenContext& context, TouchPoint point);
void touch_move(ScreenContext& context, TouchPoint point, bool held);
void touch_up(ScreenContext& context, TouchPoint point);

// A window timer's tick, for the timers the screens own. False for an id none of them owns.
bool screen_timer(ScreenContext& context, uint32_t id);

}  // namespace kelvaro
