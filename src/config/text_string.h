#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kelvaro {

// An owned UTF-8 text. A text of up to kInlineLength bytes is kept in
// the object itself (most names and numbers of a contact are that short); a longer one in a
// heap buffer of its exact size. The empty string's data() is null (callers treat null as "").
// Moving an inline text moves its bytes: data() of the moved-from or moved-to object is not
// the old pointer.
class TextString {
public:
    static constexpr size_t kInlineLength = 14;

    TextString() { clear(); }
    TextString(const char* text);  // NOLINT: texts convert implicitly, as string literals do
    TextString(std::string_view text);
    TextString(const TextString& other);
    TextString(TextString&& other) noexcept;
    ~TextString() { release(); }

    TextString& operator=(const char* text);
    TextString& operator=(const TextString& other);
    TextString& operator=(TextString&& other) noexcept;
    TextString& operator=(std::string_view text);
    // The string becomes exactly this one character (even character 0).
    void assign_char(char c);

    void append(const TextString& other);
    void append(const char* text);

    int32_t length() const;
    // Null for the empty string.
    const char* data() const;
    // Never null.
    const char* c_str() const {
        const char* d = data();
        return d ? d : "";
    }
    // Up to the first terminating 0, as C code would read it.
    std::string_view view() const { return std::string_view(c_str()); }
    std::string str() const { return std::string(view()); }
    bool empty() const { return bytes_[kTag] == 0; }
    // Writable access for in-place edits that keep the length.
    char* mutable_data() { return const_cast<char*>(data()); }

private:
    // bytes_[kTag] is the inline length, or kOnHeap when bytes_ hold a heap pointer and a length.
    static constexpr size_t kTag = 15;
    static constexpr unsigned char kOnHeap = 0xFF;

    bool on_heap() const { return bytes_[kTag] == kOnHeap; }
    char* heap_pointer() const;
    // Frees a heap buffer; the object is left as it was (callers clear or overwrite it).
    void release();
    void clear() {
        bytes_[0] = 0;
        bytes_[kTag] = 0;
    }
    void set(const char* bytes, size_t count);

    alignas(char*) unsigned char bytes_[16];
};
static_assert(sizeof(TextString) == 16);

// Case folding of characters: Latin and Cyrillic letters, Ё/ё folded to Е/е both ways, so that
// words spelt with Ё and with Е compare equal. Other characters stay as they are.
uint32_t fold_upper(uint32_t character);
uint32_t fold_lower(uint32_t character);
// A text with every character folded to lower case.
std::string lower_text(std::string_view text);

// Where a character sorts: its upper-folded Windows-1251 byte (the order the program has always
// sorted names in), characters the code page lacks after all of those in character order.
uint32_t order_key(uint32_t character);

// Case-insensitive comparison of UTF-8 texts: 0 equal, -256/256 when one text ends first (or is
// absent), else the difference of the first differing order keys, kept within -255..255.
int text_compare(const char* a, const char* b);
inline int text_compare(const TextString& a, const TextString& b) {
    return text_compare(a.data() ? a.data() : "", b.data() ? b.data() : "");
}
bool text_equal(std::string_view a, std::string_view b);
// A key for hashing texts as text_equal compares them: two keys are equal exactly when the texts
// are (the order key of each character).
std::string text_equal_key(std::string_view text);

}  // namespace kelvaro
