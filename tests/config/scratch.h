/*
 * Gives each gtest test its own empty scratch folder under the build tree, plus whole-file binary
 * read and write helpers. Call scratch_dir only while a test runs, because it reads the current
 * test's suite and name.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kelvaro::test {

// A fresh, empty folder for the running test below the build tree.
inline std::filesystem::path scratch_dir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::path(KELVARO_BINARY_DIR) / "tests" / "scratch" /
               (std::string(info->test_suite_name()) + "." + info->name());
    // Wiping first keeps files from an earlier run of the same test out of this one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace kelvaro::test
