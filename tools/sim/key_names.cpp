/*
 * Turns a script's key word into a virtual-key code and lists the key names for the help text. A
 * word is tried against the name table case-insensitively, then as one letter or digit, then as a
 * decimal or 0x number from 0 to 255.
 */
#include "key_names.h"

#include <cctype>

#include "platform/keys.h"
#include "script_number.h"

namespace kelvaro {

namespace {

struct KeyName {
    const char* name;
    uint32_t code;
};

using namespace platform;

// The words a script names the phone's keys by.
constexpr KeyName kKeys[] = {
    {"TALK", kKeyTalk},          {"END", kKeyEnd},
    {"VOLUME_UP", kKeyVolumeUp}, {"VOLUME_DOWN", kKeyVolumeDown},
    {"ENTER", kKeyEnter},        {"ESCAPE", kKeyEscape},
    {"LEFT", kKeyLeft},          {"UP", kKeyUp},
    {"RIGHT", kKeyRight},        {"DOWN", kKeyDown},
    {"SOFT1", kKeySoft1},        {"SOFT2", kKeySoft2},
    {"STAR", kKeyStar},          {"HASH", kKeyHash},
    {"BACK", kKeyBackspace},     {"SPACE", kKeySpace},
    {"PLUS", kKeyPlus},
};

// True only when every character of word, uppercased, matches name and both end together. So
// "enter" matches ENTER, while "ENT" and "ENTERS" do not.
bool same_name(std::string_view word, const char* name) {
    size_t i = 0;
    for (; i < word.size() && name[i]; ++i)
        if (std::toupper(static_cast<unsigned char>(word[i])) != name[i]) return false;
    return i == word.size() && !name[i];
}

}  // namespace

std::optional<uint32_t> virtual_key_from_word(std::string_view word) {
    for (const KeyName& key : kKeys)
        if (same_name(word, key.name)) return key.code;
    // A lone letter or digit becomes its own uppercase character code: "a" gives 65 and "7" gives
    // 55. Only "07" or "0x7" gives the code 7.
    if (word.size() == 1 && std::isalnum(static_cast<unsigned char>(word[0])))
        return static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(word[0])));
    const std::optional<int64_t> code = script_number(word);
    // Negative numbers and codes above 255 are refused, as are words that are not numbers at all.
    if (!code || *code < 0 || *code > 255) return std::nullopt;
    return static_cast<uint32_t>(*code);
}

std::string virtual_key_names() {
    std::string names;
    // Each name after the first is preceded by one space, giving "TALK END VOLUME_UP ...".
    for (const KeyName& key : kKeys) names += (names.empty() ? "" : " ") + std::string(key.name);
    return names;
}

}  // namespace kelvaro
