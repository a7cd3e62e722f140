/*
 * Reads the registry preferences into the model first, because env carries the short date format
 * into fill_record. Then it opens the store, reads the ringtone rules and fills one ContactRecord
 * per store row. The whole vector goes to the list's insert_all in one call. When the store does
 * not open, the rules are still read and nothing is inserted.
 */
#include "contacts/contact_loading.h"

#include <memory>
#include <vector>

#include "config/log.h"
#include "contacts/store_properties.h"
#include "platform/contact_store.h"
#include "platform/registry.h"

namespace kelvaro {

void read_device_preferences(ContactModel& model, platform::Registry& registry) {
    uint32_t match = 0;
    // A missing value or 0 keeps the matcher's current length; a larger one is capped at
    // kMaxMatchDigits.
    if (registry.read_dword(platform::RegistryRoot::CurrentUser, "ControlPanel\\Phone",
                            "CallIDMatch", match) &&
        match > 0)
        model.matcher.set_length(
            static_cast<int32_t>(std::min<uint32_t>(match, kMaxMatchDigits)));
    std::string format;
    if (registry.read_string(platform::RegistryRoot::CurrentUser, "ControlPanel\\International",
                             "sShortDate", format) &&
        !format.empty())
        model.short_date_format = format;
}

int load_contacts(ContactModel& model, platform::ContactStore& store, platform::Registry& registry,
                  Log& log, FillEnv env, const std::string& rules_path,
                  const platform::CodePage* code_page, bool silent,
                  const std::function<void(int32_t)>& on_progress) {
    // The short date format is needed while the records are filled.
    read_device_preferences(model, registry);
    env.short_date_format = model.short_date_format;
    if (!store.open()) {
        // One database stands for both of the phone's store objects.
        log.write(0, "Can't init poom");
        log.write(0, "Can't init poom2");
        // The rules are read on both paths, so they are loaded even when the store fails.
        read_ringtone_rules(rules_path, model.ringtone_rules, code_page);
        return 0;
    }
    read_ringtone_rules(rules_path, model.ringtone_rules, code_page);
    // All rows first, then one sorted insert of the lot.
    std::vector<ContactRecord> records;
    const int ok = store.read_all(
        kContactProperties, [&](int position, int count, std::span<const platform::StoreValue> v) {
            // Room for `count` records is reserved when position is 1.
            if (position == 1) records.reserve(static_cast<size_t>(count));
            records.emplace_back();
            // A row that fill_record rejects is removed again, so `records` holds only filled
            // ones.
            if (!fill_record(records.back(), v, env)) records.pop_back();
            // With count 1 or less, count - 1 below would be 0 or negative, so no progress is
            // reported.
            if (silent || count <= 1) return;
            const int64_t q = int64_t{10} * position / (count - 1);
            const int64_t r = int64_t{10} * position % (count - 1);
            // Reports only when position has just reached a new tenth q. With count 21, position 2
            // gives q 1, r 0 and reports 1; position 3 gives r 10 and reports nothing.
            if (r < 10) {
                // Positions past count - 1 would give q above 10, so q is capped at 10.
                model.load_progress = static_cast<int32_t>(std::min<int64_t>(q, 10));
                if (on_progress) on_progress(model.load_progress);
            }
        });
    // All rows go in one call, so that into an empty list insert_all sorts once instead of walking
    // the list per record.
    model.list.insert_all(std::move(records));
    // The result is what the store's read_all returned.
    return ok;
}

}  // namespace kelvaro
