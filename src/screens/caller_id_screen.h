#pragma once

#include <cstdint>

namespace kelvaro {

struct ScreenContext;
struct Surface;
struct TouchPoint;

// What a further button of the caller-ID screen does, by its function value.
enum CallerFunction : int {
    kCallerAnswer = 0,
    kCallerReject = 1,
    kCallerPassVolumeDown = 2,
    kCallerRecall = 3,
};

// Puts the caller-ID screen in front without a slide: no finger, no list animation, and the
// volume key not passed yet.
void enter_caller_id_screen(ScreenContext& context);

// The call is over for the screen: the contact list is the current screen again, drawn into the
// back surface for the next time the window shows.
void leave_caller_id_screen(ScreenContext& context);

// A further button's function: answer, reject, pass volume-down once, recall; others nothing.
void caller_action(ScreenContext& context, int function);

// Every frame's note of the phone's windows in the log (level 2), then the screen.
void layout_caller_id(ScreenContext& context, const Surface& target);
void draw_caller_id(ScreenContext& context, Surface& target);
void caller_touch_up(ScreenContext& context, TouchPoint point);
// A hardware key released on the screen: Talk answers, End rejects, a volume key is passed to
// the system once, the recall key recalls. Nothing while no call is marked. True when the key
// was one of them.
bool caller_key_up(ScreenContext& context, uint32_t key);

}  // namespace kelvaro
