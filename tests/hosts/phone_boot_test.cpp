/*
 * Tests the phone's startup shortcuts. shortcut_command parses the "LENGTH#command" text.
 * boot_phone starts every entry of a startup folder in name order and returns one line for each.
 * The argv_record helper writes its arguments NUL-separated to a file, so the test can see how a
 * command was split into words and confirm that no shell ran.
 */
#include "hosts/device/phone_boot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/scratch.h"

namespace kelvaro::device {
namespace {

namespace fs = std::filesystem;

// The decimal length before '#' limits the command to that many bytes, or to all the bytes when
// fewer follow. Newlines and carriage returns are kept. A missing, negative or overflowing length
// makes the text no shortcut.
TEST(PhoneBoot, ShortcutCommandIsTheLengthAfterTheHash) {
    const struct {
        std::string text;
        bool shortcut;
        std::string command;
    } cases[] = {
        {"22#\"/opt/kelvaro\" /silent", true, "\"/opt/kelvaro\" /silent"},
        {"5#abcdefg", true, "abcde"},  // the length ends the command
        {"40#short", true, "short"},   // fewer bytes: all of them
        {"0#", true, ""},
        {"6#a b\nc\r\n", true, "a b\nc\r"},
        {"", false, ""},
        {"#abc", false, ""},
        {"abc", false, ""},
        {"12", false, ""},
        {"-3#abc", false, ""},
        {"99999999999999999999999#x", false, ""},  // a length no size holds
    };
    for (const auto& c : cases) {
        std::string command;
        EXPECT_EQ(shortcut_command(c.text, command), c.shortcut) << c.text;
        if (c.shortcut) {
            EXPECT_EQ(command, c.command) << c.text;
        }
    }
}

std::string shortcut(const std::string& command) {
    // The length is the command's byte count, so the whole command is taken.
    return std::to_string(command.size()) + "#" + command;
}

// What a started argv_record wrote, once it has written all `count` arguments.
std::vector<std::string> recorded(const fs::path& file, size_t count) {
    // The started program runs on its own, so the file is read again every 10 ms, up to 500 times
    // (about 5 seconds), until it holds `count` words.
    std::vector<std::string> words;
    for (int tries = 0; tries < 500 && words.size() < count; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file, std::ios::binary);
        words.clear();
        for (std::string word; std::getline(in, word, '\0');) words.push_back(word);
    }
    return words;
}

TEST(PhoneBoot, StartsEveryShortcutInNameOrderAndNamesWhatCannotStart) {
    const fs::path dir = testing::scratch_dir();
    const fs::path startup = dir / "startup";
    fs::create_directories(startup / "folder");
    const fs::path out = dir / "argv";
    const fs::path marker = dir / "marker";
    auto put = [&](const char* name, const std::string& text) {
        std::ofstream(startup / name, std::ios::binary) << text;
    };
    // Quotes keep "two words" as one argument. "$(touch" and the marker path arrive as two plain
    // words, and the marker must never appear.
    put("a.lnk", shortcut("\"" KELVARO_ARGV_RECORD "\" \"" + out.string() +
                          "\" /silent \"two words\" $(touch " + marker.string() + ")"));
    put("b.lnk", "");
    put("c.lnk", "not a shortcut");
    put("d.lnk", shortcut(""));
    put("e.lnk", shortcut("\"/no/such/program\" /silent"));
    put("f.lnk", shortcut("bin/relative"));
    // 70 KiB of text is rejected as too large for a shortcut.
    put("g.lnk", std::string(70 * 1024, 'x'));

    // Entries sort by byte value, so "f.lnk" comes before "folder" because '.' sorts below 'o',
    // and "folder" comes before "g.lnk".
    EXPECT_EQ(
        boot_phone(startup.string()),
        (std::vector<std::string>{
            "started a.lnk",
            "cannot start b.lnk: not a shortcut (no \"LENGTH#\" at its start)",
            "cannot start c.lnk: not a shortcut (no \"LENGTH#\" at its start)",
            "cannot start d.lnk: no program in its command",
            "cannot start e.lnk: \"/no/such/program\" cannot be run",
            "cannot start f.lnk: \"bin/relative\" is neither an absolute path nor a bare name",
            "cannot start folder: not a file",
            "cannot start g.lnk: too large for a shortcut",
        }));
    EXPECT_EQ(recorded(out, 4),
              (std::vector<std::string>{"/silent", "two words", "$(touch", marker.string() + ")"}));
    EXPECT_FALSE(fs::exists(marker));
    // A missing startup folder yields an empty list.
    EXPECT_TRUE(boot_phone((dir / "missing").string()).empty());
}

}  // namespace
}  // namespace kelvaro::device
