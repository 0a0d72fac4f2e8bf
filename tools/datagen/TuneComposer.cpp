#include "tools/datagen/TuneComposer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/datagen/DataRng.h"

namespace {

constexpr int kDivision = 480;

// General MIDI programs of the age's instruments (and their nearest stand-ins).
enum Program {
    kStrings = 48,
    kReedOrgan = 20,  // the mouth organ of court music
    kHorn = 60,       // the conch of the battlefield
    kFlute = 73,      // the side flute
    kShakuhachi = 77,
    kShamisen = 106,
    kKoto = 107,
    kShanai = 111,    // the double reed of court music
    kTaiko = 116,
};

// Scales as semitones over the tonic.
const std::vector<int> kYo = {0, 2, 5, 7, 9};
const std::vector<int> kIn = {0, 1, 5, 7, 8};
const std::vector<int> kRitsu = {0, 2, 5, 7, 10};

// Drum keys of the percussion channel.
constexpr int kWoodBlockHigh = 76, kWoodBlockLow = 77, kClaves = 75;

class Composer {
public:
    Composer(int bpm, int beats, int bars, const std::vector<int>& scale, int tonic, uint64_t seed)
        : beats_(beats), bars_(bars), scale_(scale), tonic_(tonic), rng_(seed) {
        song_.format = 1;
        song_.division = kDivision;
        MidiTrack meta;
        const uint32_t tempo = static_cast<uint32_t>(60000000 / bpm);
        meta.events.push_back({0, 0xFF, 0x51, 0, {static_cast<uint8_t>(tempo >> 16), static_cast<uint8_t>(tempo >> 8), static_cast<uint8_t>(tempo)}});
        meta.events.push_back({0, 0xFF, 0x58, 0, {static_cast<uint8_t>(beats), 2, 24, 8}});
        song_.tracks.push_back(meta);
    }

    int bars() const { return bars_; }
    int beats() const { return beats_; }
    DataRng& rng() { return rng_; }

    // A voice on its own channel and track; drums go to the percussion channel.
    int Voice(int program, int volume, int pan, bool drums = false) {
        const int channel = drums ? 9 : next_++;
        if (next_ == 9) ++next_;
        MidiTrack t;
        const uint8_t ch = static_cast<uint8_t>(channel);
        if (!drums) t.events.push_back({0, static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(program), 0, {}});
        t.events.push_back({0, static_cast<uint8_t>(0xB0 | ch), 7, static_cast<uint8_t>(volume), {}});
        t.events.push_back({0, static_cast<uint8_t>(0xB0 | ch), 10, static_cast<uint8_t>(pan), {}});
        t.events.push_back({0, static_cast<uint8_t>(0xB0 | ch), 91, 48, {}});
        song_.tracks.push_back(t);
        channels_.push_back(channel);
        return static_cast<int>(channels_.size()) - 1;
    }

    // The key of a scale degree (five to the octave) over the tonic.
    int Key(int degree, int octave = 0) const {
        const int n = static_cast<int>(scale_.size());
        const int o = (degree >= 0 ? degree / n : -((-degree + n - 1) / n));
        return tonic_ + 12 * (octave + o) + scale_[static_cast<size_t>(degree - o * n)];
    }

    void Note(int voice, double beat, double length, int key, int velocity) {
        const uint32_t end = static_cast<uint32_t>(bars_ * beats_ * kDivision);
        const uint32_t on = static_cast<uint32_t>(std::lround(beat * kDivision));
        uint32_t off = static_cast<uint32_t>(std::lround((beat + length) * kDivision)) - 6;
        if (on >= end) return;
        off = std::min(off, end - 1);
        if (off <= on) return;
        MidiTrack& t = song_.tracks[static_cast<size_t>(voice) + 1];
        const uint8_t ch = static_cast<uint8_t>(channels_[static_cast<size_t>(voice)]);
        t.events.push_back({on, static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(std::clamp(key, 0, 127)), static_cast<uint8_t>(std::clamp(velocity, 1, 127)), {}});
        t.events.push_back({off, static_cast<uint8_t>(0x80 | ch), static_cast<uint8_t>(std::clamp(key, 0, 127)), 0, {}});
    }

    // A pitch bend ramp on a voice (the slide of a flute or the conch), back to centre after.
    void Bend(int voice, double beat, double length, int from, int to) {
        MidiTrack& t = song_.tracks[static_cast<size_t>(voice) + 1];
        const uint8_t ch = static_cast<uint8_t>(channels_[static_cast<size_t>(voice)]);
        for (int i = 0; i <= 6; ++i) {
            const int v = 8192 + from + (to - from) * i / 6;
            const uint32_t at = static_cast<uint32_t>(std::lround((beat + length * i / 6.0) * kDivision));
            t.events.push_back({at, static_cast<uint8_t>(0xE0 | ch), static_cast<uint8_t>(v & 0x7F), static_cast<uint8_t>((v >> 7) & 0x7F), {}});
        }
        const uint32_t back = static_cast<uint32_t>(std::lround((beat + length) * kDivision)) + 1;
        t.events.push_back({back, static_cast<uint8_t>(0xE0 | ch), 0, 64, {}});
    }

    MidiSong Song() {
        const uint32_t end = static_cast<uint32_t>(bars_ * beats_ * kDivision);
        for (MidiTrack& t : song_.tracks) {
            std::stable_sort(t.events.begin(), t.events.end(), [](const MidiEvent& a, const MidiEvent& b) {
                // Note-offs before note-ons at one tick, so that a repeated key sounds again.
                if (a.tick != b.tick) return a.tick < b.tick;
                return ((a.status & 0xF0) == 0x80) > ((b.status & 0xF0) == 0x80);
            });
            t.end = end;
        }
        return song_;
    }

private:
    int beats_, bars_;
    std::vector<int> scale_;
    int tonic_;
    DataRng rng_;
    MidiSong song_;
    std::vector<int> channels_;
    int next_ = 0;
};

// --- phrases ------------------------------------------------------------------------------

struct MelodyStyle {
    std::vector<std::vector<double>> rhythms;  // bar patterns in beats
    int low, high;                             // the degree range
    int octave;
    int velocity;
    bool ornaments;  // a grace note before some long notes
};

// A melody over bars [from, to): from `home`, the tonic, a walk by steps over the scale, each
// four-bar phrase coming to rest on the tonic or the fifth; the last note sits a step from home,
// so that the loop closes on its start.
void Melody(Composer& c, int voice, int from, int to, const MelodyStyle& s, int home) {
    DataRng& rng = c.rng();
    int degree = home;
    for (int bar = from; bar < to; ++bar) {
        const std::vector<double>& rhythm = s.rhythms[static_cast<size_t>(rng.Range(0, static_cast<int>(s.rhythms.size()) - 1))];
        double beat = bar * c.beats();
        const bool phraseEnd = (bar - from) % 4 == 3;
        const bool last = bar == to - 1;
        for (size_t i = 0; i < rhythm.size(); ++i) {
            const double len = rhythm[i];
            const bool final = i + 1 == rhythm.size();
            if (final && last) {
                degree = home + (rng.Chance(50) ? 1 : -1);
            } else if (final && phraseEnd) {
                degree = rng.Chance(60) ? home : home + 3;
            } else if (!(bar == from && i == 0)) {
                const int steps[] = {-2, -1, -1, 1, 1, 2, 0, -3, 3};
                degree += steps[rng.Range(0, 8)];
                degree = std::clamp(degree, s.low, s.high);
            }
            if (len > 0.01) {
                const int vel = s.velocity + rng.Range(-8, 8) + (i == 0 ? 8 : 0);
                const bool firstOrLast = (bar == from && i == 0) || (final && last);
                if (s.ornaments && len >= 2 && !firstOrLast && rng.Chance(35)) {
                    c.Note(voice, beat, 0.25, c.Key(degree + 1, s.octave), vel - 12);
                    c.Note(voice, beat + 0.25, len - 0.25, c.Key(degree, s.octave), vel);
                } else {
                    c.Note(voice, beat, len, c.Key(degree, s.octave), vel);
                }
            }
            beat += len;
        }
    }
}

// Koto: a rising sweep over the scale at the start of each bar, then plucks on the tonic's chord.
void KotoArpeggio(Composer& c, int voice, int from, int to, int octave, int velocity, bool busy) {
    for (int bar = from; bar < to; ++bar) {
        const double b = bar * c.beats();
        const int root = (bar % 4 == 2) ? 3 : 0;
        for (int i = 0; i < 4; ++i) c.Note(voice, b + 0.125 * i, 1.0, c.Key(root + i, octave), velocity - 6 + 3 * i);
        if (busy)
            for (double beat = 1; beat < c.beats(); beat += 0.5) c.Note(voice, b + beat, 0.5, c.Key(root + (static_cast<int>(beat * 2) % 3) * 2, octave), velocity - 10);
        else
            for (double beat = 2; beat < c.beats(); beat += 1) c.Note(voice, b + beat, 1.0, c.Key(root + 2 * static_cast<int>(beat) % 5, octave), velocity - 12);
    }
}

// Shamisen: a plucked figure on the tonic, fourth and fifth, eighth notes with rests.
void ShamisenOstinato(Composer& c, int voice, int from, int to, int octave, int velocity) {
    const int figure[8] = {0, -1, 3, 2, 0, 3, -1, 4};
    for (int bar = from; bar < to; ++bar)
        for (int i = 0; i < c.beats() * 2; ++i) {
            const int d = figure[i % 8];
            if (d < 0) continue;
            c.Note(voice, bar * c.beats() + i * 0.5, 0.45, c.Key(d, octave), velocity + (i % 4 == 0 ? 12 : 0));
        }
}

// Taiko: `pattern` of eight eighths per bar ('D' a heavy stroke, 'd' a light one, 'r' a roll),
// with a roll into the bar that follows every fourth.
void TaikoPattern(Composer& c, int voice, int from, int to, const char* pattern, int velocity) {
    const int low = c.Key(0, -2), high = c.Key(3, -2);
    for (int bar = from; bar < to; ++bar) {
        const bool fill = (bar - from) % 4 == 3;
        for (int i = 0; i < c.beats() * 2; ++i) {
            const char p = fill && i >= c.beats() * 2 - 3 ? 'r' : pattern[i % 8];
            const double beat = bar * c.beats() + i * 0.5;
            if (p == 'D') c.Note(voice, beat, 0.5, low, velocity);
            if (p == 'd') c.Note(voice, beat, 0.5, high, velocity - 20);
            if (p == 'r')
                for (int k = 0; k < 2; ++k) c.Note(voice, beat + 0.25 * k, 0.25, high, velocity - 25 + 10 * k);
        }
    }
}

void Clappers(Composer& c, int voice, int from, int to, int velocity) {
    for (int bar = from; bar < to; ++bar) {
        c.Note(voice, bar * c.beats(), 0.25, kWoodBlockHigh, velocity);
        if (c.beats() >= 4) c.Note(voice, bar * c.beats() + 2, 0.25, kWoodBlockLow, velocity - 15);
        if ((bar % 4) == 3) c.Note(voice, bar * c.beats() + c.beats() - 0.5, 0.25, kClaves, velocity);
    }
}

// Held chords: the tonic and fifth (and octave), one per bar or two.
void Drone(Composer& c, int voice, int from, int to, int octave, int velocity, int barsEach) {
    for (int bar = from; bar < to; bar += barsEach) {
        const int len = std::min(barsEach, to - bar);
        const int root = (bar / barsEach) % 4 == 2 ? 3 : 0;
        for (int d : {root, root + 3, root + 5}) c.Note(voice, bar * c.beats(), len * c.beats(), c.Key(d, octave), velocity);
    }
}

// The conch: long calls sliding up to their note.
void ConchCalls(Composer& c, int voice, int from, int to, int octave, int velocity) {
    for (int bar = from; bar < to; bar += 4) {
        const double b = bar * c.beats();
        c.Bend(voice, b, 0.5, -2400, 0);
        c.Note(voice, b, 2.5, c.Key(3, octave), velocity);
        c.Note(voice, b + 2.5, 1.25, c.Key(0, octave), velocity - 10);
    }
}

// The long breaths of the shakuhachi sit an octave under the side flute's quick figures.
const MelodyStyle kFluteLong = {{{4}, {3, 1}, {2, 2}, {2, 1, 1}, {1.5, 0.5, 2}}, -2, 8, 0, 88, true};
const MelodyStyle kFluteLively = {{{1, 1, 2}, {0.5, 0.5, 1, 2}, {1, 1, 1, 1}, {1.5, 0.5, 1, 1}, {2, 1, 1}}, -1, 6, 1, 96, true};
const MelodyStyle kSlowSolo = {{{4}, {3, 1}, {2, 2}, {4}}, -2, 6, 0, 84, true};
const MelodyStyle kWaltzing = {{{2, 1}, {1, 1, 1}, {3}, {1.5, 0.5, 1}}, -1, 6, 1, 90, true};

MidiSong Compose(const std::string& name) {
    uint64_t seed = 1469598103934665603ull;
    for (char ch : name) seed = (seed ^ static_cast<uint8_t>(ch)) * 1099511628211ull;
    if (name == "KOUSHIN") {  // the season turns: calm koto and flute
        Composer c(84, 4, 16, kYo, 62, seed);
        const int koto = c.Voice(kKoto, 96, 44), flute = c.Voice(kShakuhachi, 100, 80);
        KotoArpeggio(c, koto, 0, 16, -1, 78, false);
        Melody(c, flute, 0, 16, kFluteLong, 0);
        return c.Song();
    }
    if (name == "GOUZOKU") {  // a humble house: the lone flute over a few plucks
        Composer c(66, 4, 12, kIn, 64, seed);
        const int flute = c.Voice(kShakuhachi, 104, 64), koto = c.Voice(kKoto, 80, 40);
        Melody(c, flute, 0, 12, kSlowSolo, 0);
        for (int bar = 0; bar < 12; ++bar) {
            c.Note(koto, bar * 4.0, 2, c.Key(0, -1), 70);
            if (bar % 2) c.Note(koto, bar * 4.0 + 2.5, 1.5, c.Key(3, -1), 60);
        }
        return c.Song();
    }
    if (name == "DAIMYOU") {  // a lord of a province: koto and shamisen, steady
        Composer c(92, 4, 20, kYo, 62, seed);
        const int koto = c.Voice(kKoto, 96, 40), sam = c.Voice(kShamisen, 90, 88), flute = c.Voice(kFlute, 92, 64);
        const int blocks = c.Voice(0, 70, 64, true);
        KotoArpeggio(c, koto, 0, 20, -1, 80, true);
        ShamisenOstinato(c, sam, 4, 20, -1, 72);
        Melody(c, flute, 0, 20, kFluteLively, 0);
        Clappers(c, blocks, 4, 20, 70);
        return c.Song();
    }
    if (name == "SENGOKU") {  // the warring lord: drums and shamisen drive
        Composer c(108, 4, 24, kIn, 62, seed);
        const int sam = c.Voice(kShamisen, 100, 40), taiko = c.Voice(kTaiko, 110, 64), flute = c.Voice(kFlute, 96, 90);
        const int koto = c.Voice(kKoto, 80, 20);
        ShamisenOstinato(c, sam, 0, 24, -1, 78);
        TaikoPattern(c, taiko, 0, 24, "D.d.D.dd", 100);
        Melody(c, flute, 0, 24, kFluteLively, 0);
        KotoArpeggio(c, koto, 8, 24, -1, 70, false);
        return c.Song();
    }
    if (name == "HASYA") {  // the hegemon: the whole band, the conch calling
        Composer c(112, 4, 28, kIn, 60, seed);
        const int taiko = c.Voice(kTaiko, 116, 64), sam = c.Voice(kShamisen, 98, 36), flute = c.Voice(kShakuhachi, 100, 84);
        const int strings = c.Voice(kStrings, 70, 64), conch = c.Voice(kHorn, 92, 100);
        TaikoPattern(c, taiko, 0, 28, "D.dDD.d.", 108);
        ShamisenOstinato(c, sam, 0, 28, 0, 80);
        Melody(c, flute, 4, 28, kFluteLively, 0);
        Drone(c, strings, 0, 28, -1, 60, 2);
        ConchCalls(c, conch, 0, 28, -1, 96);
        return c.Song();
    }
    if (name == "TENBITO") {  // the ruler of the realm: stately, with the court's organ
        Composer c(76, 4, 24, kRitsu, 62, seed);
        const int strings = c.Voice(kStrings, 84, 64), koto = c.Voice(kKoto, 96, 36), flute = c.Voice(kShakuhachi, 104, 92);
        const int organ = c.Voice(kReedOrgan, 64, 64), taiko = c.Voice(kTaiko, 100, 64);
        Drone(c, strings, 0, 24, -1, 70, 2);
        Drone(c, organ, 0, 24, 0, 54, 4);
        KotoArpeggio(c, koto, 0, 24, 0, 82, false);
        Melody(c, flute, 0, 24, kFluteLong, 0);
        TaikoPattern(c, taiko, 0, 24, "D.......", 96);
        return c.Song();
    }
    if (name == "KASSEN") {  // battle: fast drums, the conch, a fierce flute
        Composer c(132, 4, 32, kIn, 62, seed);
        const int taiko = c.Voice(kTaiko, 120, 64), sam = c.Voice(kShamisen, 100, 30), flute = c.Voice(kFlute, 100, 96);
        const int conch = c.Voice(kHorn, 96, 80), blocks = c.Voice(0, 80, 64, true);
        TaikoPattern(c, taiko, 0, 32, "DdDdD.Dd", 110);
        ShamisenOstinato(c, sam, 0, 32, 0, 84);
        Melody(c, flute, 4, 32, kFluteLively, 0);
        ConchCalls(c, conch, 0, 32, -1, 100);
        Clappers(c, blocks, 0, 32, 80);
        return c.Song();
    }
    if (name == "CHOUTEI") {  // the court: slow, reed and organ, played once to its close
        Composer c(60, 4, 10, kRitsu, 62, seed);
        const int organ = c.Voice(kReedOrgan, 80, 64), reed = c.Voice(kShanai, 96, 70), koto = c.Voice(kKoto, 84, 40);
        Drone(c, organ, 0, 10, 0, 66, 2);
        Melody(c, reed, 0, 9, kSlowSolo, 0);
        c.Note(reed, 36, 4, c.Key(0, 0), 84);
        KotoArpeggio(c, koto, 0, 10, -1, 74, false);
        return c.Song();
    }
    if (name == "END") {  // the chronicle of the way to the realm: reflective
        Composer c(72, 4, 20, kYo, 60, seed);
        const int strings = c.Voice(kStrings, 86, 64), koto = c.Voice(kKoto, 94, 40), flute = c.Voice(kShakuhachi, 102, 88);
        Drone(c, strings, 0, 20, -1, 66, 2);
        KotoArpeggio(c, koto, 0, 20, 0, 80, false);
        Melody(c, flute, 0, 20, kFluteLong, 0);
        return c.Song();
    }
    if (name == "MAKE") {  // defeat: the lone flute over low strings
        Composer c(58, 4, 10, kIn, 57, seed);
        const int flute = c.Voice(kShakuhachi, 106, 64), strings = c.Voice(kStrings, 70, 64), koto = c.Voice(kKoto, 76, 36);
        Melody(c, flute, 0, 10, kSlowSolo, 0);
        for (int bar = 0; bar < 10; bar += 2) c.Note(strings, bar * 4.0, 8, c.Key(0, -2), 60);
        for (int bar = 0; bar < 10; ++bar) c.Note(koto, bar * 4.0 + 3, 1, c.Key(bar % 2 ? 3 : 0, -1), 58);
        return c.Song();
    }
    if (name == "GOOD") {  // good news: bright koto and flute in three
        Composer c(104, 3, 22, kYo, 64, seed);
        const int koto = c.Voice(kKoto, 98, 40), flute = c.Voice(kFlute, 96, 88), blocks = c.Voice(0, 70, 64, true);
        for (int bar = 0; bar < 22; ++bar)
            for (int i = 0; i < 6; ++i) c.Note(koto, bar * 3 + i * 0.5, 0.5, c.Key((i * 2 + (bar % 4 == 2 ? 3 : 0)) % 8, -1), i == 0 ? 84 : 70);
        Melody(c, flute, 0, 22, kWaltzing, 0);
        Clappers(c, blocks, 0, 22, 64);
        return c.Song();
    }
    if (name == "BAD") {  // bad news: low drums and a falling flute
        Composer c(70, 4, 12, kIn, 57, seed);
        const int taiko = c.Voice(kTaiko, 112, 64), flute = c.Voice(kShakuhachi, 100, 80), koto = c.Voice(kKoto, 86, 40);
        TaikoPattern(c, taiko, 0, 12, "D...d...", 100);
        Melody(c, flute, 0, 12, kSlowSolo, 0);
        for (int bar = 0; bar < 12; ++bar)
            for (int i = 0; i < 8; ++i) c.Note(koto, bar * 4 + i * 0.5, 0.5, c.Key(i % 2 ? 1 : 0, -1), 56 + (i == 0 ? 16 : 0));
        return c.Song();
    }
    throw std::invalid_argument("no tune " + name);
}

}  // namespace

std::vector<std::string> TuneNames() {
    return {"KOUSHIN", "GOUZOKU", "DAIMYOU", "SENGOKU", "HASYA", "TENBITO", "KASSEN", "CHOUTEI", "END", "MAKE", "GOOD", "BAD"};
}

MidiSong ComposeTune(const std::string& name) { return Compose(name); }
