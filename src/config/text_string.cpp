/*
 * Stores bytes inline in bytes_, with the length in the byte at kTag, or in a heap buffer whose
 * pointer and 32-bit length are copied into bytes_ under the tag kOnHeap. Copies go through set,
 * which reads the source before releasing old storage, so a source inside the string itself
 * survives. The free functions fold Latin and Cyrillic case and order characters by Windows-1251
 * byte; text_equal_key encodes that order for hashing.
 */
#include "config/text_string.h"

#include <cstring>

#include "config/utf8.h"
#include "config/windows_1251.h"

namespace kelvaro {

TextString::TextString(const char* text) {
    clear();
    if (text) set(text, std::strlen(text));
}

TextString::TextString(std::string_view text) {
    clear();
    set(text.data(), text.size());
}

TextString::TextString(const TextString& other) {
    clear();
    set(other.data(), static_cast<size_t>(other.length()));
}

// Takes the other's bytes unchanged, heap pointer included, then clears the other so the buffer
// has one owner.
TextString::TextString(TextString&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.clear();
}

TextString& TextString::operator=(const char* text) {
    if (!text) {
        set(nullptr, 0);
    } else if (text != data()) {
        // The text may point into our own bytes: copy before they change.
        TextString copy;
        copy.set(text, std::strlen(text));
        *this = std::move(copy);
    }
    return *this;
}

TextString& TextString::operator=(const TextString& other) {
    if (this != &other) set(other.data(), static_cast<size_t>(other.length()));
    return *this;
}

TextString& TextString::operator=(TextString&& other) noexcept {
    if (this != &other) {
        release();
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.clear();
    }
    return *this;
}

TextString& TextString::operator=(std::string_view text) {
    TextString copy(text);
    return *this = std::move(copy);
}

void TextString::assign_char(char c) {
    set(&c, 1);
}

void TextString::append(const TextString& other) {
    if (other.empty()) return;
    const auto own = static_cast<size_t>(length());
    const auto more = static_cast<size_t>(other.length());
    // Both halves are gathered into a separate buffer first, so appending a string to itself reads
    // its bytes before set replaces them.
    std::string joined;
    joined.reserve(own + more);
    joined.append(c_str(), own);
    joined.append(other.data(), more);
    set(joined.data(), joined.size());
}

void TextString::append(const char* text) {
    if (!text || !*text) return;
    append(TextString(text));
}

int32_t TextString::length() const {
    // Inline strings keep their length in the tag byte; heap strings keep it after the pointer.
    if (!on_heap()) return bytes_[kTag];
    int32_t length = 0;
    std::memcpy(&length, bytes_ + sizeof(char*), sizeof length);
    return length;
}

const char* TextString::data() const {
    if (on_heap()) return heap_pointer();
    return bytes_[kTag] == 0 ? nullptr : reinterpret_cast<const char*>(bytes_);
}

char* TextString::heap_pointer() const {
    char* pointer = nullptr;
    std::memcpy(&pointer, bytes_, sizeof pointer);
    return pointer;
}

void TextString::release() {
    if (on_heap()) delete[] heap_pointer();
}

void TextString::set(const char* bytes, size_t count) {
    if (count == 0 || !bytes) {
        release();
        clear();
        return;
    }
    if (count <= kInlineLength) {
        // The bytes may be our own: copy them out before they change.
        unsigned char copy[kInlineLength];
        std::memcpy(copy, bytes, count);
        release();
        std::memcpy(bytes_, copy, count);
        bytes_[count] = 0;
        bytes_[kTag] = static_cast<unsigned char>(count);
        return;
    }
    // The new buffer is filled before the old one is freed, since the source may lie inside it.
    char* buffer = new char[count + 1];
    std::memcpy(buffer, bytes, count);
    buffer[count] = 0;
    release();
    const auto length = static_cast<int32_t>(count);
    std::memcpy(bytes_, &buffer, sizeof buffer);
    std::memcpy(bytes_ + sizeof(char*), &length, sizeof length);
    bytes_[kTag] = kOnHeap;
}

uint32_t fold_upper(uint32_t c) {
    // Cyrillic а–я (0x0430–0x044F) sit 0x20 above А–Я, and Ё and ё both fold to Е, so they compare
    // as Е: 'б' 0x0431 becomes 0x0411.
    if ((c >= 'a' && c <= 'z') || (c >= 0x0430 && c <= 0x044F)) return c - 0x20;
    if (c == 0x0401 || c == 0x0451) return 0x0415;
    return c;
}

uint32_t fold_lower(uint32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0x0410 && c <= 0x042F)) return c + 0x20;
    if (c == 0x0401 || c == 0x0451) return 0x0435;
    return c;
}

std::string lower_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();)
        append_character(out, fold_lower(next_character(text, pos)));
    return out;
}

uint32_t order_key(uint32_t character) {
    const uint32_t upper = fold_upper(character);
    // Other characters take their Windows-1251 byte, so Cyrillic follows that byte order; one with
    // no byte sorts after all bytes as 0x100 plus its code.
    if (upper < 0x80) return upper;
    const int byte = windows_1251_byte(upper);
    return byte >= 0 ? static_cast<uint32_t>(byte) : 0x100 + upper;
}

namespace {

int key_difference(uint32_t a, uint32_t b) {
    const int64_t d = static_cast<int64_t>(a) - static_cast<int64_t>(b);
    // Clamped to ±255 so a differing character never returns ±256, which text_compare keeps for a
    // null text or one text ending first.
    return static_cast<int>(d < -255 ? -255 : d > 255 ? 255 : d);
}

}  // namespace

int text_compare(const char* a, const char* b) {
    // A null text sorts before any other; two nulls are equal.
    if (!a) return b ? -256 : 0;
    if (!b) return 256;
    const std::string_view ta(a), tb(b);
    size_t pa = 0, pb = 0;
    while (pa < ta.size() && pb < tb.size()) {
        const uint32_t ka = order_key(next_character(ta, pa));
        const uint32_t kb = order_key(next_character(tb, pb));
        if (ka != kb) return key_difference(ka, kb);
    }
    // A prefix sorts first: "ab" against "abc" gives -256.
    if (pa >= ta.size()) return pb < tb.size() ? -256 : 0;
    return 256;
}

bool text_equal(std::string_view a, std::string_view b) {
    size_t pa = 0, pb = 0;
    while (pa < a.size() && pb < b.size())
        if (order_key(next_character(a, pa)) != order_key(next_character(b, pb))) return false;
    return pa >= a.size() && pb >= b.size();
}

std::string text_equal_key(std::string_view text) {
    std::string key;
    key.reserve(4 * text.size());
    for (size_t pos = 0; pos < text.size();) {
        // Each key goes in as its four raw bytes, so texts that text_equal matches give identical
        // keys, as the reader's map needs.
        const uint32_t k = order_key(next_character(text, pos));
        char bytes[sizeof k];
        std::memcpy(bytes, &k, sizeof k);
        key.append(bytes, sizeof k);
    }
    return key;
}

}  // namespace kelvaro
