/*
 * Provides what a settings sheet needs in tests, with no platform behind it. MemoryRegistry keeps
 * registry strings in a map and counts its writes. SheetRig owns the settings, the language texts,
 * a 240 x 320 drawing area, a scratch folder holding the log, the ringtone rules, the contacts and
 * the registry. Its callbacks are scripted through `answers` and `chosen`, and they record
 * ringtone writes in `ringtones_written`. `context` is declared last, so every member it names is
 * built before it. Its lambdas capture `this`, so a rig must stay where it was built while a sheet
 * uses it.
 */
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "hosts/device/iconv_code_page.h"
#include "support/scratch.h"
#include "contacts/contact_list.h"
#include "platform/codepage.h"
#include "platform/registry.h"
#include "settings_dialog/sheet.h"

namespace kelvaro::test {

// A registry of string values in memory; keys exist once added.
class MemoryRegistry : public platform::Registry {
public:
    // Each entry is keyed by the registry key and the value name joined with "|", the same form
    // that read_string and write_string build.
    std::map<std::string, std::string> values;  // "key|name" -> value
    // Only key_exists looks at this list, so a key reads as absent until a test pushes it here,
    // even when `values` holds entries under it.
    std::vector<std::string> keys;
    // Counts every write_string call, so a test can show that nothing was written.
    int writes = 0;

    int key_exists(platform::RegistryRoot, std::string_view key) override {
        for (const std::string& k : keys)
            if (k == key) return 1;
        return 0;
    }
    // Reading a DWORD always fails here and leaves the out value untouched, so a sheet sees no
    // DWORD values.
    int read_dword(platform::RegistryRoot, std::string_view, std::string_view, uint32_t&) override {
        return 0;
    }
    int read_string(platform::RegistryRoot, std::string_view key, std::string_view name,
                    std::string& value) override {
        // A missing entry returns 0 and leaves `value` as it was. A found entry copies the value
        // and returns 1.
        auto found = values.find(std::string(key) + "|" + std::string(name));
        if (found == values.end()) return 0;
        value = found->second;
        return 1;
    }
    // Writing a DWORD always fails and stores nothing.
    int write_dword(platform::RegistryRoot, std::string_view, std::string_view, uint32_t) override {
        return 0;
    }
    int write_string(platform::RegistryRoot, std::string_view key, std::string_view name,
                     std::string_view value) override {
        ++writes;
        values[std::string(key) + "|" + std::string(name)] = std::string(value);
        return 1;
    }
    // Deleting a value always fails and changes nothing.
    int delete_value(platform::RegistryRoot, std::string_view, std::string_view) override {
        return 0;
    }
};

// What a sheet works on: settings, a 240 x 320 drawing area, a scratch program folder, contacts
// with categories, rules, a registry and answers to questions.
struct SheetRig {
    // Each rig gets its own scratch folder, and the log is written there as kv_log.txt, so a test
    // can read logged messages back.
    SheetRig() : folder(testing::scratch_dir()) { log.set_path((folder / "kv_log.txt").string()); }

    // A contact in these categories.
    void add_contact(uint32_t id, std::vector<TextString> categories) {
        // The categories become the contact's kCategoryList detail list, which is where a sheet
        // finds a contact's categories.
        auto record = std::make_unique<ContactRecord>();
        record->store_id = id;
        std::vector<std::string_view> texts;
        for (const TextString& c : categories) texts.push_back(c.view());
        record->details.set_list(kCategoryList, texts);
        contacts.insert(std::move(record));
    }

    // Only the category and the stored path are set, and `edited` keeps its default.
    void add_rule(const char* category, const char* stored) {
        RingtoneRule rule;
        rule.category = category;
        rule.stored = stored;
        rules.push_back(std::move(rule));
    }

    // Returns the category names in the rules' current order, which lets tests check how syncing
    // and moving reordered the rules.
    std::vector<std::string> categories() const {
        std::vector<std::string> out;
        for (const RingtoneRule& r : rules) out.push_back(r.category.str());
        return out;
    }

    std::filesystem::path folder;
    Settings settings;
    Language language;
    DrawingArea area{240, 320, 240, 320};
    Log log;
    std::vector<RingtoneRule> rules;
    ContactList contacts;
    MemoryRegistry registry;
    std::deque<int> answers;  // to the questions, 1 Yes and 0 No; No when none is left
    int questions = 0;
    std::string chosen;  // what the audio chooser returns; cancelled when empty
    platform::IconvCodePage code_page;
    std::vector<std::pair<uint32_t, std::string>> ringtones_written;
    // Designated initializers must follow the order of SheetContext's members, and they refer to
    // rig members that are declared above this one.
    SheetContext context{.settings = settings,
                         .language = language,
                         .area = area,
                         .log = log,
                         .rules = rules,
                         .contacts = contacts,
                         .write_ringtone =
                             [this](ContactRecord& r, const TextString& path) {
                                 // Records which contact got which path, then sets the contact's
                                 // ringtone and reports success.
                                 ringtones_written.emplace_back(r.store_id, path.str());
                                 r.ringtone = path;
                                 return 1;
                             },
                         .confirm =
                             [this](const TextString&, const TextString&) {
                                 // A question is counted even when no answer is queued.
                                 ++questions;
                                 // With no answers left the reply is 0, which means No.
                                 if (answers.empty()) return 0;
                                 const int yes = answers.front();
                                 answers.pop_front();
                                 return yes;
                             },
                         .choose_audio =
                             [this](TextString& path) {
                                 // An empty `chosen` acts as a cancelled chooser: it returns 0 and
                                 // leaves `path` unchanged.
                                 if (chosen.empty()) return 0;
                                 path = chosen;
                                 return 1;
                             },
                         .registry = &registry,
                         .program_folder = folder.string() + "/",
                         .program_path = "/opt/phone/kelvaro",
                         .startup_folder = (folder / "startup").string(),
                         .code_page = &code_page};
};

}  // namespace kelvaro::test
