// An exception inside a step ends the program through the step's error box.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/StartDlg.h"
#include "core/World.h"
#include "platform/Audio.h"
#include "platform/Font.h"
#include "platform/MessageBox.h"
#include "platform/headless/Headless.h"
#include "platform/text/Cp932.h"
#include "res/DialogIds.h"
#include "tests/support/ShellFixture.h"

namespace {

const std::string kStepError = u8"ゲーム中に問題が発生しました。終了します"_sj;

// An audio device that fails with an exception when a play is stopped.
class BrokenAudio : public platform::AudioDevice {
public:
    int Open(platform::AudioKind, const std::string&, unsigned&) override { return ++opened; }
    unsigned Play(int, bool, uint64_t) override { return 0; }
    unsigned Stop(int) override { throw std::runtime_error("the device went away"); }
    unsigned Close(int) override { return 0; }
    int opened = 0;
};

using StepErrorTest = ShellTest;

void ExpectOnlyTheStepBox() {
    const auto& log = headless::MessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, kStepError);
    EXPECT_EQ(log[0].caption, std::string(u8"エラー"_sj));
    EXPECT_EQ(log[0].type, static_cast<unsigned>(MB_OK | MB_ICONINFORMATION));
}

TEST_F(StepErrorTest, AnExceptionInAStepShowsTheBoxAndEndsTheProgram) {
    StartShell();
    platform::InstallAudioDevice(std::make_unique<BrokenAudio>());
    world.game.bgmOn = 1;
    Client().PlayMidi(1);
    world.ui.msgOpen = 0;
    headless::AnswerMessageBox(kStepError, IDOK, 1);
    // Entry 0 resets the screen, which stops the music: the device throws.
    Walk(1);
    EXPECT_TRUE(Ended());
    ExpectOnlyTheStepBox();
    EXPECT_EQ(world.ui.closeCheck, 0);
}

TEST_F(StepErrorTest, AMissingScenarioHeaderEndsTheProgramTheSameWay) {
    StartShell();
    std::remove("DB/SYSTEM.BIN");
    headless::AnswerMessageBox(kStepError, IDOK, 1);
    headless::AnswerDialogWith(kStartDialogId, StartDlg::kNewGame);
    const std::vector<int32_t> codes = Walk(4);  // 0x0D, 0x0F, 0x12, then 0x01 fails
    EXPECT_EQ(codes.size(), 3u);
    EXPECT_TRUE(Ended());
    ExpectOnlyTheStepBox();
    EXPECT_EQ(world.ui.safePoint, 1);  // the file access put it back
}

}  // namespace
