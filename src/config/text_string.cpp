#include "config/text_string.h"

#include <cstring>

namespace kelvaro {

TextString::TextString(const char* text) {
    if (text) set(text, std::strlen(text));
}

TextString::TextString(std::string_view text) {
    set(text.data(), text.size());
}

TextString::TextString(const TextString& other) {
    set(other.data(), other.length_);
}

TextString::TextString(TextString&& other) noexcept
    : length_(other.length_), data_(std::move(other.data_)) {
    other.length_ = 0;
}

TextString& TextString::operator=(const char* text) {
    if (text == data_.get() && text) return *this;
    if (!text) {
        set(nullptr, 0);
    } else {
        // The text may point into our own buffer: copy before freeing.
        TextString copy;
        copy.set(text, std::strlen(text));
        *this = std::move(copy);
    }
    return *this;
}

TextString& TextString::operator=(const TextString& other) {
    if (this != &other) set(other.data(), other.length_);
    return *this;
}

TextString& TextString::operator=(TextString&& other) noexcept {
    if (this != &other) {
        length_ = other.length_;
        data_ = std::move(other.data_);
        other.length_ = 0;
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
    if (other.length_ == 0) return;
    auto buffer = std::make_unique<char[]>(static_cast<size_t>(length_) + other.length_ + 1);
    if (length_) std::memcpy(buffer.get(), data_.get(), length_);
    std::memcpy(buffer.get() + length_, other.data_.get(), other.length_);
    length_ += other.length_;
    buffer[length_] = 0;
    data_ = std::move(buffer);
}

void TextString::append(const char* text) {
    if (!text || !*text) return;
    append(TextString(text));
}

void TextString::set(const char* bytes, size_t count) {
    if (count == 0 || !bytes) {
        data_.reset();
        length_ = 0;
        return;
    }
    auto buffer = std::make_unique<char[]>(count + 1);
    std::memcpy(buffer.get(), bytes, count);
    buffer[count] = 0;
    data_ = std::move(buffer);
    length_ = static_cast<int32_t>(count);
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
