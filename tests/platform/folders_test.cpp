/*
 * Checks where the program and device folders resolve to and how a program folder is filled. By
 * default both folders sit under XDG_DATA_HOME, options override them, and only the program folder
 * path gets a trailing slash. prepare_program_folder copies the data folder into a missing or
 * empty folder, leaving out CMake's own files. It leaves a folder that already holds files alone,
 * and it returns 0 when there is no source or the target is a plain file.
 */
#include "platform/device/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/device/host_options.h"

namespace fs = std::filesystem;

namespace kelvaro::platform {
namespace {

// Each name gets a fresh folder under the build tree, because any earlier contents are removed
// first.
fs::path scratch(const std::string& name) {
    fs::path dir = fs::path(KELVARO_BINARY_DIR) / "test-scratch" / "folders" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(Folders, DefaultsLiveUnderXdgDataHomeAndOptionsWin) {
    // The final argument 1 overwrites any existing value. Because EXPECT failures do not stop the
    // test, the unsetenv at the end still runs.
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
    fs::path dir = scratch("fill");
    fs::path data = dir / "data";
    write(data / "Kelvaro.cfg", "Log_level=3\n");
    write(data / "skins" / "Default_qvga" / "skin.cfg", "x=1\n");
    write(data / "cmake_install.cmake", "");  // the build tree's own files stay behind
    write(data / "CMakeFiles" / "junk", "");

    std::string error;
    fs::path fresh = dir / "fresh";
    // The target is accepted both with a trailing slash (this one) and without one (the empty
    // folder below).
    ASSERT_EQ(prepare_program_folder(fresh.string() + "/", data.string(), error), 1) << error;
    EXPECT_TRUE(fs::exists(fresh / "Kelvaro.cfg"));
    EXPECT_TRUE(fs::exists(fresh / "skins" / "Default_qvga" / "skin.cfg"));
    EXPECT_FALSE(fs::exists(fresh / "cmake_install.cmake"));
    EXPECT_FALSE(fs::exists(fresh / "CMakeFiles"));

    fs::path empty = dir / "empty";
    fs::create_directories(empty);
    ASSERT_EQ(prepare_program_folder(empty.string(), data.string(), error), 1) << error;
    EXPECT_TRUE(fs::exists(empty / "Kelvaro.cfg"));

    fs::path used = dir / "used";
    write(used / "lang.cfg", "mine\n");
    ASSERT_EQ(prepare_program_folder(used.string(), data.string(), error), 1) << error;
    // Because used already holds a file, nothing is copied into it.
    EXPECT_FALSE(fs::exists(used / "Kelvaro.cfg"));

    // An empty source path fails and fills in the error text.
    EXPECT_EQ(prepare_program_folder((dir / "none").string(), "", error), 0);
    EXPECT_FALSE(error.empty());
    write(dir / "file", "");
    EXPECT_EQ(prepare_program_folder((dir / "file").string(), data.string(), error), 0);
}

}  // namespace
}  // namespace kelvaro::platform
