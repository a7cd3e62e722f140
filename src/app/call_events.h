#pragma once

#include <cstdint>

namespace kelvaro {

struct App;

// Start-up: opens the cellular line, whose events then reach on_line_event.
void open_line(App& app);

// A line event, on the main thread: the call state moves on and the caller-ID screen comes or
// goes with it.
void on_line_event(App& app, uint32_t device, uint32_t event, uint32_t param1);

// The caller-ID screen over everything: the caller's photo chosen, the window brought forward
// and drawn.
void show_caller_id(App& app);

// The call connected or ended: the contact list is current again and the program hides.
void dismiss_caller_id(App& app);

// Starts the thread that looks once a second for the phone application's windows.
void start_dialer_watcher(App& app);

// Shut-down: the watcher ends, the phone's caller-ID window gets its procedure back, and the
// line is closed as the phone closes it for a process that ends.
void release_telephony(App& app);

}  // namespace kelvaro
