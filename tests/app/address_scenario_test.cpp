// Postal addresses on the phone: the card's second block lists them under the company, and the
// info menu shows each on a map through the desktop's opener, the address percent-encoded in
// one argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/actions.h"
#include "app/app.h"
#include "hosts/device/contact_fields.h"
#include "sim_fixture.h"
#include "support/dump.h"
#include "support/seeded_device.h"

namespace kelvaro {
namespace {

using testing::parse_dump;
using testing::SimFixture;

device::ContactItem contact(const std::vector<std::string>& fields) {
    device::ContactItem item;
    std::string error;
    for (const std::string& field : fields)
        EXPECT_TRUE(device::apply_field(item, field, error)) << field << ": " << error;
    return item;
}

const std::vector<std::string> kTwoAddresses = {
    "first=Åsa",
    "last=Lindqvist",
    "company=Göteborgs Hamn och Sjöfartsförvaltning",
    "job_title=Hamnkapten",
    "mobile=+46 31 555 0101",
    "home_street=Östra Hamngatan 42, uppgång B, lägenhet 1102\nc/o Bergström",
    "home_city=Göteborg",
    "home_postcode=411 09",
    "home_country=Sverige",
    "work_street=Skeppsbron 5–6, Packhuset, tredje våningen",
    "work_city=Göteborg",
    "work_region=Västra Götalands län",
    "work_postcode=411 21",
};

// The contact's card at both screen sizes of the portrait skins: the company line, then each
// address as a block of lines. The screenshots are kept for a look.
TEST(AddressScenario, CardListsTheAddressesUnderTheCompany) {
    for (const auto& [w, h] : {std::pair{240, 320}, std::pair{480, 640}}) {
        const std::string name = "addresses-card-" + std::to_string(w) + "x" + std::to_string(h);
        SimFixture f(name);
        f.options.screen_width = w;
        f.options.screen_height = h;
        ASSERT_TRUE(testing::seed_device(f.options.device_dir, {contact(kTwoAddresses)}));
        ASSERT_TRUE(f.sim().start());
        f.sim().app().contacts.current = f.sim().app().contacts.list.first();
        const std::string shot = (f.root / "card.png").string();
        // Then the second block dragged up by a few lines.
        const std::string dragged = (f.root / "card-dragged.png").string();
        const int y = h * 260 / 320;
        f.run("key ENTER\nwait 1000\nscreenshot " + shot + "\n");
        f.run("drag 120 " + std::to_string(y) + " 120 " + std::to_string(y - h / 5) +
              " 300 6\nwait 100\nscreenshot " + dragged + "\n");
        const QJsonObject d = parse_dump(f.sim().dump());
        ASSERT_EQ(d["screen"].toInt(), 2) << name;
        EXPECT_LT(d["info"].toObject()["offsets"].toArray()[1].toArray()[1].toInt(), 0) << name;
        EXPECT_EQ(d["info"].toObject()["text2"].toString().toStdString(),
                  "Göteborgs Hamn och Sjöfartsförvaltning (Hamnkapten)\n"
                  "Home: Östra Hamngatan 42, uppgång B, lägenhet 1102\nc/o Bergström\n"
                  "411 09 Göteborg\nSverige\n"
                  "Work: Skeppsbron 5–6, Packhuset, tredje våningen\n411 21 Göteborg\n"
                  "Västra Götalands län")
            << name;
        EXPECT_TRUE(std::filesystem::exists(shot) && std::filesystem::exists(dragged)) << name;
    }
}

// The info menu offers the addresses the contact has; each starts the opener with the search
// URI, whatever the address holds.
TEST(AddressScenario, MapOpensTheAddressInOneEncodedArgument) {
    SimFixture f("addresses-map");
    ASSERT_TRUE(testing::seed_device(
        f.options.device_dir,
        {contact({"first=Eve", "home_street=1 \"Main\" St; rm -rf ~ & $(id)\n2nd floor",
                  "home_city=Zürich", "home_postcode=8001", "other_street=-oProxy=x"})}));
    ASSERT_TRUE(f.sim().start());
    App& app = f.sim().app();
    app.contacts.current = app.contacts.list.first();
    f.run("key ENTER\nwait 1000\ntap 220 296\n");
    std::vector<int> codes;
    for (const QJsonValue& item :
         parse_dump(f.sim().dump())["selector"].toObject()["items"].toArray())
        codes.push_back(item.toObject()["code"].toInt());
    EXPECT_NE(std::find(codes.begin(), codes.end(), 12), codes.end());
    EXPECT_EQ(std::find(codes.begin(), codes.end(), 13), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), 14), codes.end());

    const size_t before = f.out.str().size();
    app.actions.info_menu_action(InfoMenuItem::MapHome);
    EXPECT_NE(f.out.str().find("exec xdg-open https://www.openstreetmap.org/search?query=1%20%22"
                               "Main%22%20St%3B%20rm%20-rf%20~%20%26%20%24%28id%29%2C%202nd%20"
                               "floor%2C%208001%20Z%C3%BCrich\n",
                               before),
              std::string::npos)
        << f.out.str().substr(before);

    // An address that would begin the argument with "-" is not passed.
    f.sim().app().settings.Map_parameters_format = "%q";
    const size_t later = f.out.str().size();
    app.actions.info_menu_action(InfoMenuItem::MapOther);
    const std::string said = f.out.str().substr(later);
    EXPECT_EQ(said.find("exec "), std::string::npos) << said;
    EXPECT_NE(said.find("message-box Not opened: Not started:"), std::string::npos) << said;
}

}  // namespace
}  // namespace kelvaro
