/*
 * Tests the desktop host's command line. The local parse helper runs a CommandLine with the host
 * options added and, if parsing goes through, converts the result into HostOptions. Words after
 * the first non-option are left for the program. Screen-size defaults and error messages are
 * checked separately.
 */
#include "hosts/device/host_options.h"

#include <gtest/gtest.h>

#include <vector>

#include "hosts/device/command_line.h"

namespace kelvaro::platform {
namespace {

// 1 when the desktop's command line takes args; else 0 with the reason the program prints.
int parse(std::vector<const char*> args, HostOptions& options, std::string& error) {
    // A program name is put first because line.parse takes a complete argv.
    args.insert(args.begin(), "kelvaro");
    CommandLine line("kelvaro", "", "", CommandLine::Options::BeforeWords);
    add_host_options(line, Host::Desktop);
    // Anything the parser prints to stderr becomes the error text. A returned code means parsing
    // stopped, so the helper reports 0.
    testing::internal::CaptureStderr();
    const std::optional<int> code = line.parse(static_cast<int>(args.size()), args.data());
    error = testing::internal::GetCapturedStderr();
    if (code) return 0;
    return read_host_options(line, options, error);
}

// The options end at "/silent", so "--scale 3" belongs to the program. The scale therefore stays
// at its 480x640 default of 1, and the menu bar keeps 52 even though the task bar is 0.
TEST(HostOptions, ReadsOptionsThenLeavesTheProgramWords) {
    HostOptions o;
    std::string error;
    ASSERT_EQ(parse({"--screen", "480x640", "--pixel-format=555", "--program-dir", "/p",
                     "--no-raw-framebuffer", "--task-bar", "0", "/silent", "--scale", "3"},
                    o, error),
              1)
        << error;
    EXPECT_EQ(o.screen_width, 480);
    EXPECT_EQ(o.screen_height, 640);
    EXPECT_EQ(o.pixel_format, 555);
    EXPECT_EQ(o.program_dir, "/p");
    EXPECT_FALSE(o.raw_frame_buffer);
    EXPECT_EQ(o.effective_task_bar(), 0);
    EXPECT_EQ(o.effective_menu_bar(), 52);
    EXPECT_EQ(o.effective_scale(), 1);
    EXPECT_EQ(program_command_line(o.rest), "/silent --scale 3");
}

TEST(HostOptions, HandsetDefaultsFollowTheScreen) {
    struct Case {
        int width, height, scale, bar;
    };
    // Both orientations of 240x320 give scale 2 with a 26-pixel bar; the larger screens give scale
    // 1 with bars of 35 and 52.
    for (Case c : {Case{240, 320, 2, 26}, Case{320, 240, 2, 26}, Case{320, 480, 1, 35},
                   Case{480, 640, 1, 52}}) {
        HostOptions o;
        o.screen_width = c.width;
        o.screen_height = c.height;
        EXPECT_EQ(o.effective_scale(), c.scale) << c.width;
        EXPECT_EQ(o.effective_task_bar(), c.bar) << c.width;
    }
}

TEST(HostOptions, RejectsBadValuesWithTheirName) {
    const std::vector<std::vector<const char*>> bad = {
        {"--screen", "240"},    {"--screen", "0x320"}, {"--pixel-format", "556"},
        {"--orientation", "3"}, {"--scale", "x"},      {"--program-dir"},
        {"--frobnicate", "1"},  {"--task-bar", "-1"},  {"--language", "de"},
        {"--device-dir", ""},
    };
    for (const auto& args : bad) {
        HostOptions o;
        std::string error;
        // Every error must name the offending option, which is the first word of each case.
        EXPECT_EQ(parse(args, o, error), 0) << args[0];
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace kelvaro::platform
