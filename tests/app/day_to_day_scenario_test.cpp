// The screens as a person uses them: start windows, photos after calls, the group head, a search
// kept in sight, the letter grid by tap and by drag, and call back on the caller-ID screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app.h"
#include "render/bitmap_font.h"
#include "sample_contacts.h"
#include "sim_fixture.h"
#include "support/dump.h"
#include "support/seeded_device.h"

namespace kelvaro {
namespace {

using testing::contact;
using testing::parse_dump;
using testing::SimFixture;

// A portrait phone on the default skin: the list's top bar holds A-Z, Groups, Search and Menu
// (each 60 x 40), the function buttons All, Fav, Recent and Call lie along the bottom; the list's
// area begins under the top bar at y = 40.
struct Person {
    Person(const std::string& name, std::vector<device::ContactItem> contacts) : f(name) {
        EXPECT_TRUE(testing::seed_device(f.options.device_dir, contacts));
        for (auto [key, value] : {std::pair{"Timer.resolution", "20"},
                                  {"Slide.min_width", "60"},
                                  {"Slide.max_height", "20"},
                                  {"Tap.max_width", "15"},
                                  {"Tap.max_height", "13"},
                                  {"Show_last_used_contact", "0"},
                                  {"Log_level", "3"}})
            f.set(key, value);
    }
    Person(const std::string& name, int contacts)
        : Person(name, device::sample_contacts(contacts, 3, false)) {}

    bool start() { return f.sim().start(); }
    std::string run(const std::string& lines) { return f.run(lines); }
    QJsonObject dump() { return parse_dump(f.sim().dump()); }
    int screen() { return dump()["screen"].toInt(); }
    int group_kind() { return dump()["group"].toObject()["kind"].toInt(); }
    QJsonObject selector() { return dump()["selector"].toObject(); }
    bool visible() { return dump()["window"].toObject()["visible"].toBool(); }
    void tap_centre(const QJsonArray& rect) {
        f.sim().tap((rect[0].toInt() + rect[2].toInt()) / 2,
                    (rect[1].toInt() + rect[3].toInt()) / 2);
    }

    SimFixture f;
};

TEST(DayToDay, StartWindowsOneAndTwoOpenOverALaidOutList) {
    for (const char* window : {"1", "2"}) {
        Person p(std::string("daily-start-") + window, 40);
        p.f.set("Start_window", window);
        ASSERT_TRUE(p.start());
        QJsonObject d = p.dump();
        EXPECT_EQ(d["screen"].toInt(), window[0] == '1' ? 1 : 3);
        EXPECT_GT(d["scroll"].toObject()["content"].toInt(), 320) << window;
        const QJsonArray items = p.selector()["items"].toArray();
        // The letters of 40 contacts, or the groups' fixed rows and the categories found.
        EXPECT_GT(items.size(), window[0] == '1' ? 5 : 4) << window;
        p.run("key ESCAPE\n");
        d = p.dump();
        EXPECT_EQ(d["screen"].toInt(), 0);
        EXPECT_EQ(d["group"].toObject()["kind"].toInt(), 0);
        EXPECT_GE(d["rows"].toArray().size(), 4) << window;
    }
}

TEST(DayToDay, AContactWithoutPhotoNeverShowsAnotherOnesPhoto) {
    const std::string photo = std::string(KELVARO_FIXTURES) + "/vcard/photo.png";
    Person p("daily-photo", {contact({"first=Anna", "last=Archer", "mobile=5550100"}),
                             contact({"first=Boris", "last=Brook", "mobile=5550111"})});
    p.f.set("CallerID", "1");
    ASSERT_TRUE(p.start());
    p.run("phone-app start\nwait 1000\n");
    // Anna's card (her row under the letter head A); her photo changed from the info menu.
    p.f.sim().tap(100, 40 + 22 + 23);
    p.run("key ENTER\nwait 1000\n");
    ASSERT_EQ(p.screen(), 2);
    ASSERT_TRUE(p.dump()["current"].toObject()["list_text"].toString().startsWith("Archer"));
    const SkinButton& more = p.f.sim().app().skin.ContactInfo_menu_button;
    p.f.sim().tap((more.rect.left + more.rect.right) / 2, (more.rect.top + more.rect.bottom) / 2);
    ASSERT_EQ(p.screen(), 4);
    for (const QJsonValue& item : p.selector()["items"].toArray()) {
        if (item.toObject()["code"].toInt() != 3) continue;  // change photo
        p.run("choose " + photo + "\n");
        p.tap_centre(item.toObject()["rect"].toArray());
        break;
    }
    ASSERT_EQ(p.screen(), 2);
    ASSERT_TRUE(p.dump()["info"].toObject()["photo"].toBool());
    // A call from Anna, answered and ended; then Boris, who has no photo.
    p.run("call incoming 5550100\nkey TALK\ncall connect\nwait 2000\nhangup\nwait 500\nstart\n");
    ASSERT_TRUE(p.visible());
    ASSERT_EQ(p.screen(), 0);
    p.f.sim().tap(100, 40 + 2 * (22 + 46) - 23);
    p.run("key ENTER\nwait 1000\n");
    ASSERT_EQ(p.screen(), 2);
    QJsonObject d = p.dump();
    EXPECT_TRUE(d["current"].toObject()["list_text"].toString().startsWith("Brook"));
    EXPECT_FALSE(d["info"].toObject()["photo"].toBool());
    p.f.sim().tap((more.rect.left + more.rect.right) / 2, (more.rect.top + more.rect.bottom) / 2);
    for (const QJsonValue& item : p.selector()["items"].toArray())
        EXPECT_NE(item.toObject()["code"].toInt(), 4) << "Delete photo offered for Boris";
}

TEST(DayToDay, TheGroupHeadAnswersATapWhereItIsDrawn) {
    for (const char* on_top : {"0", "1"}) {
        Person p(std::string("daily-head-") + on_top, 120);
        p.f.set("Selected_group_header_on_top", on_top);
        ASSERT_TRUE(p.start());
        p.f.sim().tap(90, 300);  // Fav
        ASSERT_EQ(p.group_kind(), 3);
        // Under the top bar, in both positions: the top bar's buttons keep their place.
        EXPECT_EQ(p.dump()["head_top"].toInt(), 40) << on_top;
        p.f.sim().tap(120, 40 + 15);
        EXPECT_EQ(p.group_kind(), 0) << on_top;
        EXPECT_EQ(p.screen(), 0);
    }
}

TEST(DayToDay, ASearchStaysInSightAndBackClearsIt) {
    Person p("daily-search", 120);
    ASSERT_TRUE(p.start());
    // Digits typed with the keypad hidden; the list scrolled under the header.
    p.run("key 2\n");
    ASSERT_EQ(p.group_kind(), 10);
    EXPECT_FALSE(p.dump()["search"].toObject()["keypad"].toBool());
    p.run("drag 120 250 120 60 300 10\nwait 2000\n");
    QJsonObject d = p.dump();
    ASSERT_LT(d["scroll"].toObject()["offset"].toInt(), 0);
    EXPECT_EQ(d["head_top"].toInt(), 40);
    EXPECT_TRUE(d["group"].toObject()["header"].toString().endsWith(": 2"));
    // Back clears the search and leaves the program in front; the next Back hides it.
    p.run("key ESCAPE\n");
    EXPECT_EQ(p.group_kind(), 0);
    EXPECT_TRUE(p.visible());
    p.run("key ESCAPE\n");
    EXPECT_FALSE(p.visible());
}

TEST(DayToDay, KeyboardLettersSearchTextAndBackspaceDeletes) {
    Person p("daily-typing", {contact({"first=Anna", "last=Archer", "mobile=5550100"}),
                              contact({"first=Boris", "last=Brook", "mobile=5550111"}),
                              contact({"first=Вера", "last=Ванина", "mobile=5550122"}),
                              contact({"first=Ali", "last=Öztürk", "mobile=5550133"})});
    ASSERT_TRUE(p.start());
    p.run("type Bor\n");
    QJsonObject d = p.dump();
    EXPECT_EQ(d["group"].toObject()["kind"].toInt(), 12);
    EXPECT_EQ(d["search"].toObject()["text"].toString(), "bor");
    ASSERT_EQ(d["rows"].toArray().size(), 1);
    p.run("type \\b\\b\\b\n");
    EXPECT_EQ(p.group_kind(), 0);
    p.run("type ВЕР\n");
    d = p.dump();
    EXPECT_EQ(d["search"].toObject()["text"].toString(), QString::fromUtf8("вер"));
    ASSERT_EQ(d["rows"].toArray().size(), 1);
    // A letter the old code page lacks is typed as it is; a character that is no letter is not.
    p.run("type \\b\\b\\b\n");
    p.run("type Öz1\n");
    d = p.dump();
    EXPECT_EQ(d["search"].toObject()["text"].toString(), QString::fromUtf8("Öz"));
    ASSERT_EQ(d["rows"].toArray().size(), 1);
}

// 300 sample contacts head more letters than a screen of cells holds.
TEST(DayToDay, TheLetterGridTakesATapThenATapAndScrollsUnderADrag) {
    Person p("daily-letters", 300);
    ASSERT_TRUE(p.start());
    p.f.sim().tap(30, 20);  // A-Z: the release on the button keeps the grid open
    ASSERT_EQ(p.screen(), 1);
    QJsonArray cells = p.selector()["items"].toArray();
    ASSERT_GT(p.selector()["content"].toInt(), 320);
    // Dragged up until it stops: the last letter comes into sight.
    for (int i = 0; i < 4; ++i) p.run("drag 100 280 100 60 200 10\n");
    ASSERT_EQ(p.screen(), 1);
    QJsonObject grid = p.selector();
    const int offset = grid["scroll"].toInt();
    EXPECT_EQ(offset, 320 - grid["content"].toInt());
    const QJsonArray last = cells.last().toObject()["rect"].toArray();
    EXPECT_LE(last[3].toInt() + offset, 319);
    // A tap on it chooses it: the list scrolls to its head.
    p.f.sim().tap((last[0].toInt() + last[2].toInt()) / 2,
                  (last[1].toInt() + last[3].toInt()) / 2 + offset);
    EXPECT_EQ(p.screen(), 0);
    p.run("wait 3000\n");
    const QString letter = cells.last().toObject()["text"].toString();
    QJsonObject d = p.dump();
    bool shown = false;
    for (const QJsonValue& row : d["rows"].toArray())
        shown = shown || row.toObject()["list_text"].toString().startsWith(letter);
    EXPECT_TRUE(shown) << letter.toStdString();
}

TEST(DayToDay, AfterACallTheListComesBackWhereItWas) {
    Person p("daily-come-back", 120);
    ASSERT_TRUE(p.start());
    p.run("drag 120 250 120 60 300 10\nwait 2000\nkey DOWN\nwait 1000\n");
    QJsonObject before = p.dump();
    const QString name = before["current"].toObject()["list_text"].toString();
    ASSERT_FALSE(name.isEmpty());
    ASSERT_LT(before["scroll"].toObject()["offset"].toInt(), 0);
    const std::string out = p.run("key TALK\n");
    ASSERT_NE(out.find("dial "), std::string::npos) << out;
    ASSERT_FALSE(p.visible());
    p.run("hangup\nwait 500\nstart\n");
    ASSERT_TRUE(p.visible());
    QJsonObject after = p.dump();
    EXPECT_EQ(after["screen"].toInt(), 0);
    EXPECT_EQ(after["current"].toObject()["list_text"].toString(), name);
    EXPECT_EQ(after["scroll"].toObject()["offset"].toInt(),
              before["scroll"].toObject()["offset"].toInt());
}

TEST(DayToDay, CallBackIsNoChoiceForAWithheldCaller) {
    Person p("daily-withheld", {contact({"first=Anna", "last=Archer", "mobile=5550100"})});
    p.f.set("CallerID", "1");
    p.f.set("Recall.delay", "3");
    ASSERT_TRUE(p.start());
    p.run("phone-app start\nwait 1000\ncall incoming withheld\n");
    ASSERT_EQ(p.screen(), 50);
    const SkinButton* recall = nullptr;
    for (const SkinButton& b : p.f.sim().app().skin.CallerID_button)
        if (b.function == 3) recall = &b;
    ASSERT_NE(recall, nullptr);
    const std::string out =
        p.run("tap " + std::to_string((recall->rect.left + recall->rect.right) / 2) + " " +
              std::to_string((recall->rect.top + recall->rect.bottom) / 2) + "\n");
    EXPECT_EQ(out.find("dial"), std::string::npos) << out;
    EXPECT_EQ(out.find("system-key 0x73"), std::string::npos) << out;
    EXPECT_EQ(p.screen(), 50);
    EXPECT_TRUE(p.dump()["call"].toObject()["pending"].toBool());
}

}  // namespace
}  // namespace kelvaro

namespace kelvaro {
namespace {

// Every caption of the default skins lies inside its button, in English and in Russian, at the
// four screen sizes they are made for; the overlays over the list hide at least 85 % of it.
TEST(DefaultSkins, CaptionsFitTheirButtonsAndOverlaysHideTheList) {
    const struct { int w, h; } sizes[] = {{240, 320}, {320, 240}, {320, 480}, {480, 640}};
    for (const auto& size : sizes) {
        for (const char* language : {"en", "ru"}) {
            const std::string name = "daily-skin-" + std::to_string(size.w) + "x" +
                                     std::to_string(size.h) + "-" + language;
            SimFixture f(name);
            f.options.screen_width = size.w;
            f.options.screen_height = size.h;
            if (std::string(language) == "ru")
                std::filesystem::copy_file(f.root / "program" / "lang_ru.cfg",
                                           f.root / "program" / "lang.cfg",
                                           std::filesystem::copy_options::overwrite_existing);
            ASSERT_TRUE(f.sim().start()) << name;
            const SkinData& skin = f.sim().app().skin;
            std::vector<const SkinButton*> buttons = {
                &skin.ContactList_abc_select_button, &skin.ContactList_group_select_button,
                &skin.ContactList_main_menu_button,  &skin.ContactList_keyboard_button,
                &skin.ContactInfo_call_button,       &skin.ContactInfo_menu_button,
                &skin.CallerID_answer_button,        &skin.CallerID_reject_button};
            for (const auto* list : {&skin.ContactList_button, &skin.ContactList_button_sel})
                for (const SkinButton& b : *list) buttons.push_back(&b);
            for (const auto* info : {&skin.ContactInfo_button, &skin.ContactInfo_button_sel})
                for (const SkinButton& b : *info) buttons.push_back(&b);
            for (const auto* caller : {&skin.CallerID_button, &skin.CallerID_button_sel})
                for (const SkinButton& b : *caller) buttons.push_back(&b);
            auto fits = [&](const SkinElement& look, const Rect& r, const TextString& caption) {
                if (caption.empty()) return;
                EXPECT_NE(caption.c_str()[0], '@') << name << ": " << caption.c_str();
                ASSERT_NE(look.text_font_ref, nullptr) << name << ": " << caption.c_str();
                EXPECT_LE(text_width(*look.text_font_ref, caption.view()), r.width())
                    << name << ": " << caption.c_str();
                EXPECT_LE(look.text_font_ref->height, r.height())
                    << name << ": " << caption.c_str();
            };
            // A selected twin is drawn in its button's rectangle.
            auto rect_of = [&](const SkinButton* b) -> const Rect& {
                for (size_t i = 0; i < skin.ContactList_button.size(); ++i)
                    if (b == &skin.ContactList_button_sel[i])
                        return skin.ContactList_button[i].rect;
                for (size_t i = 0; i < skin.ContactInfo_button.size(); ++i)
                    if (b == &skin.ContactInfo_button_sel[i])
                        return skin.ContactInfo_button[i].rect;
                for (size_t i = 0; i < skin.CallerID_button.size(); ++i)
                    if (b == &skin.CallerID_button_sel[i]) return skin.CallerID_button[i].rect;
                return b->rect;
            };
            for (const SkinButton* b : buttons) fits(*b, rect_of(b), b->text);
            const SkinKeyboard& pad = skin.ContactList_keyboard;
            for (int i = 0; i < SkinKeyboard::kKeys; ++i)
                fits(pad, pad.button_rect[i], pad.button_text[i]);
            for (const SkinBackground* overlay :
                 {&skin.AbcSelect_background, &skin.GroupSelect_background,
                  &skin.ContactInfo_menu_background, &skin.ContactList_main_menu_background})
                EXPECT_LE((overlay->style >> 4) * 100, 15 * 16) << name;
            EXPECT_EQ(f.log().find("Missed lang string"), std::string::npos) << name;
        }
    }
}

}  // namespace
}  // namespace kelvaro
