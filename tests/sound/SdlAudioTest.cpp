// The SDL mixer device, run by the disk audio driver (faster than real time) under the tests.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/PostTask.h"
#include "platform/sdl/SdlAudio.h"
#include "sound/Music.h"
#include "sound/Sound.h"

namespace {

// The assertion leaves only this helper, not the test that called it. Closing the file flushes the
// bytes before a player opens it.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Writes the low `bytes` bytes of v, at most four: low byte first for WAV, high byte first for
// MIDI. The value 96 in two bytes becomes 60 00 or, big-endian, 00 60 in hex.
void Put(std::vector<uint8_t>& b, uint32_t v, int bytes, bool bigEndian = false) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * (bigEndian ? bytes - 1 - i : i))));
}

// A mono 16-bit square wave of `ms` milliseconds.
std::vector<uint8_t> Wave(int ms) {
    // The division rounds down: 50 ms gives 1102 samples, thus 2204 bytes of data.
    const int rate = 22050, samples = rate * ms / 1000;
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own eight bytes: 4 for WAVE, 24 for the format chunk and 8 for
    // the data header make 36.
    Put(b, 36 + 2 * samples, 4);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
    // In order: chunk length, PCM, one channel, sample rate, bytes per second, bytes per frame,
    // bits per sample.
    Put(b, 16, 4); Put(b, 1, 2); Put(b, 1, 2); Put(b, rate, 4); Put(b, 2 * rate, 4); Put(b, 2, 2); Put(b, 16, 2);
    for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
    Put(b, 2 * samples, 4);
    // The sign changes every 50 samples, a tone of about 220 Hz. The cast keeps the low 16 bits of
    // the negative value, so -8000 is stored as C0 E0.
    for (int i = 0; i < samples; ++i) Put(b, (i / 50) % 2 ? 8000 : static_cast<uint32_t>(-8000), 2);
    return b;
}

// A standard MIDI file of the given tracks.
std::vector<uint8_t> Smf(const std::vector<std::vector<uint8_t>>& tracks, uint32_t format = 0, uint32_t division = 96) {
    // The header takes 14 bytes and each track puts 8 more before its data, so the first track's
    // events begin at byte 22. The malformed cases further down patch bytes by these offsets.
    std::vector<uint8_t> b = {'M', 'T', 'h', 'd'};
    Put(b, 6, 4, true); Put(b, format, 2, true); Put(b, static_cast<uint32_t>(tracks.size()), 2, true);
    Put(b, division, 2, true);
    for (const auto& track : tracks) {
        for (char c : std::string("MTrk")) b.push_back(static_cast<uint8_t>(c));
        Put(b, static_cast<uint32_t>(track.size()), 4, true);
        b.insert(b.end(), track.begin(), track.end());
    }
    return b;
}
// The outer vector type is spelled out so that the call goes to the overload for several tracks
// and not back to this one.
std::vector<uint8_t> Smf(const std::vector<uint8_t>& track) { return Smf(std::vector<std::vector<uint8_t>>{track}); }

// One note on a piano, about a quarter of a second.
const std::vector<uint8_t> kNote = {0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x64, 0x30,
                                    0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
// The note lasts 0x30 = 48 ticks of the 96 in a quarter note, which at MIDI's default tempo of
// half a second a quarter is 0.25 s.
std::vector<uint8_t> Tune() { return Smf(kNote); }

class SdlAudioTest : public testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes running side by side out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("veska-sdlaudio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        WriteFile(Path("SHORT.WAV"), Wave(50));
        WriteFile(Path("LONG.WAV"), Wave(3000));
        WriteFile(Path("NOTE.MID"), Tune());
        WriteFile(Path("BAD.WAV"), {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'});
        WriteFile(Path("BAD.MID"), {'M', 'T', 'h', 'd', 0, 0});
        // Well formed, but its only event is an end of track at tick 0, so the tune has no length.
        WriteFile(Path("EMPTY.MID"), Smf({0x00, 0xFF, 0x2F, 0x00}));
        // Clears notices still queued from earlier, which could otherwise arrive in the middle of
        // this test.
        platform::RunPostedTasks();
    }
    // The device goes first, then the notices still queued are run, so that none is left for the
    // next test; the files are deleted last.
    void TearDown() override {
        platform::InstallAudioDevice(nullptr);
        platform::RunPostedTasks();
        std::filesystem::remove_all(dir);
    }
    std::string Path(const char* name) const { return (dir / name).string(); }
    // Runs posted notices until `done` holds or `seconds` pass; answers `done`.
    static bool RunUntil(const std::function<bool()>& done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Notices take effect on this thread, and only inside RunPostedTasks; the short sleep
        // leaves time to the audio side.
        while (!done() && std::chrono::steady_clock::now() < end) {
            platform::RunPostedTasks();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more, so that a change made by the last round before the deadline still
        // counts.
        return done();
    }
    std::filesystem::path dir;
};

// Nothing here stops the sound, so isOpen can fall to 0 only through the end notice. The ten
// seconds are a ceiling, not a wait.
TEST_F(SdlAudioTest, EffectEndsAndItsNoticeReachesTheWindowThread) {
    platform::InstallSdlAudio();
    Sound sound;
    ASSERT_EQ(0u, sound.Open(Path("SHORT.WAV").c_str()));
    sound.Play();
    EXPECT_TRUE(RunUntil([&] { return sound.isOpen == 0; }, 10)) << "no end notice";
}

TEST_F(SdlAudioTest, CutOffEffectAndStoppedMusicSendNoNotice) {
    // Real time here (about 46 ms for each buffer of 2048 frames), so that nothing ends early.
    setenv("SDL_DISKAUDIODELAY", "46", 1);
    platform::InstallSdlAudio();
    Sound sound;
    ASSERT_EQ(0u, sound.Open(Path("LONG.WAV").c_str()));
    sound.Play();
    ASSERT_EQ(0u, sound.Open(Path("LONG.WAV").c_str()));  // cuts off the first
    sound.Play();
    // False is the good answer: the sound stayed open for the whole 0.3 s. The wave lasts 3 s, so
    // its natural end cannot fall within these waits.
    EXPECT_FALSE(RunUntil([&] { return sound.isOpen == 0; }, 0.3)) << "the cut-off effect closed the new one";
    sound.Stop();
    // Stop leaves isOpen set, so a fall to 0 here would have to come from a notice.
    EXPECT_FALSE(RunUntil([&] { return sound.isOpen == 0; }, 0.3)) << "a stop sent a notice";

    Music music;
    ASSERT_EQ(0u, music.Open(Path("NOTE.MID").c_str()));
    music.Play();
    EXPECT_TRUE(Mix_PlayingMusic());
    // The mixer loops the tune by itself: it is still playing well after its end.
    EXPECT_FALSE(RunUntil([] { return !Mix_PlayingMusic(); }, 1.0));
    music.Stop();
    EXPECT_FALSE(RunUntil([] { return Mix_PlayingMusic() != 0; }, 0.3)) << "a halt restarted the tune";
    // Stopping halts the tune but keeps it open.
    EXPECT_EQ(1, music.isOpen);
    // Takes the delay away again, so that later tests run faster than real time.
    setenv("SDL_DISKAUDIODELAY", "0", 1);
}

// The same MIDI file that loops under Music plays once when opened as a Sound, and then closes
// through the end notice like a wave.
TEST_F(SdlAudioTest, OneShotTuneEnds) {
    platform::InstallSdlAudio();
    Sound once;
    ASSERT_EQ(0u, once.Open(Path("NOTE.MID").c_str()));
    once.Play();
    EXPECT_TRUE(RunUntil([&] { return once.isOpen == 0; }, 20)) << "no end notice for a tune played once";
}

TEST_F(SdlAudioTest, FilesThatWillNotOpenPlayNothing) {
    platform::InstallSdlAudio();
    Sound sound;
    EXPECT_EQ(unsigned{platform::kMciErrFileNotFound}, sound.Open(Path("NONE.WAV").c_str()));
    EXPECT_EQ(unsigned{platform::kMciErrBadFile}, sound.Open(Path("BAD.WAV").c_str()));
    // Playing after a failed open must do nothing and leave the sound closed.
    sound.Play();
    EXPECT_EQ(0, sound.isOpen);
    EXPECT_EQ(0u, sound.Open(Path("SHORT.WAV").c_str()));  // a later request works

    // Tunes that the synthesiser would loop without end inside the mixer are refused.
    Music music;
    EXPECT_EQ(unsigned{platform::kMciErrBadFile}, music.Open(Path("BAD.MID").c_str()));
    EXPECT_EQ(unsigned{platform::kMciErrBadFile}, music.Open(Path("EMPTY.MID").c_str()));
    music.Play();
    EXPECT_FALSE(Mix_PlayingMusic());
    // The refusals leave the object usable: a good file opens on it afterwards.
    EXPECT_EQ(0u, music.Open(Path("NOTE.MID").c_str()));
}

// Works on bytes in memory, with no audio device. A tune passes when its structure is whole and at
// least one track has a length above zero.
TEST(Midi, OnlyWholeTunesOfSomeLengthArePlayable) {
    const std::vector<uint8_t> eot = {0x00, 0xFF, 0x2F, 0x00};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool playable;
    };
    // In the running status case the second 0x3C follows its delta with no new 0x90, and velocity
    // 0 ends the note. With two tracks, the first has no length and the second's 0x60 = 96 ticks
    // carry the tune. Five delta bytes are one more than the four MIDI allows.
    std::vector<Case> cases = {
        {"one note", Smf(kNote), true},
        {"running status", Smf({0x00, 0x90, 0x3C, 0x64, 0x30, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}), true},
        {"a rest of one tick", Smf({0x01, 0xFF, 0x2F, 0x00}), true},
        {"two tracks, the second longer", Smf({eot, {0x60, 0xFF, 0x2F, 0x00}}, 1), true},
        {"sysex and meta events", Smf({0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 0xFF, 0x51, 0x03, 7, 0xA1, 0x20,
                                       0x10, 0xFF, 0x2F, 0x00}), true},
        {"no length", Smf(eot), false},
        {"header only", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}, false},
        {"truncated header", {'M', 'T', 'h', 'd', 0, 0}, false},
        {"not a tune", {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}, false},
        {"data running past the track", Smf({0x10, 0x90, 0x3C}), false},
        {"data without a status", Smf({0x10, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00}), false},
        {"delta of five bytes", Smf({0x81, 0x81, 0x81, 0x81, 0x01, 0xFF, 0x2F, 0x00}), false},
        {"meta length past the track", Smf({0x10, 0xFF, 0x01, 0x40, 'a'}), false},
        {"sysex length past the track", Smf({0x10, 0xF0, 0x40, 0x00}), false},
        {"no end of track", Smf({0x10, 0x90, 0x3C, 0x64}), false},
        {"format 3", Smf({{0x10, 0xFF, 0x2F, 0x00}}, 3), false},
        {"division 0", Smf({{0x10, 0xFF, 0x2F, 0x00}}, 0, 0), false},
        {"no tracks", Smf(std::vector<std::vector<uint8_t>>{}), false},
    };
    std::vector<uint8_t> lying = Smf(kNote);
    // Bytes 18 to 21 hold the track's length, high byte first, so this turns 15 into 127.
    lying[21] = 0x7F;  // the track's length reaches past the file
    cases.push_back({"track past the end of the file", lying, false});
    std::vector<uint8_t> missing = Smf(kNote);
    // Bytes 10 and 11 of the header hold the number of tracks.
    missing[11] = 2;  // two tracks announced, one present
    cases.push_back({"a track missing", missing, false});
    std::vector<uint8_t> other = Smf(kNote);
    const uint8_t chunk[] = {'X', 'F', 'I', 'H', 0, 0, 0, 2, 1, 2};
    // Byte 14 is the first after the header. The chunk declares two bytes of data and can be
    // skipped by that length; the header still announces one track.
    other.insert(other.begin() + 14, chunk, chunk + sizeof chunk);
    cases.push_back({"an unknown chunk before the track", other, true});
    for (const Case& c : cases) EXPECT_EQ(c.playable, platform::IsPlayableMidi(c.bytes.data(), c.bytes.size())) << c.what;
}

TEST_F(SdlAudioTest, WithoutASoundFontMusicFailsAndEffectsStillPlay) {
    // Builds the device directly, to hand it a sound font path where no file exists.
    platform::InstallAudioDevice(std::make_unique<platform::SdlAudio>(Path("NONE.sf2")));
    Music music;
    // The tune itself is good, so the error must come from the lacking synthesiser and not from
    // the file.
    EXPECT_EQ(unsigned{platform::kMciErrNoSynth}, music.Open(Path("NOTE.MID").c_str()));
    Sound sound;
    EXPECT_EQ(0u, sound.Open(Path("SHORT.WAV").c_str()));
}

}  // namespace
