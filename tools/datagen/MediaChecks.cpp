/*
 * Judges pictures, tunes and effects and appends a readable fault for whatever breaks a rule,
 * carrying on after a fault where the data still allows it. CheckMediaFile picks the check by file
 * name and decodes the bytes; CheckMediaSet then decodes the pictures again to compare them with
 * one another. ValidateMedia runs both over a folder, with MediaFileNames as the list of what must
 * be there. CheckResourcePicture applies the same index rules to pictures known by number. The
 * callers' error vector is the sole result: nothing added means nothing was found.
 */
#include "tools/datagen/MediaChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "battle/FieldGeometry.h"
#include "res/DefaultPalette.h"
#include "sound/SoundFiles.h"
#include "tools/datagen/ArtColours.h"
#include "tools/datagen/EventArt.h"
#include "tools/datagen/MidiFile.h"
#include "tools/datagen/OutputFolder.h"
#include "tools/datagen/WaveFile.h"

namespace {

// Which colour indexes a picture may use and what its colour table must be. Fixed goes with the
// default palette, Sixty4 with indexes below 64 of its own table, Own with a full table of 256
// from which just 255 is barred.
enum class Art { Fixed, Sixty4, Own };

// The name is matched exactly, folder and capitals included, and the size must be met to the
// pixel.
struct PictureRule {
    const char* name;
    Art art;
    int width, height;
};

// The pictures besides the event pictures, with the size their windows copy.
const PictureRule kPictures[] = {
    {"EVENT/EWAKU.BMP", Art::Fixed, kEventFrameWidth, kEventFrameHeight},
    {"FIELD/BATTLE.BMP", Art::Fixed, 320, 388},
    {"FIELD/HARE.BMP", Art::Sixty4, 640, 400},
    {"FIELD/AME.BMP", Art::Sixty4, 640, 400},
    {"FIELD/KIRI.BMP", Art::Sixty4, 640, 400},
    {"FIELD/YUKI.BMP", Art::Sixty4, 640, 400},
    {"FIELD/SIROCG.BMP", Art::Fixed, 4 * 144, 120},
    {"FIELD/KOJO.BMP", Art::Fixed, 323, 224},
    {"ENDING/SGNINMEI.BMP", Art::Own, 384, 267},
    {"ENDING/ZENTOITU.BMP", Art::Own, 384, 267},
    {"ENDING/FUSUMA.BMP", Art::Own, 384, 267},
    {"ENDING/RAKUJYO.BMP", Art::Own, 512, 352},
};

// Tunes that play once rather than loop: the regent's ending.
bool PlaysOnce(const std::string& name) { return name == "SOUND/CHOUTEI.MID"; }

// The tune and effect names may hold backslashes; turned into '/' they match the names used
// everywhere else here and can be appended to a folder path.
std::string HostName(const char* gameName) {
    std::string s = gameName;
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// The length is tested first, because s.size() - n would wrap round for a name shorter than the
// tail. Capitals count: ".mid" does not match ".MID".
bool Ends(const std::string& s, const char* tail) {
    const size_t n = std::char_traits<char>::length(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Pixels against the palette model; `key` allows 255 as the transparent key.
void CheckIndexes(const std::string& name, const Bmp8& b, Art art, bool key, std::vector<std::string>* errors) {
    // A set, so that a wrong index used by a thousand pixels counts once, and the first one
    // reported is the lowest.
    std::set<int> bad;
    for (uint8_t c : b.pixels) {
        // 255 is decided by the key alone, before the kind of art is looked at. So 64 is a fault
        // in a Sixty4 picture and fine in an Own one, while 255 is a fault in both unless the key
        // is allowed.
        const bool ok = c == 255 ? key : art == Art::Sixty4 ? c < 64 : art == Art::Fixed ? IsFixedArtIndex(c) : true;
        if (!ok) bad.insert(c);
    }
    if (!bad.empty()) {
        const char* range = art == Art::Sixty4 ? "0-63" : art == Art::Fixed ? "0-106 and 240-254" : "0-254";
        errors->push_back(name + ": " + std::to_string(bad.size()) + " colour indexes outside " + range + " (first " +
                          std::to_string(*bad.begin()) + ")");
    }
    if (art == Art::Fixed) {
        // The size is part of the condition, so the loop never reads past a shorter table.
        bool same = b.colours.size() == 256;
        for (size_t i = 0; same && i < 256; ++i) same = b.colours[i] == kDefaultPalette[i];
        if (!same) errors->push_back(name + ": the colour table is not the default palette");
    }
    if (art == Art::Sixty4 && b.colours.size() < 64) errors->push_back(name + ": fewer than 64 colours");
    if (art == Art::Own && b.colours.size() != 256) errors->push_back(name + ": not a table of 256 colours");
}

// Turns a failed decoding into a fault with the file's name in front. On false the picture must
// not be examined further.
bool Decode(const std::string& name, const std::vector<uint8_t>& bytes, Bmp8* b, std::vector<std::string>* errors) {
    std::string why;
    if (DecodeBmp8(bytes, b, &why)) return true;
    errors->push_back(name + ": " + why);
    return false;
}

// A wrong size does not end the check: the colours are still examined, so one run reports both
// kinds of fault.
void CheckPicture(const std::string& name, const std::vector<uint8_t>& bytes, Art art, int w, int h, std::vector<std::string>* errors) {
    Bmp8 b;
    if (!Decode(name, bytes, &b, errors)) return;
    if (b.width != w || b.height != h)
        errors->push_back(name + ": " + std::to_string(b.width) + " x " + std::to_string(b.height) + ", not " + std::to_string(w) + " x " +
                          std::to_string(h));
    CheckIndexes(name, b, art, false, errors);
    if (art == Art::Own) {
        // The ending finds its text greys, white and pale blue as the nearest colours.
        const Rgb wanted[] = {{0x60, 0x60, 0x60}, {0xA0, 0xA0, 0xA0}, {0xE0, 0xE0, 0xE0}, {255, 255, 255}, {220, 220, 240}};
        for (const Rgb& c : wanted) {
            // Larger than any possible distance, so an empty colour table fails too. The distance
            // of two colours is their largest difference in one channel: for the grey 96,96,96 the
            // entry 100,90,96 is 6 away and will do, while 109,96,96 is 13 away and will not.
            int best = 1 << 30;
            for (const TRgbQuad& q : b.colours)
                best = std::min(best, std::max({std::abs(q.red - c.r), std::abs(q.green - c.g), std::abs(q.blue - c.b)}));
            if (best > 12)
                errors->push_back(name + ": no colour near " + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
                                  " for the ending's text");
        }
    }
}

// Follows the notes of each track in the order they were decoded, then looks at the tune as a
// whole. Counts of sounding notes and instruments are kept per track, so a note must begin and end
// in the same track, and each track must set the instruments of the channels it plays.
void CheckTune(const std::string& name, const std::vector<uint8_t>& bytes, std::vector<std::string>* errors) {
    MidiSong song;
    std::string why;
    if (!DecodeMidi(bytes, &song, &why)) {
        errors->push_back(name + ": " + why);
        return;
    }
    const double seconds = MidiSeconds(song);
    if (seconds < 30 || seconds > 90) errors->push_back(name + ": lasts " + std::to_string(static_cast<int>(seconds)) + " s, not 30 to 90");
    uint32_t end = 0, firstNote = UINT32_MAX, lastOff = 0;
    int beats = 4, unit = 4;
    // The latest end is needed before the main loop, which holds every track against it.
    for (const MidiTrack& t : song.tracks) end = std::max(end, t.end);
    for (const MidiTrack& t : song.tracks) {
        if (t.end != end) errors->push_back(name + ": its tracks end at different times");
        // Keys are below 128, so channel and key cannot collide: key 36 on channel 9 becomes 9 *
        // 128 + 36 = 1188.
        std::map<int, int> sounding;  // channel × 128 + key → count
        std::set<int> programmed;
        for (const MidiEvent& e : t.events) {
            // The time signature stores its lower figure as a power of two: 6/8 comes as 6 and 3,
            // giving unit 1 << 3 = 8. The last signature met holds for the bar test below; without
            // one it is 4/4.
            if (e.status == 0xFF && e.data1 == 0x58 && e.meta.size() >= 2) beats = e.meta[0], unit = 1 << e.meta[1];
            const int kind = e.status & 0xF0, channel = e.status & 0x0F;
            if (kind == 0xC0) programmed.insert(channel);
            if (kind == 0x90 && e.data2 > 0) {
                // Channel 9, counted from 0, is the percussion channel of General MIDI and needs
                // no instrument. The message counts channels from 1.
                if (channel != 9 && !programmed.count(channel))
                    errors->push_back(name + ": a note on channel " + std::to_string(channel + 1) + " before its instrument");
                // A count rather than a flag, since the same key may be struck again before its
                // first note has ended.
                ++sounding[channel * 128 + e.data1];
                firstNote = std::min(firstNote, e.tick);
            } else if (kind == 0x80 || (kind == 0x90 && e.data2 == 0)) {
                // A note-on with velocity 0 is a note-off by the MIDI standard, so both forms come
                // here. The count is compared before it is lowered: 1 passes and leaves 0, while 0
                // is a fault.
                if (sounding[channel * 128 + e.data1]-- <= 0) errors->push_back(name + ": a note ends that never began");
                lastOff = std::max(lastOff, e.tick);
            }
        }
        for (const auto& [key, n] : sounding)
            if (n > 0) {
                // One fault per track is enough, however many notes hang.
                errors->push_back(name + ": a note still sounds at the end");
                break;
            }
    }
    // The starting value is still there, so no track struck a note and the loop tests would mean
    // nothing.
    if (firstNote == UINT32_MAX) {
        errors->push_back(name + ": no notes");
        return;
    }
    if (!PlaysOnce(name)) {
        // A loop closes on its start: it starts at once and ends on a bar line.
        const uint32_t bar = static_cast<uint32_t>(song.division * 4 * beats / unit);
        if (firstNote != 0) errors->push_back(name + ": the loop does not start on its first beat");
        // The test for 0 must come first, as it guards the remainder.
        if (bar == 0 || end % bar != 0) errors->push_back(name + ": the loop does not end on a bar line");
    }
    if (lastOff > end) errors->push_back(name + ": notes after the end");
}

void CheckEffect(const std::string& name, const std::vector<uint8_t>& bytes, std::vector<std::string>* errors) {
    WaveSound s;
    std::string why;
    if (!DecodeWave(bytes, &s, &why)) {
        errors->push_back(name + ": " + why);
        return;
    }
    if (s.rate != 22050 && s.rate != 44100) errors->push_back(name + ": " + std::to_string(s.rate) + " Hz, neither 22050 nor 44100");
    // The samples of all channels are counted together, so 44100 samples in two channels at 22050
    // Hz last one second. A wrong rate has merely been reported above, hence the guard against
    // dividing by zero.
    const double seconds = static_cast<double>(s.samples.size()) / s.channels / std::max(1, s.rate);
    if (seconds < 0.05 || seconds > 4) errors->push_back(name + ": lasts " + std::to_string(seconds) + " s");
    int peak = 0;
    // Widened to int before abs, because 32768 does not fit in 16 bits; the lowest sample thus
    // counts as clipped like the highest.
    for (int16_t v : s.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    if (peak >= 32767) errors->push_back(name + ": clipped");
    if (peak < 1000) errors->push_back(name + ": almost silent");
}

// Returns a pointer into the static table, or nullptr for a name that has no rule there.
const PictureRule* RuleOf(const std::string& name) {
    for (const PictureRule& r : kPictures)
        if (name == r.name) return &r;
    return nullptr;
}

bool IsEventPicture(const std::string& name) {
    for (int i = 0; i < kEventPictureCount; ++i)
        if (name == EventPictureFile(i)) return true;
    return false;
}

}  // namespace

// Built on the first call and kept, so the reference stays valid and the order is the same each
// time: listed pictures, event pictures, tunes, effects.
const std::vector<std::string>& MediaFileNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const PictureRule& r : kPictures) n.push_back(r.name);
        for (int i = 0; i < kEventPictureCount; ++i) n.push_back(EventPictureFile(i));
        // Different tune numbers may lead to the same file; it is listed once, at its first
        // number. Numbering of tunes starts at 1 here, that of effects at 0.
        std::set<std::string> seen;
        for (int i = 1; i < kTuneCount; ++i)
            if (seen.insert(HostName(TuneFile(i))).second) n.push_back(HostName(TuneFile(i)));
        for (int i = 0; i < kEffectCount; ++i) n.push_back(HostName(EffectFile(i)));
        return n;
    }();
    return names;
}

// Names of pictures must be known exactly, while tunes and effects are told by their ending alone.
// An unlisted .BMP therefore falls through to the last line.
void CheckMediaFile(const std::string& name, const std::vector<uint8_t>& bytes, std::vector<std::string>* errors) {
    if (IsEventPicture(name)) return CheckPicture(name, bytes, Art::Sixty4, kEventPictureWidth, kEventPictureHeight, errors);
    if (const PictureRule* r = RuleOf(name)) return CheckPicture(name, bytes, r->art, r->width, r->height, errors);
    if (Ends(name, ".MID")) return CheckTune(name, bytes, errors);
    if (Ends(name, ".WAV")) return CheckEffect(name, bytes, errors);
    errors->push_back(name + ": not a file of the data set");
}

// Compares whatever pictures are given. One that is absent or cannot be decoded is passed over
// without a fault, since reporting that is left to the checks of single files.
void CheckMediaSet(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files, std::vector<std::string>* errors) {
    std::map<std::string, Bmp8> pictures;
    for (const auto& [name, bytes] : files) {
        Bmp8 b;
        std::string why;
        if (Ends(name, ".BMP") && DecodeBmp8(bytes, &b, &why)) pictures[name] = b;
    }
    // One index image under four colour tables: a change of weather changes only colours.
    const auto hare = pictures.find("FIELD/HARE.BMP");
    for (const char* w : {"FIELD/AME.BMP", "FIELD/KIRI.BMP", "FIELD/YUKI.BMP"}) {
        const auto other = pictures.find(w);
        // Pixels alone are compared; the colour tables are meant to differ.
        if (hare != pictures.end() && other != pictures.end() && other->second.pixels != hare->second.pixels)
            errors->push_back(std::string(w) + ": its pixels differ from FIELD/HARE.BMP");
    }
    // The doors are drawn in the palette of the picture they open on.
    const auto doors = pictures.find("ENDING/FUSUMA.BMP");
    if (doors != pictures.end())
        for (const char* main : {"ENDING/SGNINMEI.BMP", "ENDING/ZENTOITU.BMP"}) {
            const auto m = pictures.find(main);
            if (m == pictures.end()) continue;
            // Just the indexes that the doors really use matter; unused table entries may hold
            // colours the other picture lacks.
            std::set<int> used(doors->second.pixels.begin(), doors->second.pixels.end());
            for (int i : used) {
                const TRgbQuad c = doors->second.colours[static_cast<size_t>(i)];
                // The colour may stand at any place in the other table, so the doors' indexes
                // cannot be taken over as they are; they have to be matched by colour.
                if (std::find(m->second.colours.begin(), m->second.colours.end(), c) == m->second.colours.end()) {
                    // One missing colour settles it for this picture; the other is still compared.
                    errors->push_back(std::string("ENDING/FUSUMA.BMP: a colour missing from the palette of ") + main);
                    break;
                }
            }
        }
}

void ValidateMedia(const std::filesystem::path& dir, std::vector<std::string>* errors) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const std::string& name : MediaFileNames()) {
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(dir / name, &bytes)) {
            errors->push_back(name + ": missing");
            // A missing file is left out of the set as well, so it brings no further faults there.
            continue;
        }
        CheckMediaFile(name, bytes, errors);
        // The bytes are moved away here, so the file's own check has to come before.
        files.emplace_back(name, std::move(bytes));
    }
    CheckMediaSet(files, errors);
}

// The expected size follows from the number. An unknown number ends the check at once, as there is
// no size to compare with.
void CheckResourcePicture(int id, const Bmp8& b, std::vector<std::string>* errors) {
    const std::string name = (id == 1000 ? "cursor " : "bitmap ") + std::to_string(id);
    int w = 0, h = 0;
    bool sprite = false;
    if (id >= 1 && id <= 4) w = 16, h = 16;
    else if (id == 6) w = 97, h = 313;
    else if (id == 7) w = 256, h = 56;
    else if (id == 8) w = 64, h = 16;
    else if (id == 9) w = 384, h = 32;
    else if (id == 1000) w = 32, h = 32, sprite = true;
    else if (id >= kSpriteResourceFirst && id < kSpriteResourceFirst + kFieldRows * kSpriteKinds) {
        // Sprites are numbered row by row, with all kinds of a row together: kSpriteResourceFirst
        // + kSpriteKinds is row 1, kind 0.
        const int row = (id - kSpriteResourceFirst) / kSpriteKinds, kind = (id - kSpriteResourceFirst) % kSpriteKinds;
        w = kSpriteSize[row][kind].width, h = kSpriteSize[row][kind].height;
        sprite = true;
        // The sprite must fit the save area of every column it is drawn in.
        int first, last;
        SpriteColumns(kind, first, last);
        // The picture's real width is tested, not the one in the table, and against each column
        // from first to last, both included.
        for (int c = first; c <= last; ++c)
            if (b.width > SaveAreaWidth(c)) errors->push_back(name + ": wider than the save area of column " + std::to_string(c));
        // Kinds 0 and 1 share one height, 2 and 3 the next, and so on.
        if (b.height > SaveAreaHeight(kind / 2)) errors->push_back(name + ": taller than its save area");
    } else {
        errors->push_back(name + ": not a resource of the program");
        return;
    }
    if (b.width != w || b.height != h)
        errors->push_back(name + ": " + std::to_string(b.width) + " x " + std::to_string(b.height) + ", not " + std::to_string(w) + " x " +
                          std::to_string(h));
    // Sprites and the cursor may use 255 as their key; for the other resources it is a fault.
    CheckIndexes(name, b, Art::Fixed, sprite, errors);
    if (sprite) {
        // With no keyed pixel the picture would be a solid block, with nothing but keyed pixels it
        // would be invisible.
        const size_t keyed = static_cast<size_t>(std::count(b.pixels.begin(), b.pixels.end(), 255));
        if (keyed == 0 || keyed == b.pixels.size()) errors->push_back(name + ": no shape on its transparent ground");
    }
}
