#include "contacts/contact_record.h"

#include <cstring>

namespace kelvaro {

std::string_view ContactDetails::get(ContactDetail which) const {
    if (!buffer_ || which >= kDetailCount) return {};
    const char* text = buffer_.get();
    for (int i = 0; i < which; ++i) text += std::strlen(text) + 1;
    return text;
}

std::array<std::string_view, kDetailCount> ContactDetails::all() const {
    std::array<std::string_view, kDetailCount> texts;
    const char* text = buffer_.get();
    for (std::string_view& t : texts) {
        if (!text) continue;
        t = text;
        text += t.size() + 1;
    }
    return texts;
}

void ContactDetails::assign(const std::array<std::string_view, kDetailCount>& texts) {
    std::array<std::string_view, kDetailCount> cut;
    size_t size = 0;
    for (size_t i = 0; i < kDetailCount; ++i) {
        cut[i] = texts[i].substr(0, texts[i].find('\0'));
        size += cut[i].size() + 1;
    }
    if (size == kDetailCount) {
        buffer_.reset();
        return;
    }
    auto buffer = std::make_unique<char[]>(size);
    char* put = buffer.get();
    for (std::string_view text : cut) {
        if (!text.empty()) std::memcpy(put, text.data(), text.size());
        put += text.size();
        *put++ = 0;
    }
    buffer_ = std::move(buffer);
}

void ContactDetails::set(ContactDetail which, std::string_view text) {
    if (which >= kDetailCount) return;
    std::array<std::string_view, kDetailCount> texts = all();
    texts[which] = text;
    // assign reads the old buffer while it builds the new one.
    assign(texts);
}

void ContactRecord::clear_contents() {
    list_picture.reset();
    for (TextString* t : {&letter, &list_text, &phone_text, &company, &ringtone, &notes_line})
        *t = TextString();
    details.clear();
    categories.clear();
    phones.clear();
    emails.clear();
    messengers.clear();
    current_phone = 0;
    saved_phone = -1;
    preferred_phone = 0;
    favourite = 0;
}

TextString letter_of(const TextString& list_text) {
    TextString letter;
    if (list_text.empty()) return letter;
    letter.assign_char(
        static_cast<char>(fold_upper(static_cast<unsigned char>(list_text.c_str()[0]))));
    return letter;
}

}  // namespace kelvaro
