#include "key_names.h"

#include <cctype>

#include "script_number.h"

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
    const std::optional<int64_t> code = script_number(word);
    if (!code || *code < 0 || *code > 255) return std::nullopt;
    return static_cast<uint32_t>(*code);
}

std::string virtual_key_names() {
    std::string names;
    for (const KeyName& key : kKeys) names += (names.empty() ? "" : " ") + std::string(key.name);
    return names;
}

}  // namespace kelvaro
