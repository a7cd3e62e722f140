/*
 * Checks the simulator's script runner: how lines are parsed, how errors are reported, how key
 * words are read, and which commands act on the running program. The run helper feeds a string as
 * a script named "case.txt" and collects the output and error streams. A bad line stops the script
 * with result 2 and an error naming the file and line number. A good script returns 0 after its
 * commands have moved the simulated clock and written dumps and screenshots.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/app.h"
#include "key_names.h"
#include "hosts/device/emulated_phone.h"
#include "platform/shell.h"
#include "script.h"
#include "sim_fixture.h"

namespace kelvaro {
namespace {

using testing::SimFixture;

int run(SimFixture& f, const std::string& script, std::string& out, std::string& err) {
    std::istringstream in(script);
    std::ostringstream o, e;
    int result = run_script(f.sim(), in, "case.txt", o, e);
    out = o.str();
    err = e.str();
    return result;
}

TEST(SimScript, BadLinesNameTheirLineAndStopTheScript) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 10\n\n# fine\nfrobnicate 1\n", "case.txt:4: unknown command: frobnicate\n"},
        {"tap 10\n", "case.txt:1: tap: expected 2 to 3 arguments, got 1\n"},
        {"key 0x1G\n", "case.txt:1: not a key: 0x1G (a name such as ENTER, a digit, a code)\n"},
        {"key 256\n", "case.txt:1: not a key: 256 (a name such as ENTER, a digit, a code)\n"},
        {"key Enterprise\n",
         "case.txt:1: not a key: Enterprise (a name such as ENTER, a digit, a code)\n"},
        {"wait -5\n", "case.txt:1: out of range: -5\n"},
        {"wait 10#5\n", "case.txt:1: not a number: 10#5\n"},
        {"answer maybe\n", "case.txt:1: answer must be yes, no or cancel: maybe\n"},
        {"choose\n", "case.txt:1: choose: expected PATH|cancel\n"},
        {"pick 0\n", "case.txt:1: out of range: 0\n"},
        {"phone-type fax\n",
         "case.txt:1: phone-type must be mobile, work, home, other or cancel: fax\n"},
        {"dump -\nscreenshot /no/such/folder/x.png\ndump -\n",
         "case.txt:2: cannot write /no/such/folder/x.png\n"},
    };
    for (const Case& c : cases) {
        // Every case reuses the same scratch name. The fixture deletes that folder first, so each
        // case starts clean.
        SimFixture f("script-errors");
        f.write("Kelvaro.cfg", "Log_level=3\n");
        ASSERT_TRUE(f.sim().start());
        std::string out, err;
        EXPECT_EQ(run(f, c.script, out, err), 2) << c.script;
        EXPECT_EQ(err, c.error);
        // Nothing after the bad line ran.
        EXPECT_LE(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
}

TEST(SimScript, KeysGoByNameDigitOrCode) {
    const std::pair<const char*, uint32_t> cases[] = {
        {"TALK", 0x72}, {"talk", 0x72}, {"Enter", 13}, {"END", 0x73},  {"5", '5'},     {"a", 'A'},
        {"0x72", 0x72}, {"13", 13},     {"08", 8},     {"HASH", 0x78}, {"plus", 0x61},
    };
    for (const auto& [word, code] : cases) EXPECT_EQ(virtual_key_from_word(word), code) << word;
    // Rejects an empty word, a bare prefix, codes above 255, negative numbers and mixed digits and
    // letters.
    for (const char* word : {"", "TALKING", "0x", "256", "-1", "5a"})
        EXPECT_FALSE(virtual_key_from_word(word)) << word;
}

// A comment begins only at a '#' that starts a word outside double quotes, so service codes
// and masks can be written.
TEST(SimScript, CommentsStartAtAWordOutsideQuotes) {
    SimFixture f("script-comments");
    f.write("Kelvaro.cfg", "Log_level=3\nCallerID=0\n");
    ASSERT_TRUE(f.sim().start());
    std::string out, err;
    // The first line is a comment, so it places no call. The '#' inside the quoted template is
    // kept, as is the one inside the service code. The tab-separated "# our number withheld" is
    // dropped.
    ASSERT_EQ(run(f,
                  "#call outgoing 1\n"
                  "settings ContactInfo.info.format=\"Desk #2 [%j]\" ok #a template\n"
                  "call outgoing *31#5550100\t# our number withheld\n",
                  out, err),
              0)
        << err;
    EXPECT_EQ(f.sim().app().settings.ContactInfo_info_format.view(), "Desk #2 [%j]");
    EXPECT_EQ(f.sim().telephone().call().number, "*31#5550100");
}

TEST(SimScript, CommandsDriveTheProgramAndWriteDumpsAndScreenshots) {
    SimFixture f("script-run");
    f.write("Kelvaro.cfg", "Log_level=3\nFullscreen_mode=1\n");
    // Starts silently; the script's "activate" brings the program to the front.
    ASSERT_TRUE(f.sim().start("/silent"));
    std::string shot = (f.root / "home.png").string();
    std::string dump = (f.root / "state.json").string();
    std::string out, err;
    ASSERT_EQ(run(f,
                  "screenshot " + shot + "\n" + "activate\n tap 10 20 100  # comment\n" +
                      "drag 0 0 50 50 100 5\nkey 0x72\nwait 1000\ndump " + dump + "\ndump -\n",
                  out, err),
              0)
        << err;
    // The 1200 ms are the tap's 100, the drag's 100 and the 1000 ms wait.
    EXPECT_EQ(f.sim().clock().elapsed(), 1200u);
    EXPECT_TRUE(std::filesystem::file_size(shot) > 0);
    std::ifstream file(dump);
    std::string written((std::istreambuf_iterator<char>(file)), {});
    // The file dump and the "dump -" to the output are the same, since no command runs between
    // them.
    EXPECT_EQ(written, out);
    EXPECT_EQ(out.rfind("{\"screen\":0,\"window\":{\"visible\":true,\"active\":true},"
                        "\"log_level\":3,\"settings\":{\"Fullscreen_mode\":\"1\",",
                        0),
              0u)
        << out;
}

}  // namespace
}  // namespace kelvaro
