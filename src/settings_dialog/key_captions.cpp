#include "settings_dialog/key_captions.h"

namespace kelvaro {

namespace {

struct KeyCaption {
    int32_t code;
    const char* name;
};

// The phone's keys by the codes its keyboard driver sends.
constexpr KeyCaption kCaptions[] = {
    {0, "None"},       {0x08, "Backspace"},  {0x0D, "Enter"},         {0x1B, "Escape"},
    {0x20, "Space"},   {0x25, "Left"},       {0x26, "Up"},            {0x27, "Right"},
    {0x28, "Down"},    {0x5B, "Home"},       {0x70, "Soft key 1"},    {0x71, "Soft key 2"},
    {0x72, "Talk"},    {0x73, "End"},        {0x75, "Volume up"},     {0x76, "Volume down"},
    {0x77, "Star"},    {0x78, "Hash"},       {0x79, "Record"},        {0x86, "Action"},
};

}  // namespace

std::string key_caption(int32_t code) {
    const std::string number = std::to_string(code);
    for (const KeyCaption& c : kCaptions)
        if (c.code == code) return std::string(c.name) + " (" + number + ")";
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return std::string(1, static_cast<char>(code)) + " (" + number + ")";
    return number;
}

}  // namespace kelvaro
