#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kelvaro::testing {

// An empty folder below the build tree, named after the running test.
inline std::string scratch_dir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::path(KELVARO_BINARY_DIR) / "test-scratch" /
                                (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace kelvaro::testing
