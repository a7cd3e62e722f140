/*
 * Checks how programs are found and started. find_program looks up a name in the program's own
 * folder and then in a colon-separated path list. spawn_program hands arguments to the child
 * exactly as given, and no shell interprets them. shown_word renders a single word for display,
 * quoting it only when needed.
 */
#include "hosts/device/program_start.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/scratch.h"
#include "hosts/sim/sim_shell.h"

namespace kelvaro::device {
namespace {

namespace fs = std::filesystem;

// owner_all sets the execute bit; the "plain" file below is written without it.
void make_executable(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "#!/bin/true\n";
    fs::permissions(file, fs::perms::owner_all);
}

TEST(ProgramStart, FindsAbsolutePathsAndBareNamesBesideUsThenOnPath) {
    const fs::path dir = testing::scratch_dir();
    make_executable(dir / "own" / "both");
    make_executable(dir / "path1" / "both");
    make_executable(dir / "path2" / "onpath");
    make_executable(dir / "path1" / "sub" / "deep");
    std::ofstream(dir / "path1" / "plain") << "not executable";
    const std::string own = (dir / "own").string();
    // The leading colon puts an empty entry at the front of the list.
    const std::string path = ":" + (dir / "path1").string() + ":" + (dir / "path2").string();

    const struct {
        std::string name;
        std::string expected;
    } cases[] = {
        {"both", (dir / "own" / "both").string()},
        {"onpath", (dir / "path2" / "onpath").string()},
        {(dir / "path2" / "onpath").string(), (dir / "path2" / "onpath").string()},
        {(dir / "path2" / "missing").string(), ""},
        {"plain", ""},     // not executable
        {"missing", ""},   // nowhere
        {"sub/deep", ""},  // a relative path with folders is refused
        {"", ""},
        {"path1", ""},  // a folder is no program
    };
    // "both" exists in both own and path1, and the copy in own is returned. Absolute paths are
    // checked as given, and bare names are searched.
    for (const auto& c : cases) EXPECT_EQ(find_program(c.name, own, path), c.expected) << c.name;
    // Starting a program that does not exist returns 0.
    EXPECT_EQ(start_program((dir / "path2" / "missing").string(), {}), 0);
}

TEST(ProgramStart, ArgumentsArriveExactlyAndNothingElseRuns) {
    const fs::path dir = testing::scratch_dir();
    const fs::path out = dir / "argv";
    const fs::path marker = dir / "marker";
    const std::vector<std::string> hostile = {
        "; touch " + marker.string(),      "$(touch " + marker.string() + ")",
        "`touch " + marker.string() + "`", "a \"quoted\" 'word'\nnext line",
        "| cat & echo $HOME > x",          "",
    };
    std::vector<std::string> arguments = {out.string()};
    arguments.insert(arguments.end(), hostile.begin(), hostile.end());
    // The words are read back as NUL-separated strings and must equal the list after the output
    // path, including the empty word. The marker file must not exist, which shows no word was run
    // as a command.
    const int pid = spawn_program(KELVARO_ARGV_RECORD, "argv_record", arguments);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::ifstream file(out, std::ios::binary);
    std::vector<std::string> received;
    for (std::string word; std::getline(file, word, '\0');) received.push_back(word);
    EXPECT_EQ(received, hostile);
    EXPECT_FALSE(fs::exists(marker));
}

TEST(ProgramStart, SimulatorShowsEachWordExactly) {
    const struct {
        const char* word;
        const char* shown;
    } cases[] = {
        {"plain", "plain"},
        {"", R"("")"},
        {"two words", R"("two words")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(back\slash)", R"("back\\slash")"},
        {"line\nbreak\t\x01", R"("line\nbreak\t\x01")"},
        {"+7;rm|$x&", "+7;rm|$x&"},
    };
    // A word without spaces, quotes or control characters is shown as it is, even with ; | $ &.
    // Otherwise it is wrapped in double quotes with C-style escapes, and an empty word becomes "".
    for (const auto& c : cases) EXPECT_EQ(platform::shown_word(c.word), c.shown) << c.word;
}

}  // namespace
}  // namespace kelvaro::device
