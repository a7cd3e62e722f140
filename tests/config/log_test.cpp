/*
 * Tests Log against a FixedClock, so every time prefix is predictable, writing to a scratch path
 * set in the fixture constructor. The tests cover the threshold rule, the exact line layout and
 * the refusal of empty formats and unopenable paths. They also cover the fallback to the real
 * clock when the clock is null, and whole lines under two writing threads.
 */
#include "config/log.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "support/scratch.h"

namespace kelvaro {
namespace {

// utc_now returns a fixed time, and the expected prefixes match it, so Log stamps its lines from
// utc_now; local_now returns an empty time and tick_count returns 0.
class FixedClock : public platform::Clock {
public:
    uint32_t tick_count() const override { return 0; }
    platform::SystemTime utc_now() const override {
        platform::SystemTime t;
        t.year = 2008, t.month = 5, t.day = 17, t.hour = 9, t.minute = 3, t.second = 41;
        return t;
    }
    platform::SystemTime local_now() const override { return {}; }
};

// Each test gets a fresh Log bound to the fixed clock and to a file in a scratch folder.
struct LogFixture : ::testing::Test {
    FixedClock clock;
    Log log;
    std::string path = (testing::scratch_dir() / "kv_log.txt").string();

    LogFixture() {
        log.set_path(path);
        log.set_clock(&clock);
    }
};

// A line is written only when its level is strictly below the threshold: threshold 3 passes levels
// 0 to 2, and threshold 0 passes nothing. A threshold of -1, which is what a byte of 255 gives
// when read as signed, also blocks everything. write returns 1 even when it filters the line out.
TEST_F(LogFixture, WritesOnlyLevelsBelowTheThreshold) {
    const struct {
        int threshold, level;
        bool written;
    } cases[] = {
        {3, 2, true}, {3, 0, true},  {2, 2, false},  {2, 1, true}, {1, 1, false},
        {1, 0, true}, {0, 0, false}, {-1, 0, false},  // Log_level 255 as a signed byte
    };
    for (const auto& c : cases) {
        // Removing the file first lets its existence show whether this one write happened.
        std::filesystem::remove(path);
        log.set_threshold(static_cast<int8_t>(c.threshold));
        EXPECT_EQ(log.write(c.level, "message %s", "text"), 1);
        EXPECT_EQ(std::filesystem::exists(path), c.written)
            << "threshold " << c.threshold << ", level " << c.level;
    }
}

TEST_F(LogFixture, AppendsLinesWithTheExactPrefix) {
    // The default threshold is 3, so levels 2, 1 and 0 all pass. Each line is appended as
    // "[yyyy-mm-dd hh:mm:ss] (level) text" with printf-style formatting and a line feed.
    EXPECT_EQ(log.threshold(), 3);
    EXPECT_EQ(log.write(2, "*** END ***"), 1);
    EXPECT_EQ(log.write(1, "Missed param: %s", "Tap.delay"), 1);
    EXPECT_EQ(log.write(0, "CID hwnd: %i \"%s\" (%s)", 42, "Phone", "Dialer"), 1);
    EXPECT_EQ(testing::read_file(path),
              "[2008-05-17 09:03:41] (2) *** END ***\n"
              "[2008-05-17 09:03:41] (1) Missed param: Tap.delay\n"
              "[2008-05-17 09:03:41] (0) CID hwnd: 42 \"Phone\" (Dialer)\n");
}

// An empty or null format returns 0 and creates no file. A path naming a folder cannot be opened
// for appending, so that write also returns 0.
TEST_F(LogFixture, EmptyFormatOrUnopenableFileWritesNothing) {
    const std::string empty;  // a format read from somewhere, not a literal
    EXPECT_EQ(log.write(0, empty.c_str()), 0);
    EXPECT_EQ(log.write(0, nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(path));

    log.set_path(testing::scratch_dir().string());  // a folder cannot be appended to
    EXPECT_EQ(log.write(0, "lost"), 0);
}

// With a null clock, Log uses the real clock, so the regex checks only the shape of the prefix,
// not its values.
TEST_F(LogFixture, RealClockWritesAPlausibleUtcPrefix) {
    log.set_clock(nullptr);
    log.write(0, "now");
    std::regex line(R"(\[20\d\d-[01]\d-[0-3]\d [0-2]\d:[0-5]\d:[0-5]\d\] \(0\) now\n)");
    EXPECT_TRUE(std::regex_match(testing::read_file(path), line)) << testing::read_file(path);
}

// Two threads each write 300 lines of 200 identical letters. Every line read back must be one
// writer's whole line, and there must be 600 lines, so none was lost or split.
TEST_F(LogFixture, TwoThreadsNeverInterleaveLines) {
    constexpr int kLines = 300;
    const std::string a(200, 'a'), b(200, 'b');
    auto writer = [&](const std::string& text) {
        for (int i = 0; i < kLines; ++i) log.write(2, "%s %d", text.c_str(), i);
    };
    std::thread first(writer, a), second(writer, b);
    first.join();
    second.join();

    std::istringstream lines(testing::read_file(path));
    std::regex expected("\\[2008-05-17 09:03:41\\] \\(2\\) (a{200}|b{200}) \\d+");
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        ASSERT_TRUE(std::regex_match(line, expected)) << line.substr(0, 60);
    EXPECT_EQ(count, 2 * kLines);
}

}  // namespace
}  // namespace kelvaro
