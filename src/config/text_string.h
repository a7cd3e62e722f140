#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kelvaro {

// An owned 8-bit text in the device code page. Every change reallocates to the exact size; an
// empty string owns no buffer and its data() is null (callers treat null as "").
class TextString {
public:
    TextString() = default;
    TextString(const char* text);  // NOLINT: texts convert implicitly, as string literals do
    TextString(std::string_view text);
    TextString(const TextString& other);
    TextString(TextString&& other) noexcept;
    ~TextString() = default;

    TextString& operator=(const char* text);
    TextString& operator=(const TextString& other);
    TextString& operator=(TextString&& other) noexcept;
    TextString& operator=(std::string_view text);
    // The string becomes exactly this one character (even character 0).
    void assign_char(char c);

    void append(const TextString& other);
    void append(const char* text);

    int32_t length() const { return length_; }
    // Null for the empty string.
    const char* data() const { return data_.get(); }
    // Never null.
    const char* c_str() const { return data_ ? data_.get() : ""; }
    // Up to the first terminating 0, as C code would read it.
    std::string_view view() const { return std::string_view(c_str()); }
    std::string str() const { return std::string(view()); }
    bool empty() const { return length_ == 0; }
    // Writable access for in-place edits that keep the length.
    char* mutable_data() { return data_.get(); }

private:
    void set(const char* bytes, size_t count);

    int32_t length_ = 0;
    std::unique_ptr<char[]> data_;
};

// Case folding of single bytes in Windows-1251: Latin and Cyrillic letters, Ё/ё folded to Е/е.
unsigned char fold_upper(unsigned char c);
unsigned char fold_lower(unsigned char c);

// Case-insensitive comparison: 0 equal, -256/256 when one text ends first (or is absent), else
// the difference of the first differing upper-folded bytes.
int text_compare(const char* a, const char* b);
inline int text_compare(const TextString& a, const TextString& b) {
    return text_compare(a.data() ? a.data() : "", b.data() ? b.data() : "");
}
inline bool text_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold_upper(static_cast<unsigned char>(a[i])) !=
            fold_upper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace kelvaro
