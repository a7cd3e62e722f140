// The program's own files keep their format on disk: the device code page, byte for byte, while
// every character fits; UTF-8 behind the byte-order mark once one does not.
#include "config/file_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/language.h"
#include "config/param_table.h"
#include "config/settings.h"
#include "contacts/ringtone_rules.h"
#include "hosts/device/iconv_code_page.h"
#include "support/scratch.h"
#include "settings_dialog/sheet.h"

namespace kelvaro {
namespace {

using testing::read_file;
using testing::write_file;

const platform::IconvCodePage kCodePage;

TEST(FileText, DecodesAndEncodesByTheMark) {
    EXPECT_EQ(decode_file_text("\xC8\xE2\xE0\xED=\x85", &kCodePage), "Иван=…");
    EXPECT_EQ(decode_file_text("\xEF\xBB\xBFЁлка=Öztürk", &kCodePage), "Ёлка=Öztürk");
    // A damaged UTF-8 file keeps its sound characters.
    EXPECT_EQ(decode_file_text("\xEF\xBB\xBF"
                               "a\xC3z",
                               &kCodePage),
              "a\uFFFDz");
    EXPECT_EQ(encode_file_text("Иван=…", &kCodePage), "\xC8\xE2\xE0\xED=\x85");
    EXPECT_EQ(encode_file_text("Família", &kCodePage),
              "\xEF\xBB\xBF"
              "Família");
    // A "?" of the text is a character of the code page like any other.
    EXPECT_EQ(encode_file_text("a?b", &kCodePage), "a?b");
}

// A settings file from before: Windows-1251, a Cyrillic template, comments.
const std::string kOldSettings =
    "# \xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8\n"  // "Настройки"
    "Log_level=2 # comment\n"
    "Contact.phone.format=[%p] \xEC\xEE\xE1.\n"  // "моб."
    "Current_skin=skins\\Default\n";

TEST(FileText, SettingsFileReadsAsBeforeAndWritesBackByteForByte) {
    const auto dir = testing::scratch_dir();
    const auto path = (dir / "Kelvaro.cfg").string();
    write_file(path, kOldSettings);
    Settings settings;
    ParamTable table;
    build_settings_table(table, settings, DrawingArea{240, 320, 240, 320});
    table.code_page = &kCodePage;
    table.read(path);
    EXPECT_EQ(settings.Contact_phone_format.str(), "[%p] моб.");
    EXPECT_EQ(settings.Log_level, 2);
    ASSERT_EQ(table.write(path), ParamTable::kWriteOk);
    const std::string written = read_file(path);
    EXPECT_EQ(written.substr(0, kOldSettings.size()), kOldSettings);
    EXPECT_EQ(written.find("\xEF\xBB\xBF"), std::string::npos);

    // A character the code page lacks: the whole file goes UTF-8 behind the mark, nothing lost.
    settings.Contact_phone_format = "[%p] Família …";
    ASSERT_EQ(table.write(path), ParamTable::kWriteOk);
    EXPECT_EQ(read_file(path).substr(0, 3), "\xEF\xBB\xBF");
    Settings again;
    ParamTable reread;
    build_settings_table(reread, again, DrawingArea{240, 320, 240, 320});
    reread.code_page = &kCodePage;
    reread.read(path);
    EXPECT_EQ(again.Contact_phone_format.str(), "[%p] Família …");
    EXPECT_EQ(again.Log_level, 2);

    // Back to characters of the code page: the file is the code page's again, as at first.
    settings.Contact_phone_format = "[%p] моб.";
    ASSERT_EQ(table.write(path), ParamTable::kWriteOk);
    EXPECT_EQ(read_file(path).substr(0, kOldSettings.size()), kOldSettings);
}

TEST(FileText, LanguageFileInEitherForm) {
    const auto dir = testing::scratch_dir();
    for (const std::string& bytes :
         {std::string("Phone.mobile=\xCC\xEE\xE1\xE8\xEB\xFC\xED\xFB\xE9\n"),
          std::string("\xEF\xBB\xBFPhone.mobile=Мобильный\n")}) {
        write_file(dir / "lang.cfg", bytes);
        Language language;
        ParamTable table;
        build_language_table(table, language);
        table.code_page = &kCodePage;
        table.read((dir / "lang.cfg").string());
        EXPECT_EQ(language.Phone_mobile.str(), "Мобильный");
    }
}

TEST(FileText, RingtoneRulesRoundTrip) {
    const auto dir = testing::scratch_dir();
    const auto path = (dir / "ringtones.dat").string();
    auto rules_of = [](std::vector<std::pair<std::string, std::string>> pairs) {
        std::vector<RingtoneRule> rules;
        for (const auto& [category, ringtone] : pairs) {
            RingtoneRule r;
            r.category = category;
            r.edited = ringtone;
            rules.push_back(r);
        }
        return rules;
    };
    // Code-page characters only: the file a user of the old program has.
    const std::string old_file = "\xC4\xF0\xF3\xE7\xFC\xFF=\\Windows\\ring.wav\nWork=a.wav\n";
    ASSERT_EQ(
        write_ringtone_rules(path, rules_of({{"Друзья", "\\Windows\\ring.wav"}, {"Work", "a.wav"}}),
                             &kCodePage),
        0);
    EXPECT_EQ(read_file(path), old_file);
    std::vector<RingtoneRule> read;
    ASSERT_EQ(read_ringtone_rules(path, read, &kCodePage), 0);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].category.str(), "Друзья");

    ASSERT_EQ(write_ringtone_rules(path, rules_of({{"Família", "/música/ζ.ogg"}}), &kCodePage), 0);
    EXPECT_EQ(read_file(path),
              "\xEF\xBB\xBF"
              "Família=/música/ζ.ogg\n");
    ASSERT_EQ(read_ringtone_rules(path, read, &kCodePage), 0);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].category.str(), "Família");
    EXPECT_EQ(read[0].stored.str(), "/música/ζ.ogg");
}

}  // namespace
}  // namespace kelvaro
