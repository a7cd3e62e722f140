/*
 * Scans every table entry and, for found text entries whose key ends in ".text", replaces a value
 * that starts with '@' by the language text named by the rest of the value; null destinations and
 * other values are skipped.
 */
#include "skin/skin_captions.h"

#include <string_view>
#include <variant>

#include "config/language.h"
#include "config/log.h"

namespace kelvaro {

namespace {

// Needs a character before the suffix, so a key of exactly ".text" is not a caption.
bool is_caption(std::string_view key) {
    constexpr std::string_view kSuffix = ".text";
    return key.size() > kSuffix.size() && key.substr(key.size() - kSuffix.size()) == kSuffix;
}

}  // namespace

void resolve_skin_captions(const ParamTable& table, const Language& language, Log& log) {
    for (const ParamEntry& e : table.entries()) {
        if (!e.found || e.kind != ValueKind::Text || !is_caption(e.name.view())) continue;
        auto* const* caption = std::get_if<TextString*>(&e.destination);
        if (!caption || !*caption) continue;
        TextString& text = **caption;
        if (text.empty() || text.c_str()[0] != '@') continue;
        const TextString key(text.view().substr(1));
        const TextString* entry = language_text(language, key.view());
        if (entry && !entry->empty()) {
            text = *entry;
        } else {
            log.write(1, "Missed lang string: %s", key.c_str());
            text = key;
        }
    }
}

}  // namespace kelvaro
