/*
 * Builds the Buttons page text for a key code. The code is looked up in a table of named keys
 * first. Digit and capital-letter codes fall back to their character, and any other code shows as
 * its bare number.
 */
#include "settings_dialog/key_captions.h"

#include "platform/keys.h"

namespace kelvaro {

namespace {

struct KeyCaption {
    uint32_t code;
    const char* name;
};

using namespace platform;

// The phone's keys as the Buttons page names them.
constexpr KeyCaption kCaptions[] = {
    {0, "None"},
    {kKeyBackspace, "Backspace"},
    {kKeyEnter, "Enter"},
    {kKeyEscape, "Escape"},
    {kKeySpace, "Space"},
    {kKeyLeft, "Left"},
    {kKeyUp, "Up"},
    {kKeyRight, "Right"},
    {kKeyDown, "Down"},
    {kKeyHome, "Home"},
    {kKeySoft1, "Soft key 1"},
    {kKeySoft2, "Soft key 2"},
    {kKeyTalk, "Talk"},
    {kKeyEnd, "End"},
    {kKeyVolumeUp, "Volume up"},
    {kKeyVolumeDown, "Volume down"},
    {kKeyStar, "Star"},
    {kKeyHash, "Hash"},
    {kKeyRecord, "Record"},
    {kKeyAction, "Action"},
};

}  // namespace

std::string key_caption(int32_t code) {
    const std::string number = std::to_string(code);
    for (const KeyCaption& c : kCaptions)
        if (static_cast<int32_t>(c.code) == code) return std::string(c.name) + " (" + number + ")";
    // These codes are the ASCII values of their characters, so 65 gives "A (65)".
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return std::string(1, static_cast<char>(code)) + " (" + number + ")";
    return number;
}

}  // namespace kelvaro
