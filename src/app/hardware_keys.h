#pragma once

#include <cstdint>

namespace kelvaro {

struct App;

// A hardware key pressed or released (its virtual-key code; 0 is no key). Released, the keys
// every screen shares come first: the update-skin key, then, except on the caller-ID screen,
// the keys that hide and close the program; the screen in front has the rest.
void hardware_key_down(App& app, uint32_t key);
void hardware_key_up(App& app, uint32_t key);

// A character typed on a keyboard (a Unicode code point). On the contact list a letter goes
// into the text search and backspace is the keypad's clear key; digits come as keys.
void typed_character(App& app, uint32_t code_point);

}  // namespace kelvaro
