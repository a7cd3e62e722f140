#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/app.h"
#include "hosts/device/call_log.h"
#include "hosts/device/device_database.h"
#include "platform/contact_store.h"
#include "platform/shell.h"
#include "sim_fixture.h"
#include "support/bomb_pictures.h"
#include "support/dump.h"
#include "support/seeded_device.h"

namespace kelvaro {
namespace {

using testing::parse_dump;
using testing::SimFixture;
namespace prop = platform::prop;

device::ContactItem person(const std::string& first, const std::string& last,
                           std::map<uint32_t, std::string> more = {}) {
    device::ContactItem item;
    item.texts = std::move(more);
    item.texts[prop::kFirstName] = first;
    item.texts[prop::kLastName] = last;
    return item;
}

// A portrait phone on the default skin with a few contacts; a tap on a row opens its card.
struct ChooserPhone {
    ChooserPhone(const std::string& name, std::vector<device::ContactItem> contacts) : f(name) {
        f.options.screen_width = 240;
        f.options.screen_height = 320;
        EXPECT_TRUE(testing::seed_device(f.options.device_dir, std::move(contacts)));
        for (auto [key, value] : {std::pair{"Timer.resolution", "20"},
                                  {"Show_last_used_contact", "0"},
                                  {"One_tap_contact_select", "1"}})
            f.set(key, value);
    }

    Simulator& sim() { return f.sim(); }
    QJsonObject dump() { return parse_dump(f.sim().dump()); }
    int screen() { return dump()["screen"].toInt(); }
    std::string out() const { return f.out.str(); }
    std::string path(const std::string& file) const { return (f.root / file).string(); }

    QJsonObject record(const QString& list_text) {
        for (const QJsonValue& r : dump()["contacts"].toObject()["records"].toArray())
            if (r.toObject()["list_text"].toString() == list_text) return r.toObject();
        return {};
    }
    uint32_t id_of(const QString& list_text) {
        return static_cast<uint32_t>(record(list_text)["id"].toInt());
    }
    // The middle of the drawn row whose first line is this text, or -1.
    int row_y(const QString& list_text) {
        const QJsonObject d = dump();
        for (const QJsonValue& v : d["rows"].toArray()) {
            const QJsonObject row = v.toObject();
            if (row["list_text"].toString() == list_text)
                return (row["top"].toInt() + row["bottom"].toInt()) / 2 +
                       d["scroll"].toObject()["offset"].toInt();
        }
        return -1;
    }
    // Taps the contact's row and waits for its card to slide in.
    void open_card(const QString& list_text) {
        const int y = row_y(list_text);
        ASSERT_GE(y, 0) << list_text.toStdString();
        sim().tap(120, y, 10);
        sim().wait(1500);
        ASSERT_EQ(screen(), 2);
    }
    // Opens the info menu from its button (the release leaves it open) and taps the item with
    // this action code.
    void info_menu(int code) {
        sim().tap(225, 305, 10);
        ASSERT_EQ(screen(), 4);
        for (const QJsonValue& v : dump()["selector"].toObject()["items"].toArray()) {
            const QJsonObject item = v.toObject();
            if (item["code"].toInt() != code) continue;
            const QJsonArray r = item["rect"].toArray();
            sim().tap((r[0].toInt() + r[2].toInt()) / 2, (r[1].toInt() + r[3].toInt()) / 2, 10);
            return;
        }
        FAIL() << "no info-menu item " << code;
    }
    // The contact's stored picture.
    std::vector<uint8_t> stored_picture(uint32_t id) {
        std::vector<uint8_t> bytes;
        f.sim().app().platform.contacts->read_picture(id, bytes);
        return bytes;
    }
    std::vector<platform::StoreValue> stored(uint32_t id, std::vector<uint32_t> ids) {
        std::vector<platform::StoreValue> values;
        f.sim().app().platform.contacts->get_props(id, ids, values);
        return values;
    }

    SimFixture f;
};

std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(ChoosersScenario, ChangePhotoStoresTheChosenPictureAndKeepsItOnCancelOrABadFile) {
    ChooserPhone p("choosers-photo", {person("Ada", "Lovelace"), person("Alan", "Turing")});
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    const std::string picture = p.path("red photo.png");
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "PNG"));
    const std::string not_picture = p.path("notes.jpg");
    std::ofstream(not_picture) << "these are not the pixels you are looking for";

    ASSERT_TRUE(p.f.sim().start());
    const QString name = "Lovelace, Ada";
    const uint32_t id = p.id_of(name);
    p.open_card(name);
    EXPECT_FALSE(p.dump()["info"].toObject()["photo"].toBool());

    // Chosen: the file's bytes go to the store unchanged; both pictures show it at once.
    p.sim().choose(picture);
    p.info_menu(3);
    EXPECT_NE(p.out().find("file-chooser pictures -> " + picture), std::string::npos) << p.out();
    EXPECT_EQ(p.stored_picture(id), file_bytes(picture));
    EXPECT_TRUE(p.record(name)["has_list_picture"].toBool());
    EXPECT_TRUE(p.dump()["info"].toObject()["photo"].toBool());
    EXPECT_EQ(p.screen(), 2);

    // A file that is no picture is refused with a log line; the photo stays.
    p.sim().choose(not_picture);
    p.info_menu(3);
    EXPECT_NE(p.f.log().find("Photo not changed, the file is not a picture: " + not_picture),
              std::string::npos)
        << p.f.log();
    EXPECT_EQ(p.stored_picture(id), file_bytes(picture));
    EXPECT_TRUE(p.record(name)["has_list_picture"].toBool());
    EXPECT_TRUE(p.dump()["info"].toObject()["photo"].toBool());

    // Cancelled: nothing changes, the pictures are loaded again.
    p.info_menu(3);
    EXPECT_NE(p.out().find("file-chooser pictures -> cancel"), std::string::npos);
    EXPECT_EQ(p.stored_picture(id), file_bytes(picture));
    EXPECT_TRUE(p.record(name)["has_list_picture"].toBool());
    EXPECT_TRUE(p.dump()["info"].toObject()["photo"].toBool());
    // The other contact never had its picture touched.
    EXPECT_TRUE(p.stored_picture(p.id_of("Turing, Alan")).empty());
}

// A picture file that declares more pixels than the limit is refused before it is decoded, from
// the photo chooser and from the editor.
TEST(ChoosersScenario, PicturesDeclaringTooManyPixelsAreRefused) {
    ChooserPhone p("choosers-bomb", {person("Ada", "Lovelace")});
    const std::string bomb = p.path("bomb.jpg");
    const std::vector<uint8_t> bytes = testing::bomb_jpeg(16000, 16000);
    std::ofstream(bomb, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(p.f.sim().start());
    const QString name = "Lovelace, Ada";
    const uint32_t id = p.id_of(name);
    p.open_card(name);

    p.sim().choose(bomb);
    p.info_menu(3);
    EXPECT_NE(p.f.log().find("Photo not changed, the picture declares too many pixels: " + bomb),
              std::string::npos)
        << p.f.log();
    EXPECT_TRUE(p.stored_picture(id).empty());

    p.sim().edit({"photo=" + bomb}, true);
    p.info_menu(0);
    EXPECT_NE(p.out().find("contact-editor: photo: " + bomb +
                           ": the picture declares 16000x16000 pixels, over the limit of 16 "
                           "million -> cancel"),
              std::string::npos)
        << p.out();
    EXPECT_TRUE(p.stored_picture(id).empty());
}

TEST(ChoosersScenario, ChangeRingtoneKeepsOwnChoicesAndRecomputesCategoryRingtones) {
    // The contact still has the ringtone of a category it has left.
    ChooserPhone p(
        "choosers-ringtone",
        {person("Ada", "Lovelace",
                {{prop::kCategories, "Friends"}, {prop::kRingtone, "/sounds/Old.mp3"}})});
    p.f.write("ringtones.dat", "friends=/sounds/Friends.mp3\nWork=/sounds/Old.mp3\n");
    ASSERT_TRUE(p.f.sim().start());
    const QString name = "Lovelace, Ada";
    const uint32_t id = p.id_of(name);
    auto ringtone = [&] { return p.record(name)["ringtone"].toString().toStdString(); };
    auto stored = [&] { return p.stored(id, {prop::kRingtone})[0].text; };
    p.open_card(name);

    struct Step {
        const char* chosen;  // nullptr: cancelled
        const char* ringtone;
    };
    const Step steps[] = {
        // Cancelled on a category ringtone: recomputed from the categories the contact has.
        {nullptr, "/sounds/Friends.mp3"},
        // The category's file chosen again is the category's ringtone, not the contact's own.
        {"/sounds/friends.MP3", "/sounds/Friends.mp3"},
        // A file of the contact's own, kept through a cancelled chooser.
        {"/home/ada/My tunes/bell.wav", "/home/ada/My tunes/bell.wav"},
        {nullptr, "/home/ada/My tunes/bell.wav"},
        // Any character of a path is kept; a path longer than the phone can open is not taken.
        {"/home/ada/\xe9\x88\xb4.wav", "/home/ada/\xe9\x88\xb4.wav"},
        {"/home/ada/long-path-of-more-than-255-characters-xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
         "x"
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx.wav",
         "/home/ada/\xe9\x88\xb4.wav"},
    };
    for (const Step& step : steps) {
        p.sim().choose(step.chosen ? std::optional<std::string>(step.chosen) : std::nullopt);
        p.info_menu(11);
        const std::string shown = step.chosen ? step.chosen : "cancel";
        EXPECT_NE(p.out().find("file-chooser *.mp3;*.wav;*.mid;*.mmf|*.* -> " + shown),
                  std::string::npos)
            << p.out();
        EXPECT_EQ(ringtone(), step.ringtone) << shown;
        EXPECT_EQ(stored(), step.ringtone) << shown;
    }
    EXPECT_NE(p.f.log().find("Ringtone not taken"), std::string::npos) << p.f.log();
}

// A phone whose call log holds one call from a number no contact has (by default).
struct HistoryPhone : ChooserPhone {
    static constexpr const char* kNumber = "+44 20 7946 0321";

    HistoryPhone(const std::string& name, std::vector<device::ContactItem> contacts,
                 const char* number = kNumber)
        : ChooserPhone(name, std::move(contacts)) {
        Log log;
        device::DeviceDatabase db(f.options.device_dir + "/device.db", log);
        device::CallLogTable calls(db);
        platform::CallLogEntry call;
        call.start = call.end = 134'000'000'000'000'000ull;
        call.kind = 0;  // missed
        call.number = number;
        EXPECT_EQ(calls.add(call), 1);
    }
    // The history group, and a tap on its one row.
    void tap_history_row() {
        sim().tap(150, 310, 10);
        ASSERT_TRUE(dump()["group"].toObject()["history_mode"].toBool());
        const QJsonArray rows = dump()["rows"].toArray();
        ASSERT_EQ(rows.size(), 1);
        const QJsonObject row = rows[0].toObject();
        sim().tap(120,
                  (row["top"].toInt() + row["bottom"].toInt()) / 2 +
                      dump()["scroll"].toObject()["offset"].toInt(),
                  10);
    }
};

TEST(ChoosersScenario, HistoryNumberGoesIntoTheWorkSlotThatIsFree) {
    struct Case {
        const char* business;
        const char* business2;
        const char* enabled;
        uint32_t written;  // 0: nowhere
    };
    const Case cases[] = {
        {nullptr, nullptr, "mobile,work,home,other,cancel", prop::kBusiness},
        {"555 0101", nullptr, "mobile,work,home,other,cancel", prop::kBusiness2},
        {"555 0101", "555 0102", "mobile,home,other,cancel", 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::map<uint32_t, std::string> fields;
        if (c.business) fields[prop::kBusiness] = c.business;
        if (c.business2) fields[prop::kBusiness2] = c.business2;
        HistoryPhone p("choosers-work-" + std::to_string(n++), {person("Bea", "Worker", fields)});
        ASSERT_TRUE(p.f.sim().start());
        const uint32_t id = p.id_of("Worker, Bea");
        p.sim().answer(platform::kResultNo);
        p.sim().pick(id);
        p.sim().phone_type(platform::kPhoneTypeWork);
        p.tap_history_row();
        EXPECT_NE(p.out().find("contact-chooser Add to contact -> " + std::to_string(id)),
                  std::string::npos)
            << p.out();
        const std::string answer = c.written ? "work" : "cancel";
        EXPECT_NE(p.out().find(std::string("phone-type ") + c.enabled +
                               " (What kind of number is it?) -> " + answer),
                  std::string::npos)
            << p.out();
        const auto values = p.stored(id, {prop::kBusiness, prop::kBusiness2});
        EXPECT_EQ(values[0].text, c.written == prop::kBusiness ? HistoryPhone::kNumber
                                                               : (c.business ? c.business : ""));
        EXPECT_EQ(values[1].text, c.written == prop::kBusiness2 ? HistoryPhone::kNumber
                                                                : (c.business2 ? c.business2 : ""));
        // The record shows the added number at once.
        bool listed = false;
        for (const QJsonValue& v : p.record("Worker, Bea")["phones"].toArray())
            listed |= v.toObject()["number"].toString() == HistoryPhone::kNumber;
        EXPECT_EQ(listed, c.written != 0);
    }
}

TEST(ChoosersScenario, HistoryNumberBecomesANewContactOrNothingWhenCancelled) {
    HistoryPhone p("choosers-history-new", {person("Bea", "Worker")});
    ASSERT_TRUE(p.f.sim().start());
    const int count = p.dump()["contacts"].toObject()["count"].toInt();
    const uint32_t id = p.id_of("Worker, Bea");

    // Cancel in the question, in the contact chooser and in the phone-type question.
    p.sim().answer(platform::kResultCancel);
    p.tap_history_row();
    p.sim().answer(platform::kResultNo);
    p.sim().pick(0);
    p.tap_history_row();
    p.sim().answer(platform::kResultNo);
    p.sim().pick(id);
    p.sim().phone_type(platform::kPhoneTypeCancel);
    p.tap_history_row();
    EXPECT_NE(p.out().find("contact-chooser Add to contact -> cancel"), std::string::npos);
    EXPECT_NE(p.out().find("phone-type mobile,work,home,other,cancel (What kind of number is "
                           "it?) -> cancel"),
              std::string::npos)
        << p.out();
    EXPECT_EQ(p.dump()["contacts"].toObject()["count"].toInt(), count);
    EXPECT_TRUE(p.record("Worker, Bea")["phones"].toArray().isEmpty());

    // Yes: the editor opens on a new contact with the number as its mobile number.
    p.sim().answer(platform::kResultYes);
    p.sim().edit({"first=Carl", "last=Caller"}, true);
    p.tap_history_row();
    // The buttons say what they do.
    EXPECT_NE(p.out().find("message-box Save number: Save this number as a new contact"),
              std::string::npos)
        << p.out();
    EXPECT_NE(p.out().find("[New contact|Add to existing|Cancel] -> yes"), std::string::npos)
        << p.out();
    EXPECT_EQ(p.dump()["contacts"].toObject()["count"].toInt(), count + 1);
    const QJsonArray phones = p.record("Caller, Carl")["phones"].toArray();
    ASSERT_EQ(phones.size(), 1);
    EXPECT_EQ(phones[0].toObject()["number"].toString(), HistoryPhone::kNumber);
}

TEST(ChoosersScenario, AWithheldNumberIsNotOfferedAsANewContact) {
    HistoryPhone p("choosers-history-withheld", {person("Bea", "Worker")}, "");
    ASSERT_TRUE(p.f.sim().start());
    p.tap_history_row();
    EXPECT_EQ(p.out().find("message-box"), std::string::npos) << p.out();
}

}  // namespace
}  // namespace kelvaro
