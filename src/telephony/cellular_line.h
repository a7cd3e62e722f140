#pragma once

#include <cstdint>
#include <string_view>

#include "contacts/number_match.h"
#include "platform/phone.h"

namespace kelvaro {

class ContactList;
class Log;
struct CallState;
struct Settings;

namespace platform {}

// What the line's events work with.
struct LineContext {
    platform::Phone* phone = nullptr;
    const Settings* settings = nullptr;
    Log* log = nullptr;
    const ContactList* contacts = nullptr;
    NumberMatcher matcher;
};

// Opens the phone's cellular line to watch its calls; the handler then receives every event of
// it. 1 when open; 0 after a level-0 log line, with what was opened closed again.
int open_cellular_line(CallState& call, platform::Phone& phone, Log& log,
                       platform::LineEventHandler handler);

// The index of the last of the `count` devices whose name is `name` (exactly, UTF-8), among
// those that speak a version in low..high; -1 when none does.
int32_t find_line_device(platform::Phone& phone, uint32_t app, uint32_t count, uint32_t low,
                         uint32_t high, std::string_view name);

// What a line event leaves to the screens.
enum class LineOutcome : uint8_t {
    kNone,
    kShowCallerId,  // the caller is known as far as the network tells: show the screen
    kDismiss,       // the call connected or ended: the caller-ID screen goes
};

struct LineResult {
    LineOutcome outcome = LineOutcome::kNone;
    bool vibrate = false;  // the connection of a call without an identified caller
};

// One event of the line: the call state moves on. Connection asks for a vibration when
// Vibration_on_connect is set and no caller number was identified.
LineResult line_event(CallState& call, const LineContext& context, uint32_t device, uint32_t event,
                      uint32_t param1);

// The caller contact when it is still in the list (it may have been deleted since the match).
ContactRecord* caller_contact(const CallState& call, const ContactList& contacts);

// The record size the call information is first asked with, and the most it may grow to.
inline constexpr uint32_t kCallInfoFirstSize = 328;
inline constexpr uint32_t kCallInfoMaxSize = 1u << 20;

}  // namespace kelvaro
