#include <gtest/gtest.h>

#include <set>

#include "app/app.h"
#include "hosts/device/emulated_display.h"
#include "sim_fixture.h"

namespace kelvaro {
namespace {

using testing::SimFixture;

TEST(Splash, MissingSkinShowsTheErrorBoxAndEndsWithOne) {
    SimFixture f("missing-skin");
    f.write("Kelvaro.cfg", "Log_level=3\nCurrent_skin=skins\\Blue\n");
    EXPECT_FALSE(f.sim().start());
    EXPECT_EQ(f.sim().exit_code(), 1);
    EXPECT_EQ(f.out.str(),
              "message-box Error: No \"skins\\Blue\" skin for 320x240 screens -> ok\n");
    EXPECT_EQ(f.log().find("INITIALIZATION OK"), std::string::npos);
}

// The first screen as the display shows it, in 5 bits per component (what both formats keep).
std::vector<uint32_t> shown_screen(const std::string& name, int pixel_format, bool raw) {
    SimFixture f(name);
    f.options.pixel_format = pixel_format;
    f.options.raw_frame_buffer = raw;
    f.write("Kelvaro.cfg", "Current_skin=skins\\Default\n");
    EXPECT_TRUE(f.sim().start()) << name;
    const platform::EmulatedDisplay& display = f.sim().display();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < display.height(); ++y) {
        for (int x = 0; x < display.width(); ++x) pixels.push_back(display.rgb_at(x, y) & 0xF8F8F8);
    }
    EXPECT_GE(display.frames(), 1u);
    return pixels;
}

TEST(Splash, EveryFrameBufferPathShowsTheSamePicture) {
    std::vector<uint32_t> reference = shown_screen("rgb565-raw", 565, true);
    // A real picture, not an empty screen.
    EXPECT_GT(std::set<uint32_t>(reference.begin(), reference.end()).size(), 8u);
    EXPECT_EQ(shown_screen("rgb565-game", 565, false), reference);
    // Translucent and anti-aliased pixels blend in the 565 field split, so a 555 display is
    // compared with itself across the two paths.
    const std::vector<uint32_t> rgb555 = shown_screen("rgb555-raw", 555, true);
    EXPECT_EQ(shown_screen("rgb555-game", 555, false), rgb555);
}

TEST(Splash, SilentStartDrawsNothingUntilShown) {
    SimFixture f("silent-splash");
    f.write("Kelvaro.cfg", "Current_skin=skins\\Default\n");
    ASSERT_TRUE(f.sim().start("/silent"));
    EXPECT_EQ(f.sim().display().frames(), 0u);
    f.sim().activate();
    EXPECT_EQ(f.sim().display().frames(), 1u);
    std::string dump = f.sim().dump();
    EXPECT_NE(dump.find("\"skin\":{\"folder\":\"skins/Default_qvga/\",\"fonts\":[\"Font0\""),
              std::string::npos)
        << dump;
}

}  // namespace
}  // namespace kelvaro
