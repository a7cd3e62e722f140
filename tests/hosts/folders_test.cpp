/*
 * Tests how the host's folders are resolved and filled. By default the program and device folders
 * sit under XDG_DATA_HOME unless the options name others. Installed data is copied into a missing
 * or empty program folder, leaving the build tree's own files behind. The phone's ringtones are
 * copied into the device folder once. The language file is chosen from the locale variables on
 * first fill and can be switched later. Each test unsets the environment variables it set once it
 * ends.
 */
#include "hosts/device/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "hosts/device/host_options.h"
#include "hosts/device/program_language.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace kelvaro::platform {
namespace {

using testing::read_file;
using testing::scratch_dir;
using testing::write_file;

// The program folder always comes back with a trailing slash and the device folder without one,
// both for the defaults and for paths given in the options.
TEST(Folders, DefaultsLiveUnderXdgDataHomeAndOptionsWin) {
    setenv("XDG_DATA_HOME", "/data/home", 1);
    HostOptions o;
    Folders f = resolve_folders(o);
    EXPECT_EQ(f.program, "/data/home/kelvaro/");
    EXPECT_EQ(f.device, "/data/home/kelvaro-device");
    o.program_dir = "/x/prog";
    o.device_dir = "/x/dev";
    f = resolve_folders(o);
    EXPECT_EQ(f.program, "/x/prog/");
    EXPECT_EQ(f.device, "/x/dev");
    unsetenv("XDG_DATA_HOME");
}

TEST(Folders, MissingOrEmptyFolderIsFilledAndAUsedOneIsNeverTouched) {
    // Setting LC_ALL to C fixes the language to English, as in the locale table below, so the
    // copied files do not depend on the runner's locale.
    setenv("LC_ALL", "C", 1);
    fs::path dir = scratch_dir();
    fs::path data = dir / "data";
    write_file(data / "Kelvaro.cfg", "Log_level=3\n");
    write_file(data / "skins" / "Default_qvga" / "skin.cfg", "x=1\n");
    write_file(data / "cmake_install.cmake", "");  // the build tree's own files stay behind
    write_file(data / "CMakeFiles" / "junk", "");

    // Success returns 1; failure returns 0 and fills `error`. The target is accepted with or
    // without a trailing slash.
    std::string error;
    fs::path fresh = dir / "fresh";
    ASSERT_EQ(prepare_program_folder(fresh.string() + "/", data.string(), error), 1) << error;
    EXPECT_TRUE(fs::exists(fresh / "Kelvaro.cfg"));
    EXPECT_TRUE(fs::exists(fresh / "skins" / "Default_qvga" / "skin.cfg"));
    EXPECT_FALSE(fs::exists(fresh / "cmake_install.cmake"));
    EXPECT_FALSE(fs::exists(fresh / "CMakeFiles"));

    fs::path empty = dir / "empty";
    fs::create_directories(empty);
    ASSERT_EQ(prepare_program_folder(empty.string(), data.string(), error), 1) << error;
    EXPECT_TRUE(fs::exists(empty / "Kelvaro.cfg"));

    // A folder that already holds any file counts as used and receives nothing.
    fs::path used = dir / "used";
    write_file(used / "lang.cfg", "mine\n");
    ASSERT_EQ(prepare_program_folder(used.string(), data.string(), error), 1) << error;
    EXPECT_FALSE(fs::exists(used / "Kelvaro.cfg"));

    // An empty data path fails even though the target folder is missing.
    EXPECT_EQ(prepare_program_folder((dir / "none").string(), "", error), 0);
    EXPECT_FALSE(error.empty());
    write_file(dir / "file", "");
    EXPECT_EQ(prepare_program_folder((dir / "file").string(), data.string(), error), 0);
    unsetenv("LC_ALL");
}

// The program folder must never get a ringtones folder. The device folder gets a copy of the
// ringtones that skips the build files and the stamp.
TEST(Folders, TheDeviceGetsThePhonesRingtonesOnceAndTheProgramFolderNone) {
    fs::path dir = scratch_dir();
    fs::path data = dir / "data";
    write_file(data / "Kelvaro.cfg", "Log_level=3\n");
    write_file(data / "ringtones" / "Chime.wav", "RIFF");
    write_file(data / "ringtones" / "cmake_install.cmake", "");  // the build tree's own files stay
    write_file(data / "ringtones" / "ringtones.stamp", "");
    Folders folders;
    folders.program = (dir / "program").string() + "/";
    folders.device = (dir / "device").string();
    std::string error;
    ASSERT_EQ(prepare_program_folder(folders.program, data.string(), error), 1) << error;
    EXPECT_FALSE(fs::exists(fs::path(folders.program) / "ringtones"));
    ASSERT_EQ(prepare_device_ringtones(folders, data.string(), error), 1) << error;
    EXPECT_TRUE(fs::is_regular_file(fs::path(folders.ringtones()) / "Chime.wav"));
    // A count of exactly 1 shows that only Chime.wav was copied.
    EXPECT_EQ(std::distance(fs::directory_iterator(folders.ringtones()), {}), 1);
    // One the user emptied stays empty.
    fs::remove(fs::path(folders.ringtones()) / "Chime.wav");
    // The second call finds the folder present and leaves it empty rather than refilling it.
    ASSERT_EQ(prepare_device_ringtones(folders, data.string(), error), 1) << error;
    EXPECT_TRUE(fs::is_empty(folders.ringtones()));
    // A device folder that is a file cannot take them.
    folders.device = (dir / "device-file").string();
    write_file(folders.device, "");
    EXPECT_EQ(prepare_device_ringtones(folders, data.string(), error), 0);
    EXPECT_NE(error.find("cannot copy the ringtones"), std::string::npos) << error;
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG. Empty values count as unset. "C" and any
// language other than Russian give English. The encoding suffix plays no part, and with nothing
// set the result is English.
TEST(Folders, FirstFillSpeaksTheLocalesLanguageAndTheLanguageCanBeSwitched) {
    struct Case {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        const char* language;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", "ru"}, {nullptr, nullptr, "ru", "ru"},
        {nullptr, nullptr, "en_GB.UTF-8", "en"}, {"C", nullptr, "ru_RU.UTF-8", "en"},
        {nullptr, "ru_UA", "de_DE", "ru"},       {"", "", "ru_RU.KOI8-R", "ru"},
        {nullptr, nullptr, nullptr, "en"},
    };
    fs::path dir = scratch_dir();
    fs::path data = dir / "data";
    write_file(data / "Kelvaro.cfg", "Log_level=3\n");
    write_file(data / "lang.cfg", "english\n");
    write_file(data / "lang_en.cfg", "english\n");
    write_file(data / "lang_ru.cfg", "russian\n");
    auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    int n = 0;
    for (const Case& c : cases) {
        set("LC_ALL", c.lc_all);
        set("LC_MESSAGES", c.lc_messages);
        set("LANG", c.lang);
        EXPECT_EQ(language_from_environment(), c.language) << c.lang;
        // Each case fills a new folder, so the first fill runs every time. lang.cfg must come from
        // lang_ru.cfg for Russian and otherwise from the English file.
        fs::path program = dir / ("program" + std::to_string(n++));
        std::string error;
        ASSERT_EQ(prepare_program_folder(program.string(), data.string(), error), 1) << error;
        EXPECT_EQ(read_file(program / "lang.cfg"),
                  c.language == std::string("ru") ? "russian\n" : "english\n");
    }
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");

    // A used folder switches through its own copies, else the installed ones.
    fs::path used = dir / "used";
    write_file(used / "lang.cfg", "mine\n");
    std::string error;
    // Because the used folder has no lang_ru.cfg of its own, the installed copy is taken.
    ASSERT_EQ(switch_language(used.string(), "ru", data.string(), error), 1) << error;
    EXPECT_EQ(read_file(used / "lang.cfg"), "russian\n");
    write_file(used / "lang_en.cfg", "my english\n");
    ASSERT_EQ(switch_language(used.string(), "en", data.string(), error), 1) << error;
    EXPECT_EQ(read_file(used / "lang.cfg"), "my english\n");
    // The switch leaves no lang.cfg.new behind it.
    EXPECT_FALSE(fs::exists(used / "lang.cfg.new"));
    // An unknown language fails. So does Russian with no data folder, since the used folder holds
    // no lang_ru.cfg, and lang.cfg then keeps its previous text.
    EXPECT_EQ(switch_language(used.string(), "de", data.string(), error), 0);
    EXPECT_EQ(switch_language(used.string(), "ru", "", error), 0);
    EXPECT_EQ(read_file(used / "lang.cfg"), "my english\n");
}

}  // namespace
}  // namespace kelvaro::platform
