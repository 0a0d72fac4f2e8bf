// The composed tunes: Japanese scales on the instruments of the age, loops that come back to
// their first note; and the MIDI and WAV codecs their checks read them with.
#include <gtest/gtest.h>

#include <set>

#include "tools/datagen/EffectSynth.h"
#include "tools/datagen/MidiFile.h"
#include "tools/datagen/TuneComposer.h"
#include "tools/datagen/WaveFile.h"

namespace {

constexpr int kTaiko = 116;
const std::set<int> kMelodic = {73, 77, 111};  // flute, shakuhachi, the court's reed
const std::set<int> kJapanese = {73, 77, 106, 107, 111, 116};

struct Voices {
    std::map<int, int> program;  // by channel
};

int ProgramOf(const MidiTrack& t) {
    for (const MidiEvent& e : t.events)
        if ((e.status & 0xF0) == 0xC0) return e.data1;
    return -1;
}

std::vector<const MidiEvent*> NotesOf(const MidiTrack& t) {
    std::vector<const MidiEvent*> notes;
    for (const MidiEvent& e : t.events)
        if ((e.status & 0xF0) == 0x90 && e.data2 > 0) notes.push_back(&e);
    return notes;
}

}  // namespace

TEST(Tunes, StayOnAJapaneseScale) {
    const std::vector<std::vector<int>> scales = {{0, 2, 5, 7, 9}, {0, 1, 5, 7, 8}, {0, 2, 5, 7, 10}};
    for (const std::string& name : TuneNames()) {
        const MidiSong song = ComposeTune(name);
        std::set<int> classes, programs;
        for (const MidiTrack& t : song.tracks) {
            const int program = ProgramOf(t);
            if (program >= 0) programs.insert(program);
            if (program < 0 || program == kTaiko) continue;  // drums and taiko are unpitched here
            for (const MidiEvent* e : NotesOf(t)) classes.insert(e->data1 % 12);
        }
        bool fits = false;
        for (const auto& scale : scales)
            for (int tonic = 0; tonic < 12 && !fits; ++tonic) {
                bool all = true;
                for (int c : classes) all = all && std::count(scale.begin(), scale.end(), (c - tonic + 12) % 12) > 0;
                fits = all;
            }
        EXPECT_TRUE(fits) << name << " uses notes outside the yo, in and ritsu scales";
        int japanese = 0;
        for (int p : programs) japanese += kJapanese.count(p) > 0;
        EXPECT_GE(japanese, 2) << name << " is not played on the instruments of the age";
    }
}

TEST(Tunes, LoopsComeBackToTheirFirstNote) {
    for (const std::string& name : TuneNames()) {
        if (name == "CHOUTEI") continue;  // played once, to its close
        const MidiSong song = ComposeTune(name);
        for (const MidiTrack& t : song.tracks) {
            if (!kMelodic.count(ProgramOf(t))) continue;
            const auto notes = NotesOf(t);
            ASSERT_FALSE(notes.empty()) << name;
            // The melody starts on the tonic and its last note sits a step from it, so that the
            // loop closes on its start.
            EXPECT_LE(std::abs(notes.back()->data1 - notes.front()->data1), 4) << name;
        }
    }
}

TEST(Midi, WhatIsWrittenReadsBack) {
    MidiSong song;
    song.division = 96;
    MidiTrack meta;
    meta.events.push_back({0, 0xFF, 0x51, 0, {0x07, 0xA1, 0x20}});   // 120 a minute
    meta.events.push_back({192, 0xFF, 0x51, 0, {0x0F, 0x42, 0x40}});  // 60 a minute after two beats
    meta.end = 384;
    MidiTrack notes;
    notes.events.push_back({0, 0xC2, 107, 0, {}});
    notes.events.push_back({0, 0x92, 62, 90, {}});
    notes.events.push_back({300, 0x82, 62, 0, {}});
    notes.events.push_back({300, 0xE2, 0, 64, {}});
    notes.end = 384;
    song.tracks = {meta, notes};
    const std::vector<uint8_t> bytes = EncodeMidi(song);
    MidiSong back;
    std::string why;
    ASSERT_TRUE(DecodeMidi(bytes, &back, &why)) << why;
    ASSERT_EQ(back.tracks.size(), 2u);
    EXPECT_EQ(back.division, 96);
    ASSERT_EQ(back.tracks[1].events.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(back.tracks[1].events[i].tick, notes.events[i].tick);
        EXPECT_EQ(back.tracks[1].events[i].status, notes.events[i].status);
        EXPECT_EQ(back.tracks[1].events[i].data1, notes.events[i].data1);
    }
    EXPECT_EQ(back.tracks[1].end, 384u);
    EXPECT_DOUBLE_EQ(MidiSeconds(back), 1.0 + 2.0);  // two beats at 120, two at 60

    struct Bad {
        const char* what;
        size_t cut;  // bytes kept
    };
    for (const Bad& b : {Bad{"header", 10}, Bad{"track header", 18}, Bad{"inside a track", bytes.size() - 4}}) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(b.cut));
        EXPECT_FALSE(DecodeMidi(cut, &back, &why)) << b.what;
    }
    std::vector<uint8_t> noStatus = bytes;
    noStatus[14 + 8 + 1] = 0x40;  // the first event of track 0 loses its status byte
    EXPECT_FALSE(DecodeMidi(noStatus, &back, &why));
}

TEST(Wave, EffectsReadBackAndBrokenFilesAreRefused) {
    const WaveSound s = SynthesiseEffect("KOUGEKI");
    const std::vector<uint8_t> bytes = EncodeWave(s);
    WaveSound back;
    std::string why;
    ASSERT_TRUE(DecodeWave(bytes, &back, &why)) << why;
    EXPECT_EQ(back.rate, 22050);
    EXPECT_EQ(back.channels, 1);
    EXPECT_EQ(back.samples, s.samples);

    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 100);
    EXPECT_FALSE(DecodeWave(cut, &back, &why));
    std::vector<uint8_t> eight = bytes;
    eight[34] = 8;
    EXPECT_FALSE(DecodeWave(eight, &back, &why));
    EXPECT_EQ(why, "not 16 bits a sample");
}
