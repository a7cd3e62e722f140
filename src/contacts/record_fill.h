#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "contacts/contact_record.h"
#include "contacts/text_template.h"
#include "platform/contact_store.h"

namespace kelvaro {

struct Settings;
struct Language;
namespace platform {
class Collation;
}

// Everything that turns store values into a record's texts.
struct FillEnv {
    const Settings* settings = nullptr;
    const Language* language = nullptr;
    TemplateEnv templates;
    std::string_view short_date_format;
    // The heads the list files records under; none: the first letter of the list text.
    const platform::Collation* collation = nullptr;
    // Loads the list picture during filling when the photos are already loaded (photo thread).
    std::function<void(ContactRecord&)> load_picture;
};

// Longest texts taken from the store.
inline constexpr size_t kStoreTextMaxLength = 254;
inline constexpr size_t kPhoneNumberMaxLength = 99;

// Empties the record and fills it from the values of the contact properties (in their order).
// 0 when the contact has no store identifier and is to be skipped.
int fill_record(ContactRecord& record, std::span<const platform::StoreValue> values,
                const FillEnv& env);

// List text and letter from the templates; the phone text is made when the row is shown.
void format_record(ContactRecord& record, const FillEnv& env);

// The phone line of the record's row: its phone text, or the current phone's text made anew
// while a search has moved the current phone. The history walk's labels are kept.
TextString shown_phone_text(const ContactRecord& record, std::string_view format,
                            const TemplateEnv& templates);
// Makes the kept phone text that of the current phone again (rows about to be drawn).
void refresh_phone_text(ContactRecord& record, std::string_view format,
                        const TemplateEnv& templates);

// Categories from the store's comma-joined text: spaces after a comma are skipped. The views
// point into `text`.
std::vector<std::string_view> split_categories(std::string_view text);

// 1 when a category equals the favourites text in any letter case.
uint8_t favourite_of(const TextList& categories, const TextString& favourites);

}  // namespace kelvaro
