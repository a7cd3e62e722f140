#include "key_names.h"

#include <cctype>
#include <charconv>

namespace kelvaro {

namespace {

struct KeyName {
    const char* name;
    uint32_t code;
};

// The phone's keys by the codes its keyboard driver sends.
constexpr KeyName kKeys[] = {
    {"TALK", 0x72},   {"END", 0x73},   {"VOLUME_UP", 0x75}, {"VOLUME_DOWN", 0x76}, {"ENTER", 0x0D},
    {"ESCAPE", 0x1B}, {"LEFT", 0x25},  {"UP", 0x26},        {"RIGHT", 0x27},       {"DOWN", 0x28},
    {"SOFT1", 0x70},  {"SOFT2", 0x71}, {"STAR", 0x77},      {"HASH", 0x78},        {"BACK", 0x08},
    {"SPACE", 0x20},  {"PLUS", 0x61},
};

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
    if (word.size() == 1 && std::isalnum(static_cast<unsigned char>(word[0])))
        return static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(word[0])));
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word.remove_prefix(2);
        base = 16;
    }
    uint32_t code = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), code, base);
    if (error != std::errc() || end != word.data() + word.size() || word.empty() || code > 255)
        return std::nullopt;
    return code;
}

std::string virtual_key_names() {
    std::string names;
    for (const KeyName& key : kKeys) names += (names.empty() ? "" : " ") + std::string(key.name);
    return names;
}

}  // namespace kelvaro
