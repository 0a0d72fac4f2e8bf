// Small helpers shared by the canvas tests.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/Dib.h"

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

// Every pixel of `dib` set to `value`, padding included.
inline void Fill(TDib& dib, uint8_t value) {
    std::memset(dib.Bits(), value, static_cast<size_t>(dib.Stride()) * dib.Height());
}

inline uint8_t Px(const TDib& dib, int x, int y) { return dib.PixelRow(y)[x]; }

// A w × h picture whose pixel (x, y) is f(x, y).
template <class F>
TDib Picture(int w, int h, F f, int colours = 256, bool topDown = false) {
    TDib dib(w, h, colours, topDown);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dib.PixelRow(y)[x] = static_cast<uint8_t>(f(x, y));
    return dib;
}

}  // namespace gfxtest
