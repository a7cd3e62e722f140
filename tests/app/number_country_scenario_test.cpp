#include <gtest/gtest.h>

#include "app/app.h"
#include "sim_fixture.h"
#include "support/dump.h"
#include "support/seeded_device.h"

namespace kelvaro {
namespace {

using testing::contact;
using testing::parse_dump;
using testing::SimFixture;

// Mei in Hong Kong and Tom in London; the phone application runs and caller ID is on.
struct AbroadPhone {
    AbroadPhone() : f("numbers-by-country") {
        f.options.screen_width = 240;
        f.options.screen_height = 320;
        EXPECT_TRUE(
            testing::seed_device(f.options.device_dir,
                                 {contact({"first=Mei", "last=Wong", "mobile=+852 9123 4567"}),
                                  contact({"first=Tom", "last=Clarke", "home=+44 20 7946 0958"})}));
        f.set("CallerID", "1");
        f.set("CallerID.phone.with_mask", "0");
        f.set("Show_last_used_contact", "0");
    }
    QJsonObject dump() { return parse_dump(f.sim().dump()); }
    // "name: calls" for every history row, top to bottom.
    std::vector<std::string> history() {
        const QJsonObject d = dump();
        const QJsonArray rows = d["rows"].toArray();
        const QJsonArray nodes = d["history"].toArray();
        std::vector<std::string> out;
        for (int i = 0; i < rows.size() && i < nodes.size(); ++i)
            out.push_back(rows[i].toObject()["list_text"].toString().toStdString() + ": " +
                          std::to_string(nodes[i].toObject()["count"].toInt()));
        return out;
    }
    // Holds a finger on the history row showing this name: the call key of the row.
    std::string call_row(const std::string& name) {
        const QJsonObject d = dump();
        for (const QJsonValue& v : d["rows"].toArray()) {
            const QJsonObject row = v.toObject();
            if (row["list_text"].toString().toStdString() != name) continue;
            const int y = (row["top"].toInt() + row["bottom"].toInt()) / 2 +
                          d["scroll"].toObject()["offset"].toInt();
            return f.run("down 120 " + std::to_string(y) + "\nwait 800\nup 120 " +
                         std::to_string(y) + "\n");
        }
        ADD_FAILURE() << "no row " << name;
        return {};
    }

    SimFixture f;
};

TEST(NumberCountryScenario, MinskAndHongKongKeepTheirOwnRowsAndCalls) {
    AbroadPhone p;
    ASSERT_TRUE(p.f.sim().start());
    p.f.run("phone-app start\nwait 1000\n");
    // A Minsk caller whose last ten digits are Mei's is nobody in the address book.
    p.f.run("call incoming +375(29)123-45-67\n");
    EXPECT_TRUE(p.dump()["call"].toObject()["contact"].isNull());
    p.f.run("call end\nwait 1000\ncall incoming +85291234567\n");
    EXPECT_TRUE(p.dump()["call"].toObject()["contact"].toString().startsWith("Wong"));
    // Tom calls from his London number, written nationally and then internationally.
    p.f.run(
        "call end\nwait 1000\ncall incoming 020-7946-0958\ncall end\nwait 1000\n"
        "call incoming +442079460958\ncall end\nwait 1000\n");

    ASSERT_EQ(p.f.sim().second_start("/history"), 0);
    EXPECT_EQ(p.history(),
              (std::vector<std::string>{"Clarke, Tom: 2", "Wong, Mei: 1", "+375(29)123-45-67: 1"}));
    EXPECT_NE(p.call_row("+375(29)123-45-67").find("dial +375(29)123-45-67\n"), std::string::npos);
    p.f.run("hangup\n");
    ASSERT_EQ(p.f.sim().second_start("/history"), 0);
    EXPECT_NE(p.call_row("Wong, Mei").find("dial +852 9123 4567\n"), std::string::npos);
    p.f.run("hangup\n");
}

}  // namespace
}  // namespace kelvaro
