#include "contacts/contact_record.h"

namespace kelvaro {

void ContactRecord::clear_contents() {
    list_picture.reset();
    for (TextString* t :
         {&letter, &first_name, &middle_name, &last_name, &file_as, &nickname, &list_text,
          &phone_text, &web_page, &company, &department, &job_title, &children, &spouse,
          &anniversary, &birthday, &suffix, &ringtone, &notes_line})
        *t = TextString();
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
