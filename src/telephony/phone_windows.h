#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/phone.h"

namespace kelvaro {

class Log;

namespace platform {}

// The phone application's windows as the program knows them. The dialer watcher thread writes
// them while the main thread answers calls and shuts down, so each is one atomic word.
struct PhoneWindows {
    std::atomic<platform::WindowHandle> caller_window{0};  // the phone's own caller-ID window
    std::atomic<platform::WindowHandle> dialer_window{0};  // cached; checked at every answer
    // The caller-ID window's own procedure while ours replaces it; kNoProcedure when not.
    std::atomic<int32_t> saved_procedure{platform::kNoProcedure};
    std::atomic<uint32_t> process{0};  // the phone process, 0 while unknown
};

// The process of the first top-level window marked as the phone's; 0 when it does not run.
uint32_t find_phone_process(platform::Phone& phone);

// Whether the cached dialer window still is one: a dialog of the phone process whose first
// child is not the ringer.
bool dialer_window_valid(platform::Phone& phone, platform::WindowHandle window, uint32_t process);

// The first top-level dialog of the process whose first child is there and not the ringer.
platform::WindowHandle find_dialer_window(platform::Phone& phone, uint32_t process);

// The dialer window for the answer: the cached one while valid, else found again (with the
// phone process when it was not known yet). 0 when there is none.
platform::WindowHandle answer_dialer_window(platform::Phone& phone, PhoneWindows& windows);

// A window's title and class for the log: in the device code page, at most 255 characters.
std::string window_title_text(platform::Phone& phone, platform::WindowHandle window);
std::string window_class_text(platform::Phone& phone, platform::WindowHandle window);

// One look of the dialer watcher: finds the phone's caller-ID and dialer windows and, once the
// caller-ID window is there, keeps it from painting. False when that is done (the watcher ends,
// logging "Dialer found"); true to look again a second later.
bool watch_phone_windows(platform::Phone& phone, PhoneWindows& windows, Log& log);

// Shut-down: the caller-ID window gets its own procedure back.
void restore_phone_windows(platform::Phone& phone, PhoneWindows& windows);

}  // namespace kelvaro
