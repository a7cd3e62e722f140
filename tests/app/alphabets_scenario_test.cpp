// Names in every alphabet, as an English and a Russian program show them: the every-character
// vCard fixture with a few neighbours, its order, heads and letter grid, and the keypad search.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "contacts/number_match.h"
#include "hosts/device/device_database.h"
#include "hosts/device/phone_number_plan.h"
#include "hosts/device/sqlite_contact_store.h"
#include "sim_fixture.h"
#include "support/seeded_device.h"
#include "vcard_import.h"

namespace kelvaro {
namespace {

using testing::contact;
using testing::SimFixture;
using Texts = std::vector<std::string>;

// A program in `language` ("en" or "ru") on a phone holding the alphabets fixture and names
// that sort beside its own: Lund after Łukasz, Ё among the Е's, a Hebrew name past every head.
struct AlphabetsPhone {
    AlphabetsPhone(const std::string& test, const std::string& language)
        : f("alphabets-" + test + "-" + language) {
        EXPECT_TRUE(testing::seed_device(f.options.device_dir,
                                         {contact({"last=Lund", "first=Erik", "mobile=5550201"}),
                                          contact({"last=Ёжиков", "first=Пётр", "mobile=5550202"}),
                                          contact({"last=Егоров", "first=Иван", "mobile=5550203"}),
                                          contact({"file_as=שלום כהן", "mobile=5550204"})}));
        Log log;
        device::DeviceDatabase db(f.options.device_dir + "/device.db", log);
        device::SqliteContactStore store(db);
        const platform::PhoneNumberPlan plan;
        device::VcardImporter importer(db, store, NumberMatcher(kDefaultMatchLength, &plan), false);
        device::ImportReport report;
        std::ifstream in(std::string(KELVARO_FIXTURES) + "/vcard/alphabets.vcf");
        importer.import_stream(in, "alphabets.vcf", report);
        if (language == "ru")
            std::filesystem::copy_file(f.root / "program" / "lang_ru.cfg",
                                       f.root / "program" / "lang.cfg",
                                       std::filesystem::copy_options::overwrite_existing);
        // Name search only: the numbers stay out of the search table.
        f.set("Joint_search", "0");
        f.set("Show_last_used_contact", "0");
    }

    // The list's texts in order, each head's caption in brackets before its first row.
    Texts list() {
        Texts out;
        for (const ContactRecord* r = f.sim().app().contacts.list.first(); r; r = r->next)
            out.push_back((r->head ? "[" + r->letter.str() + "] " : "") + r->list_text.str());
        return out;
    }
    Texts shown() {
        Texts out;
        for (const ContactRecord* r = f.sim().app().contacts.list.first(); r; r = r->next)
            if (r->visible) out.push_back(r->list_text.str());
        return out;
    }

    SimFixture f;
};

TEST(Alphabets, OrderHeadsAndLetterGridInEnglishAndRussian) {
    // Accented Latin letters sort and head with their base letters (ICU files Ł as L with a
    // secondary difference, so "Łukasz" precedes "Lund", both under L); Cyrillic follows Latin
    // and Greek follows Cyrillic whatever the language; Ё sorts and heads with Е; a script
    // without heads goes under "…" at the end.
    const Texts list = {"[D] Dvořák, Jiří",
                        "[G] García Núñez, Lucía",
                        "[L] Lund, Erik",
                        "[M] Müller, Jürgen",
                        "[O] Öztürk, Ali",
                        "[S] Smith, John",
                        "[W] Wiśniewski, Łukasz",
                        "[Е] Егоров, Иван",
                        "Ёжиков, Пётр",
                        "[К] Коваленко, Олексій",
                        "[Т] Тимофеев, Андрей Ёлкин",
                        "[Π] Παπαδόπουλος, Γιώργος",
                        "[…] שלום כהן"};
    const Texts grid = {"D", "G", "L", "M", "O", "S", "W", "Е", "К", "Т", "Π", "…"};
    for (const std::string language : {"en", "ru"}) {
        AlphabetsPhone phone("order", language);
        ASSERT_TRUE(phone.f.sim().start()) << language;
        EXPECT_EQ(phone.list(), list) << language;
        phone.f.sim().tap(30, 20);  // A-Z
        Texts cells;
        for (const SelectorItem& cell : phone.f.sim().app().groups.letter_list.items)
            cells.push_back(cell.text.str());
        EXPECT_EQ(cells, grid) << language;
        EXPECT_EQ(phone.f.log().find("Missed lang string"), std::string::npos) << language;
    }
}

TEST(Alphabets, KeypadFindsNamesOfEveryAlphabetInEitherLanguage) {
    struct Case {
        const char* keys;
        Texts shown;
    };
    const Case cases[] = {
        {"698", {"Öztürk, Ali"}},             // ö counts as o
        {"585", {"Wiśniewski, Łukasz"}},      // ł as l; Lund is 5-8-6
        {"645", {"Тимофеев, Андрей Ёлкин"}},  // т и м on the Cyrillic keys
        {"32", {"Егоров, Иван"}},             // е г
        {"33", {"Ёжиков, Пётр"}},             // ё as е, then ж
        {"344", {"Тимофеев, Андрей Ёлкин"}},  // ё л к
        {"727", {"Παπαδόπουλος, Γιώργος"}},   // π α π on the Greek keys
        {"2497", {"Παπαδόπουλος, Γιώργος"}},  // γ ι ώ ρ: ώ as ω
        {"764", {"Smith, John"}},
    };
    for (const std::string language : {"en", "ru"}) {
        AlphabetsPhone phone("keypad", language);
        ASSERT_TRUE(phone.f.sim().start()) << language;
        for (const Case& c : cases) {
            std::string lines;
            for (const char* k = c.keys; *k; ++k) lines += std::string("key ") + *k + "\n";
            phone.f.run(lines);
            EXPECT_EQ(phone.shown(), c.shown) << language << " " << c.keys;
            phone.f.run("key ESCAPE\n");
        }
    }
}

TEST(Alphabets, TextSearchMatchesAccentedLettersByTheirBase) {
    AlphabetsPhone phone("text", "en");
    ASSERT_TRUE(phone.f.sim().start());
    phone.f.run("type ozt\n");
    EXPECT_EQ(phone.shown(), Texts{"Öztürk, Ali"});
    phone.f.run("type \\b\\b\\b\n");
    phone.f.run("type lukasz\n");  // Ł has no decomposition: ICU's Latin-ASCII gives L
    EXPECT_EQ(phone.shown(), Texts{"Wiśniewski, Łukasz"});
}

}  // namespace
}  // namespace kelvaro
