// A shell fixture run through the SDL backend on an X server with the real fonts, for the
// tests that dump what a player sees: skipped unless VESKA_SCREEN_DIR names a folder (the
// dumps go there) and DISPLAY an X server (for instance Xvfb :99 -screen 0 1024x768x24). The
// headless backend is put back after the shell is down.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/support/RealFonts.h"

template <class Shell>
class SdlScreenTest : public Shell {
protected:
    void SetUp() override {
        const char* dir = std::getenv("VESKA_SCREEN_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "set VESKA_SCREEN_DIR to a folder and DISPLAY to an X server";
        dir_ = dir;
        std::string error;
        ASSERT_TRUE(platform::StartSdlBackend(error)) << error;
        sdl_ = true;
        Shell::SetUp();
        ASSERT_TRUE(fonts_.Loaded()) << fonts_.Error();
    }
    void TearDown() override {
        if (!sdl_) return;
        Shell::TearDown();
        platform::StopSdlBackend();
        headless::Install();
    }

    std::string dir_;  // where the dumps go

private:
    bool sdl_ = false;
    RealFonts fonts_;
};
