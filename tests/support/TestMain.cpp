#include <gtest/gtest.h>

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
    headless::Install();  // every test runs the real windows on the headless backend
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshAudio);
    return RUN_ALL_TESTS();
}
