#pragma once

#include <cstdint>

#include "platform/keys.h"

namespace kelvaro {

struct ScreenContext;

// A key binding from the settings; 0 (or anything below) binds no key.
inline bool bound_to(int32_t binding, uint32_t key) {
    return binding > 0 && static_cast<uint32_t>(binding) == key;
}

// Hardware keys on the screens, after the window procedure has handled the keys every screen
// shares (update skin, hide, close). Each returns true when it acted, so the screen is drawn.

// Key down: up and down step the selection of the list and of the group list and menus, the
// arrows move through the letter grid; on the list the clear key and the "+" key start their
// long presses.
bool list_key_down(ScreenContext& context, uint32_t key);
bool letter_key_down(ScreenContext& context, uint32_t key);
bool selector_key_down(ScreenContext& context, uint32_t key);

// Key up: the screen's bindings, checked in a fixed order; the first that matches acts alone.
bool list_key_up(ScreenContext& context, uint32_t key);
bool info_key_up(ScreenContext& context, uint32_t key);
bool letter_key_up(ScreenContext& context, uint32_t key);
bool group_key_up(ScreenContext& context, uint32_t key);
bool menu_key_up(ScreenContext& context, uint32_t key);

// The keys the list and the info screen share, each screen with its own bindings.
struct ContactKeys {
    int32_t call_phone, send_sms, send_mms, send_email, change_phone;
};
// The call key calls the selected phone; without one, during a name or number search, it dials
// the typed text. True when the key is one of the five.
bool contact_key_up(ScreenContext& context, uint32_t key, const ContactKeys& keys);

}  // namespace kelvaro
