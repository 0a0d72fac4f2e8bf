// Small helpers shared by the canvas tests.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace gfxtest {

// A fresh empty folder for the running test, named after it.
inline std::string TempDir(const std::string& tag) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("veska-" + tag + "-" + info->test_suite_name() + "-" + info->name() + "-" +
                                 std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace gfxtest
