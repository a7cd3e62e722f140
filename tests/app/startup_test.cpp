#include <gtest/gtest.h>

#include "app/app.h"
#include "sim_fixture.h"

namespace kelvaro {
namespace {

using testing::SimFixture;

TEST(StartUp, SilentStartCreatesTheWindowHidden) {
    SimFixture f("silent");
    f.write("Kelvaro.cfg", "Log_level=3\n");
    ASSERT_TRUE(f.sim().start("/silent"));
    EXPECT_FALSE(f.sim().window().window_visible());
    EXPECT_EQ(f.sim().app().main.window_active, 0);
    f.sim().activate();
    EXPECT_TRUE(f.sim().window().window_visible());
    EXPECT_EQ(f.sim().app().main.window_active, 1);
    EXPECT_EQ(f.sim().finish(), 0);
}

TEST(StartUp, SecondStartWithHistoryReachesTheFirstAndEnds) {
    SimFixture f("second");
    f.write("Kelvaro.cfg", "Log_level=3\n");
    ASSERT_TRUE(f.sim().start("/silent"));
    EXPECT_EQ(f.sim().second_start("/history"), 0);
    EXPECT_TRUE(f.sim().window().window_visible());
    EXPECT_TRUE(f.sim().running());
    EXPECT_EQ(f.sim().finish(), 0);
}

TEST(StartUp, ServicesThatCannotStartEndTheProcessWithOne) {
    SimFixture f("services");
    f.write("Kelvaro.cfg", "Log_level=3\n");
    // The device folder is a file: the phone's services have nowhere to run.
    f.write("../device", "");
    EXPECT_FALSE(f.sim().start());
    EXPECT_EQ(f.sim().exit_code(), 1);
    EXPECT_NE(f.log().find("(0) CoInitializeEx error\n"), std::string::npos) << f.log();
}

TEST(StartUp, LogLinesCarryTheExactPrefix) {
    SimFixture f("prefix");
    f.write("Kelvaro.cfg", "Log_level=3\n");
    ASSERT_TRUE(f.sim().start());
    f.sim().wait(61000);
    EXPECT_EQ(f.sim().finish(), 0);
    EXPECT_NE(f.log().find("[2008-05-17 09:01:01] (2) *** END ***\n"), std::string::npos)
        << f.log();
}

}  // namespace
}  // namespace kelvaro
