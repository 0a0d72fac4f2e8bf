#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/headless/Headless.h"
#include "platform/headless/RecordingAudio.h"

namespace {

// Every test starts with a fresh recording audio device.
class FreshAudio : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { headless::InstallRecordingAudio(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The launcher keeps SDL off any display; the screen tours that are asked for draw on the
    // X server DISPLAY names.
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (set("DISPLAY") && (set("VESKA_SCREEN_DIR") || set("VESKA_SDL_SCREEN"))) setenv("SDL_VIDEODRIVER", "x11", 1);
    headless::Install();  // every test runs the real windows on the headless backend
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshAudio);
    return RUN_ALL_TESTS();
}
