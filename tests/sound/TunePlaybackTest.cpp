// Every tune and effect of the generated data folder plays through the game's players under
// the real mixer (the disk audio driver, faster than real time), to its end.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/PostTask.h"
#include "platform/sdl/SdlAudio.h"
#include "sound/Sound.h"
#include "sound/SoundFiles.h"

namespace {

// Joins the data folder and a name from the game's tables, then turns every backslash into a
// slash: "SOUND\X.MID" ends as "/SOUND/X.MID".
std::string DataFile(const char* gameName) {
    std::string s = std::string(VESKA_DATA_DIR) + "/" + gameName;
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

// End notices arrive as posted tasks, so waiting without running them would never see a player
// close. The condition is asked once more after the deadline, so a change in the last round still
// counts.
bool RunUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        platform::RunPostedTasks();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

class Playback : public testing::Test {
protected:
    void SetUp() override {
        platform::RunPostedTasks();
        platform::InstallSdlAudio();
    }
    // The device goes first, and the notices it left behind are run after it.
    void TearDown() override {
        platform::InstallAudioDevice(nullptr);
        platform::RunPostedTasks();
    }
};

}  // namespace

TEST_F(Playback, EveryTunePlaysToItsEnd) {
    std::set<std::string> played;
    for (int i = 1; i < kTuneCount; ++i) {
        const std::string file = DataFile(TuneFile(i));
        // Several ranks may share a tune; each file is played once, and the count at the end is of
        // different files.
        if (!played.insert(file).second) continue;
        Sound tune;  // the one-shot player: its end notice closes it
        ASSERT_EQ(0u, tune.Open(file.c_str())) << file;
        tune.Play();
        ASSERT_EQ(1, tune.isOpen) << file << " did not start";
        // The limit is in real seconds, measured on the steady clock.
        EXPECT_TRUE(RunUntil([&] { return tune.isOpen == 0; }, 120)) << file << " did not reach its end";
    }
    EXPECT_EQ(played.size(), 12u);
}

TEST_F(Playback, EveryEffectLoadsAndPlaysToItsEnd) {
    for (int i = 0; i < kEffectCount; ++i) {
        const std::string file = DataFile(EffectFile(i));
        Sound effect;
        ASSERT_EQ(0u, effect.Open(file.c_str())) << file;
        // The closing that follows comes from the end notice, as nothing here calls Close.
        effect.Play();
        EXPECT_TRUE(RunUntil([&] { return effect.isOpen == 0; }, 20)) << file;
    }
}
