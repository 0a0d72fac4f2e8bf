// The effect and music players against the recording device.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/PostTask.h"
#include "platform/headless/RecordingAudio.h"
#include "sound/Music.h"
#include "sound/Sound.h"
#include "sound/SoundFiles.h"

namespace {

using headless::AudioCall;
using platform::AudioKind;
using Calls = std::vector<AudioCall>;

// The players are given names with backslashes, and the recording device reports each file as a
// host path with forward slashes, so every name here has a counterpart among the strings below.
constexpr const char* kA = ".\\SOUND\\A.WAV";
constexpr const char* kB = ".\\SOUND\\B.WAV";
constexpr const char* kT1 = ".\\SOUND\\T1.MID";
constexpr const char* kT2 = ".\\SOUND\\T2.MID";
const std::string A = "./SOUND/A.WAV", B = "./SOUND/B.WAV", T1 = "./SOUND/T1.MID", T2 = "./SOUND/T2.MID";

class PlayerTest : public testing::Test {
protected:
    // Tasks left over from an earlier test run before the new device goes in, so they cannot add
    // calls to this test's record.
    void SetUp() override {
        platform::RunPostedTasks();
        audio = &headless::InstallRecordingAudio();
    }
    // Notices still waiting run while the recording device is installed; after that the device is
    // taken away, and the next test starts with neither.
    void TearDown() override {
        platform::RunPostedTasks();
        platform::InstallAudioDevice(nullptr);
    }
    // Delivers the notices posted so far, as the window thread does.
    void Deliver() { platform::RunPostedTasks(); }
    // Set by SetUp for each test; the fixture only borrows the device and never deletes it.
    headless::RecordingAudio* audio = nullptr;
};

TEST_F(PlayerTest, OpenPlayStopCloseUnderHostNames) {
    Sound sound;
    EXPECT_EQ(0u, sound.Open(kA));
    EXPECT_EQ(1, sound.isOpen);
    sound.Play();
    EXPECT_EQ(A, audio->Playing(AudioKind::Effect));
    sound.Stop();
    EXPECT_EQ("", audio->Playing(AudioKind::Effect));
    sound.Close();
    EXPECT_EQ(0, sound.isOpen);
    sound.Play();   // closed: nothing
    sound.Stop();
    sound.Close();
    // Four calls in all: the second Play, Stop and Close found the player closed and sent nothing
    // to the device.
    EXPECT_EQ((Calls{{AudioCall::Open, A}, {AudioCall::Play, A}, {AudioCall::Stop, A}, {AudioCall::Close, A}}),
              audio->Calls());
    // An effect is played once, whereas music asks for a repeat.
    EXPECT_FALSE(audio->Plays()[0].repeat);
}

TEST_F(PlayerTest, NewEffectCutsOffTheOldAndItsLateNoticeIsIgnored) {
    Sound sound;
    sound.Open(kA);
    sound.Play();
    sound.Open(kB);
    sound.Play();
    // Open on a player that is still playing closes the old file itself, with a Close but no Stop
    // before it.
    EXPECT_EQ((Calls{{AudioCall::Open, A}, {AudioCall::Play, A}, {AudioCall::Close, A}, {AudioCall::Open, B},
                     {AudioCall::Play, B}}),
              audio->Calls());
    EXPECT_EQ(B, audio->Playing(AudioKind::Effect));
    ASSERT_EQ(2u, audio->Plays().size());
    // Since both plays carry the same device number, that number alone cannot tell A's late notice
    // from one for B.
    EXPECT_EQ(audio->Plays()[0].device, audio->Plays()[1].device);  // the number is reused

    headless::RecordingAudio::SendNotice(audio->Plays()[0]);  // A's end, arriving late
    Deliver();
    EXPECT_EQ(1, sound.isOpen);
    EXPECT_EQ(B, audio->Playing(AudioKind::Effect));
    // These are the five calls listed above, so the late notice caused none.
    EXPECT_EQ(5u, audio->Calls().size());
}

TEST_F(PlayerTest, EffectClosesWhenItEnds) {
    Sound sound;
    sound.Open(kA);
    sound.Play();
    audio->ClearCalls();
    ASSERT_TRUE(audio->EndPlay(AudioKind::Effect));
    EXPECT_EQ(1, sound.isOpen);  // not before the window thread runs the notice
    Deliver();
    EXPECT_EQ(0, sound.isOpen);
    // The calls were cleared after Play, so this is what the end notice alone brings about: a
    // Stop, then a Close.
    EXPECT_EQ((Calls{{AudioCall::Stop, A}, {AudioCall::Close, A}}), audio->Calls());
    EXPECT_EQ(0, audio->OpenCount());
}

TEST_F(PlayerTest, MusicLoopsForAsLongAsItIsTheCurrentTune) {
    Music music;
    music.Open(kT1);
    music.Play();
    // The tune is started with the repeat flag, yet an end notice can still arrive, and the player
    // must then start it again itself.
    EXPECT_TRUE(audio->Plays().back().repeat);
    audio->ClearCalls();
    for (int loop = 0; loop < 3; ++loop) {
        ASSERT_TRUE(audio->EndPlay(AudioKind::Music));
        Deliver();
        EXPECT_EQ(T1, audio->Playing(AudioKind::Music)) << loop;
    }
    // Three rounds of Stop and Play make six calls; the file stays open between rounds, so no Open
    // or Close is among them.
    EXPECT_EQ(6u, audio->Calls().size());
    EXPECT_EQ((AudioCall{AudioCall::Stop, T1}), audio->Calls()[0]);
    EXPECT_EQ((AudioCall{AudioCall::Play, T1}), audio->Calls()[1]);

    // Another tune replaces it: the old play's notice neither closes nor restarts anything.
    music.Stop();
    music.Close();
    music.Open(kT2);
    music.Play();
    // The last play is T2's, so the one before it is T1's final restart. It is held by value,
    // apart from the device's own list.
    const headless::AudioPlay oldPlay = audio->Plays()[audio->Plays().size() - 2];
    EXPECT_EQ(T1, oldPlay.file);
    audio->ClearCalls();
    headless::RecordingAudio::SendNotice(oldPlay);
    Deliver();
    EXPECT_TRUE(audio->Calls().empty());
    EXPECT_EQ(T2, audio->Playing(AudioKind::Music));

    ASSERT_TRUE(audio->EndPlay(AudioKind::Music));
    Deliver();
    // The stale notice has not disturbed the new tune, which still restarts at its own end.
    EXPECT_EQ((Calls{{AudioCall::Stop, T2}, {AudioCall::Play, T2}}), audio->Calls());
}

TEST_F(PlayerTest, NoticeAfterAStopIsIgnored) {
    Music music;
    music.Open(kT1);
    music.Play();
    // Kept before the Stop so that its notice can be sent afterwards, as if it had been on its way
    // already.
    const headless::AudioPlay play = audio->Plays().back();
    music.Stop();  // stopped but still open
    audio->ClearCalls();
    headless::RecordingAudio::SendNotice(play);
    Deliver();
    EXPECT_TRUE(audio->Calls().empty());
    EXPECT_EQ("", audio->Playing(AudioKind::Music));
    // The file is still open here, so the notice was turned away because the play had been stopped
    // and not because the player was closed.
    EXPECT_EQ(1, music.isOpen);
}

TEST_F(PlayerTest, FailureNoticeClosesTheMusicWithoutALoopAndALaterRequestTriesAgain) {
    Music music;
    music.Open(kT1);
    music.Play();
    audio->ClearCalls();
    // The second argument makes the play end in failure instead of at its normal end.
    ASSERT_TRUE(audio->EndPlay(AudioKind::Music, true));
    Deliver();
    // A second run would carry out anything the first one posted, so a delayed restart would show
    // up in the calls below.
    Deliver();
    EXPECT_EQ(0, music.isOpen);
    EXPECT_EQ((Calls{{AudioCall::Stop, T1}, {AudioCall::Close, T1}}), audio->Calls());
    EXPECT_EQ("", audio->Playing(AudioKind::Music));

    // A failure closes the file but does not bar it: the same player opens and plays the same tune
    // again.
    EXPECT_EQ(0u, music.Open(kT1));
    music.Play();
    EXPECT_EQ(T1, audio->Playing(AudioKind::Music));
}

TEST_F(PlayerTest, FailedOpenLeavesThePlayerClosedUntilALaterRequest) {
    Music music;
    music.Open(kT1);
    audio->FailOpen("T2.MID");
    EXPECT_EQ(unsigned{platform::kMciErrFileNotFound}, music.Open(kT2));
    EXPECT_EQ(0, music.isOpen);  // the old file was closed first
    // Play after a failed Open does nothing, and T1 does not come back either, as it was closed
    // before T2 was tried.
    music.Play();
    EXPECT_EQ("", audio->Playing(AudioKind::Music));

    audio->SetNoDevice(true);
    EXPECT_EQ(unsigned{platform::kMciErrNoDevice}, music.Open(kT1));
    EXPECT_EQ(0, music.isOpen);

    audio->SetNoDevice(false);
    audio->FailOpen("");
    // With the device back and T2 allowed again, the same player object works without being reset.
    EXPECT_EQ(0u, music.Open(kT2));
    music.Play();
    EXPECT_EQ(T2, audio->Playing(AudioKind::Music));
}

TEST_F(PlayerTest, TheNameTellsTheDeviceType) {
    Sound sound;
    // The ending decides, whatever its case: .wav, .Mid and .MIDI open with 0, while .MP3 and
    // names with no ending at all give 5.
    const std::pair<const char*, unsigned> cases[] = {
        {".\\SOUND\\X.wav", 0}, {".\\SOUND\\X.Mid", 0}, {".\\SOUND\\X.MIDI", 0}, {".\\SOUND\\X.MP3", 5},
        {".\\SOUND\\", 5},      {"", 5},
    };
    // One player serves all the cases, so each Open also has to close the file of the case before
    // it; the zero open count below depends on that.
    for (auto [name, code] : cases) EXPECT_EQ(code, sound.Open(name)) << name;
    EXPECT_EQ(0, sound.isOpen);
    EXPECT_EQ(0, audio->OpenCount());
}

TEST_F(PlayerTest, DestroyedPlayerClosesItsFileAndIgnoresLaterNotices) {
    {
        // The inner block ends the player's life while its tune is still playing.
        Music music;
        music.Open(kT1);
        music.Play();
    }
    EXPECT_EQ(0, audio->OpenCount());
    EXPECT_EQ((AudioCall{AudioCall::Close, T1}), audio->Calls().back());
    headless::RecordingAudio::SendNotice(audio->Plays().back());
    Deliver();  // nothing left to notify
    // Open, Play and Close: the destructor closes without a Stop, and the notice sent after it
    // adds no call.
    EXPECT_EQ(3u, audio->Calls().size());
}

TEST_F(PlayerTest, WithoutAnInstalledDeviceNothingOpens) {
    // This replaces the recording device set up by the fixture, so the test checks results and the
    // player's state and leaves the record alone.
    platform::InstallAudioDevice(nullptr);
    Sound sound;
    EXPECT_EQ(unsigned{platform::kMciErrNoDevice}, sound.Open(kA));
    sound.Play();
    EXPECT_EQ(0, sound.isOpen);
}

TEST(Mci, ErrorTextsAndCheckError) {
    char text[16];
    EXPECT_TRUE(TMci::GetErrorString(platform::kMciErrFileNotFound, text, sizeof text));
    EXPECT_EQ(15u, std::strlen(text));  // truncated with its NUL
    EXPECT_FALSE(TMci::GetErrorString(999, text, sizeof text));
    // A buffer of one byte has room for the NUL only; the 'x' shows that it really is written.
    char one[1] = {'x'};
    TMci::GetErrorString(1, one, 1);
    EXPECT_EQ('\0', one[0]);
    // With no buffer and size 0 the answer still tells whether the code has a text, and every code
    // from 0 to kMciErrPlayFailed has one.
    for (unsigned code = 0; code <= platform::kMciErrPlayFailed; ++code)
        EXPECT_TRUE(TMci::GetErrorString(code, nullptr, 0)) << code;
    Sound sound;
    // CheckError hands the code back unchanged, for an error as well as for 0.
    EXPECT_EQ(7u, sound.CheckError(7));
    EXPECT_EQ(0u, sound.CheckError(0));
}

// Names as the data set spells them; an index outside a table names nothing.
TEST(SoundFiles, TablesOfTunesAndEffects) {
    // The two indexes just outside the table, one on each side, are the ones an off-by-one slip
    // would use.
    for (const int outside : {-1, kTuneCount}) EXPECT_STREQ("", TuneFile(outside));
    for (const int outside : {-1, kEffectCount}) EXPECT_STREQ("", EffectFile(outside));
    // Index 0 lies inside the table but names no tune, which is why loops over the tunes start at
    // 1.
    EXPECT_STREQ("", TuneFile(0));
    EXPECT_STREQ(TuneFile(2), TuneFile(3));  // ranks 0 and 1 share a tune
    // The sets drop repeated names, so the sizes below count different files and not table
    // entries.
    std::set<std::string> tunes, effects;
    for (int i = 1; i < kTuneCount; ++i) tunes.insert(TuneFile(i));
    for (int i = 0; i < kEffectCount; ++i) effects.insert(EffectFile(i));
    EXPECT_EQ(12u, tunes.size());
    EXPECT_EQ(14u, effects.size());
    for (const auto* set : {&tunes, &effects})
        for (const std::string& name : *set) {
            // Position 0 means that the name starts with the folder; the loop after it rules out
            // small letters.
            EXPECT_EQ(0u, name.find("SOUND\\")) << name;
            for (char c : name) EXPECT_FALSE(c >= 'a' && c <= 'z') << name;
        }
}

}  // namespace
