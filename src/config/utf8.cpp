/*
 * Decodes and encodes UTF-8 strictly. sequence_at accepts a lead byte with its continuation bytes
 * only when they form a shortest-form scalar value. Every walker here goes through it, so all
 * agree on where characters begin. A malformed byte is consumed alone and counts as one U+FFFD, so
 * each walk advances by at least one byte.
 */
#include "config/utf8.h"

#include <cstring>

namespace kelvaro {

namespace {

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed sequence at `pos` and its character, or 0.
size_t sequence_at(std::string_view text, size_t pos, uint32_t& character) {
    // `pos` must be inside the text; nothing here checks it.
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
        character = c;
        return 1;
    }
    size_t extra;
    uint32_t value;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        value = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        value = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        value = c & 0x07;
    } else {
        // A continuation byte or a byte 0xF8 and above cannot start a sequence.
        return 0;
    }
    // The lead and all its extra bytes must lie in the text: with 2 bytes left, a three-byte lead
    // (extra 2) fails.
    if (text.size() - pos <= extra) return 0;
    for (size_t k = 1; k <= extra; ++k) {
        const auto d = static_cast<unsigned char>(text[pos + k]);
        if (!continuation(d)) return 0;
        value = (value << 6) | (d & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms, values past U+10FFFF and surrogates are rejected: C0 80 decodes to 0 with
    // extra 1, below kSmallest[1] = 0x80, so the result is 0.
    if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    character = value;
    return extra + 1;
}

}  // namespace

uint32_t next_character(std::string_view text, size_t& pos) {
    uint32_t character = kReplacementCharacter;
    const size_t length = sequence_at(text, pos, character);
    // A malformed byte is stepped over alone, so the next call starts again on the byte after it.
    pos += length ? length : 1;
    return length ? character : kReplacementCharacter;
}

size_t previous_character_start(std::string_view text, size_t end) {
    // Unless a well-formed sequence ends exactly at `end`, the last byte stands alone, matching
    // next_character's one-byte step.
    size_t start = end - 1;
    // A sequence is at most four bytes; check that the lead found really spans to `end`.
    for (size_t back = 1; back <= 4 && back <= end; ++back) {
        const size_t at = end - back;
        if (continuation(static_cast<unsigned char>(text[at]))) continue;
        uint32_t character;
        // Example: E2 82 AC with end 3: back 3 reaches E2, its sequence length 3 equals back, so
        // start is 0. A lead whose sequence is malformed or of another length leaves start at end
        // - 1.
        if (sequence_at(text, at, character) == back) start = at;
        break;
    }
    return start;
}

void append_character(std::string& out, uint32_t c) {
    // Values that cannot be encoded become U+FFFD, so the output is always well-formed.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool valid_utf8(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        // Most texts are mostly ASCII: eight bytes at a time while none is 0 or beyond ASCII.
        if (text.size() - pos >= 8) {
            uint64_t word;
            std::memcpy(&word, text.data() + pos, 8);
            constexpr uint64_t kLow = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
            // Passes exactly when all eight bytes are 1..0x7F: a high bit shows directly, and a 0
            // byte borrows to 0xFF in word - kLow. Any other word goes to the byte-wise check.
            if (((word | (word - kLow)) & kHigh) == 0) {
                pos += 8;
                continue;
            }
        }
        uint32_t character;
        const size_t length = sequence_at(text, pos, character);
        // A 0 byte decodes as character 0 and makes the text invalid too.
        if (length == 0 || character == 0) return false;
        pos += length;
    }
    return true;
}

std::string repaired_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        uint32_t character;
        const size_t length = sequence_at(text, pos, character);
        if (length) {
            // Well-formed sequences are copied as their bytes, unchanged.
            out.append(text.substr(pos, length));
            pos += length;
        } else {
            append_character(out, kReplacementCharacter);
            ++pos;
        }
    }
    return out;
}

size_t character_count(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count) next_character(text, pos);
    return count;
}

std::string_view cut_to_bytes(std::string_view text, size_t max_bytes) {
    if (text.size() <= max_bytes) return text;
    size_t end = 0;
    for (size_t pos = 0; pos < text.size();) {
        next_character(text, pos);
        // Stops before the first character that would end past max_bytes: "aé" (61 C3 A9) with
        // max_bytes 2 gives end 1.
        if (pos > max_bytes) break;
        end = pos;
    }
    return text.substr(0, end);
}

std::string_view cut_to_characters(std::string_view text, size_t max_characters) {
    // No character is shorter than a byte.
    if (text.size() <= max_characters) return text;
    size_t pos = 0;
    // Each step moves past one character, a malformed byte being one, so pos ends after at most
    // max_characters of them.
    for (size_t n = 0; n < max_characters && pos < text.size(); ++n) next_character(text, pos);
    return text.substr(0, pos);
}

}  // namespace kelvaro
