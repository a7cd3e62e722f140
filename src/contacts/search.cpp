#include "contacts/search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "config/language.h"
#include "config/settings.h"
#include "config/utf8.h"
#include "contacts/contact_record.h"
#include "contacts/groups.h"
#include "contacts/keypad_letters.h"
#include "platform/collation.h"

namespace kelvaro {

namespace {

bool is_digit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Word characters: digits, ASCII letters and every character beyond ASCII.
bool in_word(uint32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

bool holds_character(std::string_view text, uint32_t wanted) {
    for (size_t pos = 0; pos < text.size();)
        if (next_character(text, pos) == wanted) return true;
    return false;
}

// Moves past the text at `text` and its 0.
const char* past(const char* text) {
    while (*text) ++text;
    return text + 1;
}

bool all_digits(std::string_view text) {
    for (char c : text)
        if (!is_digit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Whether the two bytes are a well-formed two-byte character (Latin, Greek and Cyrillic letters
// among them), and which.
bool two_byte(unsigned char lead, unsigned char trail) {
    return lead >= 0xC2 && lead <= 0xDF && (trail & 0xC0) == 0x80;
}
uint32_t two_byte_character(unsigned char lead, unsigned char trail) {
    return (lead & 0x1Fu) << 6 | (trail & 0x3Fu);
}

// The character at `pos`; ASCII and two-byte characters are decoded here.
uint32_t character_at(std::string_view text, size_t& pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    if (pos + 1 < text.size()) {
        const auto trail = static_cast<unsigned char>(text[pos + 1]);
        if (two_byte(c, trail)) {
            pos += 2;
            return two_byte_character(c, trail);
        }
    }
    return next_character(text, pos);
}

// Whether digit key d stands for the character: the language's own characters of the key hold
// it or its base letter, or its alphabet prints the base letter on the key.
bool on_key(const Language& language, int digit, uint32_t c, const platform::Collation* collation) {
    const std::string_view chars = key_characters(language, digit).view();
    const uint32_t lower = fold_lower(c);
    const uint32_t base = collation ? collation->base_letter(c) : lower;
    return holds_character(chars, lower) || (base != lower && holds_character(chars, base)) ||
           on_keypad_key(digit, base);
}

// The records and their details lie in list order, long list texts where the store's order left
// them: while one record is tested, the next one's texts and the record after it are fetched
// into the cache, and for the name search, which reads list texts, the list text of a record a
// few places on (one fetch from memory takes about as long as testing a few records).
void fetch_ahead(const ContactRecord* next, bool list_text) {
    if (!next) return;
    if (next->next) __builtin_prefetch(next->next);
    __builtin_prefetch(next->details.data());
    if (!list_text) return;
    constexpr int kListTextAhead = 8;
    const ContactRecord* ahead = next;
    for (int i = 1; i < kListTextAhead && ahead->next; ++i) ahead = ahead->next;
    __builtin_prefetch(ahead->list_text.data());
}

// Characters below this keep their keys and base letter in the matcher's tables (Latin, Greek
// and Cyrillic letters among them); others are worked out each time.
constexpr uint32_t kTableEnd = 0x800;
constexpr uint16_t kKeysUnknown = 0xFFFF;

// The text search compares each character lower-cased, then given its base letter when there is
// a collation.
uint32_t base_of(uint32_t c, const platform::Collation* collation) {
    const uint32_t lower = fold_lower(c);
    return collation ? collation->base_letter(lower) : lower;
}

// A text in lower case, each letter written as its base letter when there is a collation.
std::string base_letters(std::string_view text, const platform::Collation* collation) {
    if (!collation) return lower_text(text);
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();)
        append_character(out, collation->base_letter(next_character(text, pos)));
    return out;
}

}  // namespace

const TextString& key_characters(const Language& l, int digit) {
    const TextString* keys[] = {
        &l.ContactList_keyboard_button0_chars, &l.ContactList_keyboard_button1_chars,
        &l.ContactList_keyboard_button2_chars, &l.ContactList_keyboard_button3_chars,
        &l.ContactList_keyboard_button4_chars, &l.ContactList_keyboard_button5_chars,
        &l.ContactList_keyboard_button6_chars, &l.ContactList_keyboard_button7_chars,
        &l.ContactList_keyboard_button8_chars, &l.ContactList_keyboard_button9_chars,
    };
    static const TextString none;
    return digit >= 0 && digit <= 9 ? *keys[digit] : none;
}

void SearchMatcher::prepare(const SearchEnv& env) {
    if (&env.language != language_ || env.collation != collation_) {
        language_ = &env.language;
        collation_ = env.collation;
        keys_.assign(kTableEnd, kKeysUnknown);
        folded_.assign(kTableEnd, Folded());
        wanted_ready_ = false;
        ascii_in_place_ = true;
        // ASCII characters' base letters are ASCII letters.
        for (uint32_t c = 1; c < 0x80; ++c) {
            char bytes[sizeof(Folded::bytes)];
            const char* end = write_folded(bytes, c);
            ascii_folded_[c] = bytes[0];
            ascii_in_place_ = ascii_in_place_ && end - bytes == 1;
        }
        if (field_.size() < 64) field_.resize(64);
    }
    if (env.kind == kGroupSearchText && (!wanted_ready_ || typed_ != env.text)) {
        typed_ = env.text;
        wanted_ = base_letters(env.text, env.collation);
        wanted_ascii_ = std::all_of(wanted_.begin(), wanted_.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (wanted_ascii_ && !wanted_.empty()) {
            const auto first = static_cast<unsigned char>(wanted_[0]);
            for (int b = 0; b < 0x100; ++b) {
                uint8_t start = kMayStart;
                if (b > 0 && b < 0x80)
                    start = static_cast<unsigned char>(ascii_folded_[b]) == first ? kMayStart
                                                                                  : kNoStart;
                else if (b >= 0x80 && b < 0xC0)
                    start = kNoStart;  // inside a character
                else if (b >= 0xC2 && b <= 0xDF)
                    start = kLeadNotLookedAt;
                no_start_[b] = start;
            }
        }
        wanted_ready_ = true;
    }
}

uint16_t SearchMatcher::keys_of(uint32_t c) {
    if (c < kTableEnd && keys_[c] != kKeysUnknown) return keys_[c];
    uint16_t keys = 0;
    for (int digit = 0; digit <= 9; ++digit)
        if (on_key(*language_, digit, c, collation_)) keys |= static_cast<uint16_t>(1u << digit);
    if (c < kTableEnd) keys_[c] = keys;
    return keys;
}

const SearchMatcher::Folded& SearchMatcher::folded(uint32_t c) {
    Folded& f = c < kTableEnd ? folded_[c] : worked_out_;
    if (f.length == 0 || c >= kTableEnd) {
        std::string bytes;
        append_character(bytes, base_of(c, collation_));
        f.length = static_cast<uint8_t>(bytes.size());
        bytes.copy(f.bytes, bytes.size());
    }
    return f;
}

char* SearchMatcher::write_folded(char* out, uint32_t c) {
    const Folded& f = folded(c);
    std::memcpy(out, f.bytes, sizeof f.bytes);
    return out + f.length;
}

// Some word of the list text begins with letters of the typed keys' groups, one by one.
bool SearchMatcher::name_matches(const ContactRecord& r, std::string_view typed) {
    const std::string_view text = r.list_text.view();
    size_t pos = 0;
    // Characters of the word being read that still match the typed keys, or -1 after a mismatch.
    ptrdiff_t matched = 0;
    while (pos < text.size()) {
        const uint32_t c = character_at(text, pos);
        if (!in_word(c)) {
            matched = 0;
            continue;
        }
        if (matched < 0) continue;
        if (static_cast<size_t>(matched) == typed.size()) return true;
        const int digit = typed[matched] - '0';
        matched = (keys_of(c) >> digit) & 1 ? matched + 1 : -1;
        if (static_cast<size_t>(matched) == typed.size()) return true;
    }
    return false;
}

// The typed digits are looked for in each phone's digits in turn; the first phone that holds
// them becomes current.
bool SearchMatcher::number_matches(ContactRecord& r, const SearchEnv& env) {
    std::string_view typed = env.text;
    if (!typed.empty() && typed[0] == '+') typed.remove_prefix(1);
    const ContactDetails::Texts texts = r.details.in_order();
    const char* number = texts.first;
    size_t phone = 0;
    for (; phone < texts.phones; ++phone) {
        digits_.clear();
        for (; *number; ++number)
            if (is_digit(static_cast<unsigned char>(*number))) digits_ += *number;
        ++number;
        if (digits_.find(typed) != std::string::npos) break;
    }
    // Without phones only the empty text is found.
    if (phone == texts.phones) return texts.phones == 0 && typed.empty();
    if (!env.history_mode && r.saved_phone == -1) {
        r.saved_phone = r.current_phone;
        // The phone text is made when the row is shown: most matches never are.
        if (static_cast<int32_t>(phone) != r.current_phone) {
            r.current_phone = static_cast<int32_t>(phone);
            r.phone_text_stale = 1;
        }
    }
    return true;
}

// The base letter of the character at `p` when it is one ASCII byte, kOtherLetter for any other
// base letter, 0 at the text's end (`p` stays there); `p` moves past the character. Characters
// of three or more bytes and broken ones are not read here: kNotRead.
constexpr int kOtherLetter = 0x80;
constexpr int kNotRead = -1;

inline int SearchMatcher::ascii_base_at(const char*& p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x80) {
        if (c != 0) ++p;
        return static_cast<unsigned char>(ascii_folded_[c]);
    }
    const auto trail = static_cast<unsigned char>(p[1]);
    if (!two_byte(c, trail)) return kNotRead;
    p += 2;
    const Folded& f = folded(two_byte_character(c, trail));
    const auto first = static_cast<unsigned char>(f.bytes[0]);
    return f.length == 1 && first < 0x80 ? first : kOtherLetter;
}

// Whether no character of two bytes that begins with `lead` has the typed text's first letter
// as its base letter.
bool SearchMatcher::lead_starts_none(unsigned char lead) {
    const auto first = static_cast<unsigned char>(wanted_[0]);
    for (unsigned trail = 0x80; trail < 0xC0; ++trail) {
        const Folded& f = folded(two_byte_character(lead, static_cast<unsigned char>(trail)));
        if (f.length == 1 && static_cast<unsigned char>(f.bytes[0]) == first) return false;
    }
    return true;
}

// Whether the text at `text`, each character given its base letter, holds the typed text; moves
// `text` past the text's 0. When the typed text's base letters are ASCII, a text of one- and
// two-byte characters is searched in place: only characters whose base letter is ASCII can be
// part of a match.
bool SearchMatcher::holds(const char*& text) {
    if (!ascii_in_place_ || !wanted_ascii_) return holds_folded(text);
    const auto* wanted = reinterpret_cast<const unsigned char*>(wanted_.data());
    const size_t length = wanted_.size();
    for (const char* p = text;;) {
        // Past the bytes no match can start at.
        for (;;) {
            const auto b = static_cast<unsigned char>(*p);
            if (no_start_[b] == kNoStart) {
                ++p;
            } else if (no_start_[b] == kLeadNotLookedAt) {
                no_start_[b] = lead_starts_none(b) ? kNoStart : kMayStart;
            } else {
                break;
            }
        }
        const char* start = p;
        const int first = ascii_base_at(p);
        if (first == kNotRead) return holds_folded(text);
        if (first == 0) {
            text = p + 1;
            return false;
        }
        if (first != wanted[0]) continue;
        const char* q = p;
        size_t k = 1;
        for (; k < length; ++k) {
            const int next = ascii_base_at(q);
            if (next == kNotRead) return holds_folded(text);
            if (next != wanted[k]) break;
        }
        if (k == length) {
            text = past(start);
            return true;
        }
    }
}

// Whether the text at `text`, each character written as its base letter, holds the typed text;
// moves `text` past the text's 0.
bool SearchMatcher::holds_folded(const char*& text) {
    // A character is at least one byte and its base letter at most four: room for the
    // next character is made before it is written.
    char* out = field_.data();
    char* room_end = out + field_.size() - 4;
    auto make_room = [&] {
        const size_t used = static_cast<size_t>(out - field_.data());
        field_.resize(2 * field_.size());
        out = field_.data() + used;
        room_end = field_.data() + field_.size() - 4;
    };
    const char* p = text;
    for (unsigned char c; ascii_in_place_ && (c = static_cast<unsigned char>(*p)) != 0 && c < 0x80;
         ++p) {
        if (out >= room_end) make_room();
        *out++ = ascii_folded_[c];
    }
    if (*p) {
        // Beyond ASCII the rest is read character by character.
        const std::string_view rest(p);
        for (size_t pos = 0; pos < rest.size();) {
            if (out >= room_end) make_room();
            out = write_folded(out, character_at(rest, pos));
        }
        p += rest.size();
    }
    text = p + 1;
    const std::string_view folded(field_.data(), static_cast<size_t>(out - field_.data()));
    return folded.find(wanted_) != std::string_view::npos;
}

// The typed text is looked for in the record's fields one by one, in one walk of its texts; it
// holds no line end, so a match never spans two fields, and the search stops at the first field
// that holds it.
bool SearchMatcher::text_matches(const ContactRecord& r) {
    if (wanted_.empty()) return true;
    const char* notes = r.notes_line.c_str();
    if (holds(notes)) return true;
    const ContactDetails::Texts texts = r.details.in_order();
    if (!texts.first) return false;
    const char* text = texts.first;
    for (size_t i = 0; i < texts.phones; ++i) text = past(text);
    // Every detail but the nickname.
    for (int detail = 0; detail < kDetailCount; ++detail) {
        if (detail == kDetailNickname)
            text = past(text);
        else if (holds(text))
            return true;
    }
    for (size_t i = 0; i < texts.lists[kCategoryList]; ++i) text = past(text);
    // The first three e-mail addresses.
    for (size_t i = 0; i < texts.lists[kEmailList]; ++i) {
        if (i >= 3)
            text = past(text);
        else if (holds(text))
            return true;
    }
    for (size_t i = 0; i < texts.lists[kMessengerList]; ++i) text = past(text);
    // Each address is its kind and then its parts; a last one cut short is none.
    constexpr size_t kEntry = 1 + platform::kAddressPartCount;
    const size_t whole = texts.lists[kAddressList] / kEntry * kEntry;
    for (size_t i = 0; i < whole; ++i) {
        if (i % kEntry != 1 + platform::kAddressLocality)
            text = past(text);
        else if (holds(text))
            return true;
    }
    return false;
}

bool SearchMatcher::visible(ContactRecord& r, const SearchEnv& env) {
    prepare(env);
    fetch_ahead(r.next, env.kind == kGroupSearchName);
    const std::string_view typed = env.text;
    switch (env.kind) {
        case kGroupSearchName:
            if (all_digits(typed) && name_matches(r, typed)) return true;
            return env.settings.Joint_search && number_matches(r, env);
        case kGroupSearchPhone:
            return number_matches(r, env);
        case kGroupSearchText:
            return text_matches(r);
        default:
            return false;
    }
}

bool search_visible(ContactRecord& r, const SearchEnv& env) {
    SearchMatcher matcher;
    return matcher.visible(r, env);
}

}  // namespace kelvaro
