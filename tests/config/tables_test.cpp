/*
 * Tests how settings and language texts are bound to the keys of a ParamTable, and the shipped
 * data files read through those tables. Settings and language tables are checked for their entry
 * count, key order and that no two entries share a variable. Missing keys must be logged at level
 * one, and keypad strings must be prepared. The shipped files must list every key in table order,
 * read with kReadOk, and match the declarations in settings.def line by line. Helpers collect keys
 * from a table or from a file, so the two orders can be compared as plain vectors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "config/language.h"
#include "config/log.h"
#include "config/missing_keys.h"
#include "config/settings.h"
#include "hosts/device/iconv_code_page.h"
#include "support/scratch.h"

namespace kelvaro {
namespace {

// The trailing slash lets a bare file name be appended directly.
const std::string kData = std::string(KELVARO_BINARY_DIR) + "/data/";

// Gives table order, which is compared against file_keys or used to build the expected log lines.
std::vector<std::string> table_keys(const ParamTable& table) {
    std::vector<std::string> keys;
    for (const auto& entry : table.entries()) keys.push_back(entry.name.str());
    return keys;
}

// The keys of a key=value file, in file order.
std::vector<std::string> file_keys(const std::string& path) {
    std::vector<std::string> keys;
    std::ifstream in(path);
    // Lines without '=' are skipped, and the key is the text before the first '=' passed through
    // trim_blanks, so "Log_level = 2" yields one key.
    for (std::string line; std::getline(in, line);)
        if (auto eq = line.find('='); eq != std::string::npos)
            keys.emplace_back(trim_blanks(std::string_view(line).substr(0, eq)));
    return keys;
}

// Every entry has its own variable: a key bound twice to one field would silently lose a value.
void expect_distinct_destinations(const ParamTable& table) {
    // The visit yields the entry's pointer, or nullptr for any non-pointer alternative, so at most
    // one such entry can pass the check.
    std::set<const void*> seen;
    for (const auto& entry : table.entries()) {
        const void* target = std::visit(
            [](auto p) -> const void* {
                if constexpr (std::is_pointer_v<decltype(p)>) return p;
                return nullptr;
            },
            entry.destination);
        // insert reports false for an address already seen, and the entry name identifies the
        // second binding.
        EXPECT_TRUE(seen.insert(target).second) << entry.name.c_str();
    }
}

TEST(SettingsTable, BindsEveryKeyOnceStartingWithTheWindowMode) {
    Settings settings;
    ParamTable table;
    // The test expects table.W and table.h to take the first two DrawingArea values, 240 and 294.
    build_settings_table(table, settings, DrawingArea{240, 294, 240, 320});
    ASSERT_EQ(table.count(), kSettingsCount);
    EXPECT_STREQ(table.entries()[0].name.c_str(), "Fullscreen_mode");
    EXPECT_EQ(table.W, 240);
    EXPECT_EQ(table.h, 294);
    expect_distinct_destinations(table);
}

TEST(LanguageTable, BindsEveryText) {
    Language language;
    ParamTable table;
    build_language_table(table, language);
    ASSERT_EQ(table.count(), kLanguageCount);
    EXPECT_STREQ(table.entries()[0].name.c_str(), "Phone.mobile");
    // Fixed positions pin the order, so inserting, removing or moving a key before index 195 fails
    // here.
    EXPECT_STREQ(table.entries()[10].name.c_str(), "Address.home");
    EXPECT_STREQ(table.entries()[194].name.c_str(), "History.Phone_type.cancel");
    EXPECT_STREQ(table.entries()[195].name.c_str(), "ContactList.empty");
    EXPECT_STREQ(table.entries()[200].name.c_str(), "Send.cannot_start");
    expect_distinct_destinations(table);
}

TEST(KeypadStrings, ReplaceOnlyTheFirstTildeAndQuestionMark) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"~0", " 0"}, {"~~??", " ~#?"}, {"a?b~c", "a#b c"}, {"abc2", "abc2"}, {"", ""},
    };
    for (const auto& c : cases) {
        Language language;
        language.ContactList_keyboard_button0_chars = c.in;
        language.ContactList_keyboard_button9_chars = c.in;
        language.Phone_mobile = c.in;  // only the keypad strings change
        prepare_keypad_strings(language);
        EXPECT_STREQ(language.ContactList_keyboard_button0_chars.c_str(), c.out) << c.in;
        EXPECT_STREQ(language.ContactList_keyboard_button9_chars.c_str(), c.out) << c.in;
        EXPECT_STREQ(language.Phone_mobile.c_str(), c.in);
    }
}

TEST(MissingKeys, LoggedAtLevelOneInTableOrder) {
    const auto dir = testing::scratch_dir();
    // The file holds only two keys, so the read must report kReadMissingKeys and leave every other
    // key for the log.
    testing::write_file(dir / "Kelvaro.cfg", "Log_level=2\nTap.delay=300\n");
    Settings settings;
    ParamTable table;
    build_settings_table(table, settings, {});
    ASSERT_EQ(table.read((dir / "Kelvaro.cfg").string()), ParamTable::kReadMissingKeys);
    Log log;
    log.set_path((dir / "kv_log.txt").string());
    log_missing_keys(table, log, "Missed param: %s");

    std::vector<std::string> expected;
    // Expected lines follow table order, skip the two keys the file had, and carry the "(1) "
    // level marker.
    for (const auto& key : table_keys(table))
        if (key != "Log_level" && key != "Tap.delay")
            expected.push_back("(1) Missed param: " + key);
    std::vector<std::string> logged;
    std::ifstream in(dir / "kv_log.txt");
    // The first 22 characters of each log line are dropped, so the comparison starts at the level
    // marker. A shorter line would make substr throw std::out_of_range.
    for (std::string line; std::getline(in, line);) logged.push_back(line.substr(22));
    EXPECT_EQ(logged, expected);
}

TEST(ShippedSettings, ListEveryKeyInTableOrderAndReadCompletely) {
    for (const char* name : {"Kelvaro.cfg", "Kelvaro_default.cfg"}) {
        SCOPED_TRACE(name);
        Settings settings;
        ParamTable table;
        build_settings_table(table, settings, DrawingArea{240, 320, 240, 320});
        EXPECT_EQ(file_keys(kData + name), table_keys(table));
        ASSERT_EQ(table.read(kData + name), ParamTable::kReadOk);
        EXPECT_STREQ(settings.Current_skin.c_str(), "skins\\Default");
        EXPECT_EQ(settings.Slide_min_width, 60u);  // tolerances follow the screen
        EXPECT_GT(settings.Timer_resolution, 0);
        for (int32_t divisor :
             {settings.Window_change_slide_speed_div, settings.AbcSelect_scroll_speed_div,
              settings.GroupSelect_scroll_speed_div, settings.InfoMenuSelect_scroll_speed_div,
              settings.MainMenuSelect_scroll_speed_div,
              settings.ContactList_group_search_speed_div})
            EXPECT_GE(divisor, 1);
        EXPECT_EQ(settings.ContactList_key_call_phone, 0x72);
        EXPECT_EQ(settings.ContactList_key_hard_minimize, 0x73);
    }
}

// A setting's line in the shipped default files, as its declaration gives it.
struct DeclaredLine {
    const char* key;
    const char* value;
    const char* comment;
};
// Each SETTING line in settings.def adds its key, shipped value and comment, and ignores the rest.
// This gives one element per setting, which is why the size must equal kSettingsCount.
const DeclaredLine kDeclaredLines[] = {
#define SETTING(type, field, key, kind, fallback, shipped, comment, ...) {key, shipped, comment},
#include "config/settings.def"
};

TEST(ShippedSettings, HoldTheDeclaredValueAndCommentOfEverySetting) {
    ASSERT_EQ(std::size(kDeclaredLines), static_cast<size_t>(kSettingsCount));
    for (const char* name : {"Kelvaro.cfg", "Kelvaro_default.cfg"}) {
        SCOPED_TRACE(name);
        // Setting lines: the key, '=', the value, blanks, then "# " and the comment.
        std::vector<std::string> lines, declared;
        std::ifstream in(kData + name);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            // For "Log_level=2   # text", hash points at the blank before '#'. find_last_not_of
            // then finds '2', so "Log_level=2 # text" is kept. With no " # ", the trailing blanks
            // are trimmed and the comment is empty.
            const size_t hash = line.find(" # ");
            const std::string value = line.substr(0, line.find_last_not_of(' ', hash) + 1);
            lines.push_back(value + " # " +
                            (hash == std::string::npos ? "" : line.substr(hash + 3)));
        }
        for (const DeclaredLine& d : kDeclaredLines)
            declared.push_back(std::string(d.key) + "=" + d.value + " # " + d.comment);
        // Comparing only up to the shorter list avoids indexing past the end, and the size check
        // that follows reports any extra or missing line.
        for (size_t i = 0; i < std::min(lines.size(), declared.size()); ++i)
            EXPECT_EQ(lines[i], declared[i]);
        EXPECT_EQ(lines.size(), declared.size());
    }
}

TEST(ShippedLanguages, ListEveryKeyAndKeepTheirCodePage) {
    struct Shipped {
        const char* name;
        const char* mobile;
        const char* button2;
    } files[] = {
        {"lang.cfg", "Mobile", "abc2"},
        // Written in Windows-1251, read as the program's UTF-8.
        {"lang_ru.cfg", "Мобильный",
         "абвг"
         "abc2"},
    };
    const platform::IconvCodePage code_page;
    for (const auto& shipped : files) {
        SCOPED_TRACE(shipped.name);
        Language language;
        ParamTable table;
        build_language_table(table, language);
        // The table keeps a pointer to code_page, which is declared outside the loop so it
        // outlives every table. The pointer must be set before read so lang_ru.cfg is converted.
        table.code_page = &code_page;
        EXPECT_EQ(file_keys(kData + shipped.name), table_keys(table));
        ASSERT_EQ(table.read(kData + shipped.name), ParamTable::kReadOk);
        // Keypad strings are checked only after this call, since it rewrites their '~' and '?'.
        prepare_keypad_strings(language);
        EXPECT_STREQ(language.Phone_mobile.c_str(), shipped.mobile);
        EXPECT_STREQ(language.ContactList_keyboard_button2_chars.c_str(), shipped.button2);
        EXPECT_EQ(language.ContactList_keyboard_button0_chars.c_str()[0], ' ');
        // std::get throws if an entry is not bound to a TextString, so every language entry must
        // be text.
        for (const auto& entry : table.entries())
            EXPECT_FALSE(std::get<TextString*>(entry.destination)->empty()) << entry.name.c_str();
    }
}

}  // namespace
}  // namespace kelvaro
