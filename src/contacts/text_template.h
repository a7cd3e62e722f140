#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/text_string.h"

namespace kelvaro {

struct ContactRecord;
struct Language;
class HistoryList;

// What a template needs beyond the contact: the phone captions, the phone mask, and the call
// history while the history group is shown (for %H).
struct TemplateEnv {
    const Language* language = nullptr;
    std::string_view phone_mask;
    const HistoryList* history = nullptr;  // set only in history mode
    int32_t utc_offset_minutes = 0;        // local time = UTC + this, for %D and %T
};

// The longest text a template produces.
inline constexpr int32_t kTemplateMaxLength = 29999;

// Start flag of expand: which phone the phone placeholders begin with.
enum TemplateStart : int { kStartPreferred = 0, kStartCurrent = 1 };

// Expands a template for a contact: placeholders (%f, %p, %A<…>, …), optional sections in square
// brackets that vanish when a value inside them is empty.
TextString expand_template(const ContactRecord& record, std::string_view text, int start,
                           const TemplateEnv& env);

// An expansion that remembers, for every byte, whether the template wrote it itself (its own
// characters, also inside %A<…> and %H<…>) or a placeholder inserted it from the contact.
struct ExpandedText {
    std::string text;
    std::vector<bool> written;  // one per byte of text: true for the template's own
    bool marking = true;        // false: `written` is not kept

    void append_written(char c);
    void append_value(std::string_view value);
    void append(const ExpandedText& other);
    void resize(size_t length);
};

// The same expansion as expand_template, with each byte's origin.
ExpandedText expand_template_marked(const ContactRecord& record, std::string_view text, int start,
                                    const TemplateEnv& env);

// The caption of a phone kind in the active language.
const TextString& phone_caption(const Language* language, uint8_t kind);
// The caption of a postal address kind in the active language.
const TextString& address_caption(const Language* language, uint8_t kind);

}  // namespace kelvaro
