// The music and effect members of the client against the recording audio device: the music
// option, the application's activation and the current tune.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/World.h"
#include "platform/PostTask.h"
#include "platform/headless/Headless.h"
#include "res/MenuIds.h"
#include "tests/support/ShellFixture.h"

namespace {

using headless::AudioCall;
using platform::AudioKind;
using Calls = std::vector<AudioCall>;

// Drives the client's sound members and compares what the recording device was asked to do, with
// Tune and Effect giving the file paths it should have seen. A tune sounds when bgmOn is set and
// the application is active; otherwise PlayMidi just stores its number in world.musicTrack, from
// which a later activation can resume. Switching the option on starts the tune of the player's
// rank instead, and -1 means there is nothing to resume. Setting bgmOn directly plays and stops
// nothing by itself, so the tests use it to prepare a state.
std::string Tune(const char* name) { return SoundHostPath((std::string("SOUND\\") + name + ".MID").c_str()); }
std::string Effect(const char* name) { return SoundHostPath((std::string("SOUND\\") + name + ".WAV").c_str()); }

class MusicTest : public ShellTest {
protected:
    // Some tests compare the whole call list without clearing it first, so starting the shell must
    // leave the recording empty.
    void SetUp() override {
        ShellTest::SetUp();
        StartShell();
    }
};

TEST_F(MusicTest, MusicOffRemembersTheTuneAndSwitchingItOnPlaysTheRankTune) {
    EnterPlayerTurn();
    world.daimyo[0].rank = 3;
    world.game.bgmOn = 0;
    Client().PlayMidi(12);
    EXPECT_EQ(world.musicTrack, 12);
    // With the option off, losing and regaining activation must not touch the device, even though
    // track 12 is remembered.
    headless::ActivateApp(false);
    headless::ActivateApp(true);
    EXPECT_TRUE(audio->Calls().empty());

    ASSERT_TRUE(headless::PickMenu(Frame(), kCmSound));
    EXPECT_EQ(world.game.bgmOn, 1);
    EXPECT_EQ(audio->Playing(AudioKind::Music), Tune("SENGOKU"));  // 2 + rank, not the remembered tune
    EXPECT_EQ(world.musicTrack, 5);
    EXPECT_TRUE(audio->Plays().back().repeat);

    ASSERT_TRUE(headless::PickMenu(Frame(), kCmSound));
    EXPECT_EQ(world.game.bgmOn, 0);
    EXPECT_EQ(audio->Playing(AudioKind::Music), "");
    EXPECT_EQ(audio->OpenCount(), 0);
    // Switching the option off forgets the track, unlike deactivation, which keeps it for the
    // return.
    EXPECT_EQ(world.musicTrack, -1);
}

TEST_F(MusicTest, EachRankHasItsTuneAndTheFirstTwoShareOne) {
    EnterPlayerTurn();
    const std::vector<const char*> files = {"GOUZOKU", "GOUZOKU", "DAIMYOU", "SENGOKU", "HASYA", "TENBITO"};
    for (int rank = 0; rank < 6; ++rank) {
        SCOPED_TRACE(rank);
        world.daimyo[0].rank = static_cast<uint8_t>(rank);
        // Cleared in every round so that the pick switches music on; left at 1, the second pick
        // would switch it off. The tune of the round before is still playing at that point and has
        // to give way to the new one.
        world.game.bgmOn = 0;
        ASSERT_TRUE(headless::PickMenu(Frame(), kCmSound));
        EXPECT_EQ(audio->Playing(AudioKind::Music), Tune(files[static_cast<size_t>(rank)]));
    }
}

TEST_F(MusicTest, DeactivationStopsTheTuneAndActivationResumesItOnlyWithMusicOn) {
    world.game.bgmOn = 1;
    Client().PlayMidi(1);
    EXPECT_EQ(audio->Playing(AudioKind::Music), Tune("KOUSHIN"));
    headless::ActivateApp(false);
    EXPECT_EQ(world.ui.appActive, 0);
    EXPECT_EQ(audio->Playing(AudioKind::Music), "");
    EXPECT_EQ(audio->OpenCount(), 0);
    EXPECT_EQ(world.musicTrack, 1);  // kept

    Client().PlayMidi(12);  // asked for while inactive: remembered only
    EXPECT_EQ(audio->OpenCount(), 0);
    // Cleared here so that the list below holds just what activation does. It opens GOOD, the tune
    // of track 12 asked for meanwhile, and not KOUSHIN, which was playing before.
    audio->ClearCalls();
    headless::ActivateApp(true);
    EXPECT_EQ(audio->Calls(), (Calls{{AudioCall::Open, Tune("GOOD")}, {AudioCall::Play, Tune("GOOD")}}));

    headless::ActivateApp(false);
    // Switched off while inactive: activation then plays nothing, yet the remembered track stays
    // 12.
    world.game.bgmOn = 0;
    audio->ClearCalls();
    headless::ActivateApp(true);
    EXPECT_TRUE(audio->Calls().empty());
    EXPECT_EQ(world.musicTrack, 12);
}

TEST_F(MusicTest, ANewEffectCutsOffTheOldAndEffectsIgnoreOnlyTheActivation) {
    // Effects do not depend on the music option, so both are expected to play with it off.
    world.game.bgmOn = 0;
    Client().PlayWave(1);
    Client().PlayWave(2);
    const std::string first = Effect("HIKINUKI"), second = Effect("FAIL");
    EXPECT_EQ(audio->Calls(), (Calls{{AudioCall::Open, first},
                                     {AudioCall::Play, first},
                                     {AudioCall::Close, first},
                                     {AudioCall::Open, second},
                                     {AudioCall::Play, second}}));
    EXPECT_EQ(audio->Playing(AudioKind::Effect), second);
    EXPECT_FALSE(audio->Plays().back().repeat);

    headless::ActivateApp(false);
    // Cleared after the deactivation, so anything that step did to the running effect does not
    // count. An effect asked for while inactive does not reach the device at all.
    audio->ClearCalls();
    Client().PlayWave(0);
    EXPECT_TRUE(audio->Calls().empty());
}

TEST_F(MusicTest, StartingATuneLetsWaitingMessagesThroughWithTheGameLoopStill) {
    struct Case {
        const char* name;
        bool suspendedBefore;
        uint8_t safePointBefore;
    };
    world.game.bgmOn = 1;
    MainCommand& m = Client().mainCommand;
    // PlayMidi has to put back what it found, not a fixed state: a command already suspended stays
    // suspended, and a safePoint of 0 stays 0.
    for (const Case k : {Case{"running", false, 1}, Case{"already suspended", true, 1}, Case{"in a file access", false, 0}}) {
        SCOPED_TRACE(k.name);
        // Undoes the suspension left by the case before.
        m.Reset();
        if (k.suspendedBefore) m.Suspend();
        world.ui.safePoint = k.safePointBefore;
        bool ran = false, suspendedDuring = false;
        // 9 is neither value used for safePoint, so it shows up if the task never ran.
        uint8_t safePointDuring = 9;
        // Nothing pumps messages between here and the checks except PlayMidi, so the task can only
        // run inside that call. It writes to locals of this round by reference and must be done
        // before the round ends.
        platform::PostTask([&] {
            ran = true;
            suspendedDuring = m.IsState(R5Command::kSuspended);
            safePointDuring = world.ui.safePoint;
        });
        Client().PlayMidi(8);
        EXPECT_TRUE(ran);
        EXPECT_TRUE(suspendedDuring);
        EXPECT_EQ(safePointDuring, 0);
        EXPECT_EQ(m.IsState(R5Command::kSuspended), k.suspendedBefore);
        EXPECT_EQ(world.ui.safePoint, k.safePointBefore);
        EXPECT_EQ(audio->Playing(AudioKind::Music), Tune("KASSEN"));
    }
}

TEST_F(MusicTest, TheScreenResetStopsTheTune) {
    world.game.bgmOn = 1;
    Client().PlayMidi(1);
    Client().ResetScreen();
    EXPECT_EQ(audio->Playing(AudioKind::Music), "");
    EXPECT_EQ(world.musicTrack, -1);
    // bgmOn is still 1, so it is the cleared track alone that keeps activation from starting the
    // tune again.
    headless::ActivateApp(false);
    headless::ActivateApp(true);
    EXPECT_EQ(audio->Playing(AudioKind::Music), "");
}

}  // namespace
