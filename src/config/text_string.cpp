#include "config/text_string.h"

#include <cstring>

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
    char* buffer = new char[count + 1];
    std::memcpy(buffer, bytes, count);
    buffer[count] = 0;
    release();
    const auto length = static_cast<int32_t>(count);
    std::memcpy(bytes_, &buffer, sizeof buffer);
    std::memcpy(bytes_ + sizeof(char*), &length, sizeof length);
    bytes_[kTag] = kOnHeap;
}

unsigned char fold_upper(unsigned char c) {
    if ((c >= 97 && c <= 122) || c >= 224) return static_cast<unsigned char>(c - 32);
    if (c == 168 || c == 184) return 197;
    return c;
}

unsigned char fold_lower(unsigned char c) {
    if ((c >= 65 && c <= 90) || (c >= 192 && c <= 223)) return static_cast<unsigned char>(c + 32);
    if (c == 168 || c == 184) return 229;
    return c;
}

int text_compare(const char* a, const char* b) {
    if (!a) return b ? -256 : 0;
    if (!b) return 256;
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    while (*pa && *pb) {
        unsigned char ua = fold_upper(*pa), ub = fold_upper(*pb);
        if (ua != ub) return static_cast<int>(ua) - static_cast<int>(ub);
        ++pa;
        ++pb;
    }
    if (!*pa) return *pb ? -256 : 0;
    return 256;
}

}  // namespace kelvaro
