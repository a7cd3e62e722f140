#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kelvaro::platform {

// The phone's window message codes. Hosts translate their own events into these, so the window
// procedure reads the same messages on the desktop, in the simulator and on the phone.
inline constexpr uint32_t kMsgDestroy = 2;
inline constexpr uint32_t kMsgActivate = 6;
inline constexpr uint32_t kMsgPaint = 15;
inline constexpr uint32_t kMsgClose = 16;
inline constexpr uint32_t kMsgKeyDown = 256;
inline constexpr uint32_t kMsgKeyUp = 257;
// A character typed on a keyboard: the first parameter is its Unicode code point (8 backspace).
inline constexpr uint32_t kMsgChar = 258;
inline constexpr uint32_t kMsgCommand = 273;
inline constexpr uint32_t kMsgTimer = 275;
inline constexpr uint32_t kMsgMouseMove = 512;
inline constexpr uint32_t kMsgLeftButtonDown = 513;
inline constexpr uint32_t kMsgLeftButtonUp = 514;
// Sent by a second start with "/history" to the running window.
inline constexpr uint32_t kMsgShowHistory = 1034;
// Posted by the photo thread when every list photo is loaded: the main thread redraws.
inline constexpr uint32_t kMsgPhotosLoaded = 1035;
// Posted by the contact store when someone else changed it (another program added, edited or
// removed contacts): the program reads the contacts again (ContactStore::notify_changes).
inline constexpr uint32_t kMsgStoreChanged = 1036;

// Activate message: low word of the first parameter.
inline constexpr uint32_t kInactive = 0;
inline constexpr uint32_t kActive = 1;
// Mouse messages: first parameter bit 0 while the left button (the finger) is down.
inline constexpr uint32_t kLeftButtonHeld = 1;

// Show commands.
inline constexpr int kShowHide = 0;
inline constexpr int kShowNormal = 1;
inline constexpr int kShow = 5;

// The phone passes 32-bit message parameters; mouse positions pack x in the low and y in the
// high 16 bits, both signed.
using WParam = uint32_t;
using LParam = int32_t;
using WindowProcedure = std::function<int32_t(uint32_t message, WParam, LParam)>;

inline LParam pack_point(int x, int y) {
    return static_cast<LParam>((static_cast<uint32_t>(y & 0xFFFF) << 16) |
                               static_cast<uint32_t>(x & 0xFFFF));
}
inline int point_x(LParam l) {
    return static_cast<int16_t>(static_cast<uint32_t>(l) & 0xFFFF);
}
inline int point_y(LParam l) {
    return static_cast<int16_t>(static_cast<uint32_t>(l) >> 16);
}

struct WindowParams {
    std::string class_name;
    std::string title;
    uint32_t extended_style = 0;
    bool visible = true;  // shown (and activated) as it is created
};

// The one top-level window of the program, its message queue and its timers. Everything runs on
// the main thread; messages reach the procedure only from the queue (posted), from send_message,
// or from the host's own input and timer events between them.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // 1 when created. A visible window is shown and activated at once (the procedure receives
    // the activate message before this returns).
    virtual int create_window(const WindowParams& params, WindowProcedure procedure) = 0;
    // Position of the window on the screen, in display pixels.
    virtual void move_window(int x, int y, int width, int height) = 0;
    // kShowHide hides (and deactivates); any other command shows (and activates).
    virtual void show_window(int command) = 0;
    virtual bool window_visible() const = 0;
    virtual bool window_active() const = 0;
    // Sends paint now when the window is visible.
    virtual void update_window() = 0;
    // Brings the window in front of the others, showing it if hidden.
    virtual void set_foreground() = 0;
    virtual void bring_to_top() = 0;

    // The one call that background threads may make too: the message is run on the main thread.
    virtual void post_message(uint32_t message, WParam w, LParam l) = 0;
    // Calls the procedure at once and returns its result (0 when there is no window).
    virtual int32_t send_message(uint32_t message, WParam w, LParam l) = 0;
    // Ends the message loop with this code once the queue reaches it.
    virtual void post_quit(int code) = 0;
    // Runs until the quit message; returns its code.
    virtual int run_message_loop() = 0;
    // What the system does with a message the procedure does not handle: close destroys the
    // window (the procedure receives destroy), everything else is ignored.
    virtual int32_t default_procedure(uint32_t message, WParam w, LParam l) = 0;

    // The main thread stands still for ms milliseconds: no message, input or timer is handled
    // meanwhile; what came in the time waits. The simulator moves its clock instead of sleeping.
    virtual void stand_still(uint32_t ms) = 0;

    // Timer messages carry the id as first parameter. Setting a running id restarts it.
    virtual void set_timer(uint32_t id, uint32_t period_ms) = 0;
    virtual void kill_timer(uint32_t id) = 0;
};

}  // namespace kelvaro::platform
