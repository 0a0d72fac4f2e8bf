// The checks of pictures, tunes and effects must catch broken media: each case breaks one thing
// in a sound file of the generated set and expects the fault named with the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tools/datagen/Bmp8.h"
#include "tools/datagen/MediaChecks.h"
#include "tools/datagen/MediaFiles.h"
#include "tools/datagen/MidiFile.h"
#include "tools/datagen/OutputFolder.h"
#include "tools/datagen/ResourceArt.h"
#include "tools/datagen/WaveFile.h"

namespace fs = std::filesystem;

namespace {

// Takes good files of the generated set, breaks one thing in each and expects the checks to name
// the file and the fault. FileOf reads the bytes; Broken, Tune and Effect decode them so that a
// test can change one property and encode the result again. Error lists are collected by the
// checks and searched by Reports for a fragment of text. Files are tried alone, as a set that must
// agree, as generator output, as a folder on disk and as resource pictures.
std::vector<uint8_t> FileOf(const std::string& name) {
    std::vector<uint8_t> bytes;
    // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function returning
    // void. After a failure the test goes on with whatever bytes there are.
    EXPECT_TRUE(ReadWholeFile(fs::path(VESKA_DATA_DIR) / name, &bytes)) << name;
    return bytes;
}

// A fragment anywhere in any one message counts, so other errors beside the expected one do no
// harm.
bool Reports(const std::vector<std::string>& errors, const std::string& fragment) {
    for (const std::string& e : errors)
        if (e.find(fragment) != std::string::npos) return true;
    return false;
}

std::string Joined(const std::vector<std::string>& errors) {
    std::string s;
    for (const std::string& e : errors) s += e + "\n";
    return s;
}

// A picture of the data folder, changed and encoded again.
std::vector<uint8_t> Broken(const std::string& name, const std::function<void(Bmp8&)>& breakIt) {
    Bmp8 b;
    std::string why;
    EXPECT_TRUE(DecodeBmp8(FileOf(name), &b, &why)) << why;
    breakIt(b);
    return EncodeBmp8(b);
}

MidiSong Tune(const std::string& name) {
    MidiSong song;
    std::string why;
    EXPECT_TRUE(DecodeMidi(FileOf(name), &song, &why)) << why;
    return song;
}

WaveSound Effect(const std::string& name) {
    WaveSound s;
    std::string why;
    EXPECT_TRUE(DecodeWave(FileOf(name), &s, &why)) << why;
    return s;
}

// One fault: the file to start from, how to make its broken bytes, and a piece of the message it
// must cause. The bytes are a function, so nothing is read or broken until the case's turn comes.
struct Case {
    const char* what;
    std::string name;
    std::function<std::vector<uint8_t>()> bytes;
    const char* expected;
};

}  // namespace

TEST(MediaChecks, CatchBrokenFiles) {
    const Case cases[] = {
        {"an event picture using a colour past 63", "EVENT/E3.BMP",
         [] { return Broken("EVENT/E3.BMP", [](Bmp8& b) { b.pixels[500] = 64; }); }, "outside 0-63"},
        {"an event picture too wide for its frame", "EVENT/E7.BMP",
         [] { return Broken("EVENT/E7.BMP", [](Bmp8& b) {
              b.width += 16;
              // The pixel count must follow the new width, or the picture would be broken in a
              // second way. Rows shift as a result, which does not matter to a check of size: 384
              // + 16 gives the 400 of the message.
              b.pixels.resize(static_cast<size_t>(b.width) * b.height, 0);
          }); }, "400 x 147, not 384 x 147"},
        {"fixed art in the picture range", "FIELD/SIROCG.BMP",
         [] { return Broken("FIELD/SIROCG.BMP", [](Bmp8& b) { b.pixels[0] = 150; }); }, "outside 0-106 and 240-254"},
        {"the key colour in a picture copied into the battle canvas", "FIELD/KOJO.BMP",
         [] { return Broken("FIELD/KOJO.BMP", [](Bmp8& b) { b.pixels[77] = 255; }); }, "outside 0-106 and 240-254 (first 255)"},
        {"fixed art with its own colours", "EVENT/EWAKU.BMP",
         [] { return Broken("EVENT/EWAKU.BMP", [](Bmp8& b) { b.colours[5].red ^= 0x40; }); }, "not the default palette"},
        {"an ending without the white of its text", "ENDING/RAKUJYO.BMP",
         [] { return Broken("ENDING/RAKUJYO.BMP", [](Bmp8& b) {
              // Every pure white entry is blackened, since a single one left over would still
              // satisfy the check.
              for (TRgbQuad& q : b.colours)
                  if (q.red == 255 && q.green == 255 && q.blue == 255) q = {0, 0, 0, 0};
          }); }, "no colour near 255,255,255"},
        {"a tune with a note left sounding", "SOUND/KASSEN.MID", [] {
             MidiSong s = Tune("SOUND/KASSEN.MID");
             for (MidiTrack& t : s.tracks)
                 for (size_t i = 0; i < t.events.size(); ++i)
                     if ((t.events[i].status & 0xF0) == 0x80) {
                         // Dropping the first note-off, status 0x80 to 0x8F for the sixteen
                         // channels, leaves its note without an end. One is enough, so the song is
                         // encoded at once and the loop never runs on over the shifted events.
                         t.events.erase(t.events.begin() + static_cast<long>(i));
                         return EncodeMidi(s);
                     }
             return EncodeMidi(s);
         }, "still sounds at the end"},
        {"a loop that stops between bar lines", "SOUND/KOUSHIN.MID", [] {
             MidiSong s = Tune("SOUND/KOUSHIN.MID");
             // Only the end moves, by 240 ticks in every track; the events stay where they are.
             for (MidiTrack& t : s.tracks) t.end += 240;
             return EncodeMidi(s);
         }, "does not end on a bar line"},
        {"a loop that starts with a rest", "SOUND/GOOD.MID", [] {
             MidiSong s = Tune("SOUND/GOOD.MID");
             // Note-on and note-off move together, so every note keeps its length and only the
             // silence before the first one grows. Events of other kinds stay at their ticks.
             for (MidiTrack& t : s.tracks)
                 for (MidiEvent& e : t.events)
                     if ((e.status & 0xF0) == 0x90 || (e.status & 0xF0) == 0x80) e.tick += 960;
             // The end moves further than the notes, 1440 ticks against 960, so the last notes
             // still fall inside the track.
             for (MidiTrack& t : s.tracks) t.end += 1440;
             return EncodeMidi(s);
         }, "does not start on its first beat"},
        {"a tune too short to loop", "SOUND/BAD.MID", [] {
             MidiSong s = Tune("SOUND/BAD.MID");
             for (MidiTrack& t : s.tracks) {
                 // Keeps what starts before tick 480 * 4 * 4 = 7680 and ends the track there. A
                 // note cut off from its release may cause a further error, but the case asks only
                 // that the expected one is among them.
                 std::vector<MidiEvent> kept;
                 for (const MidiEvent& e : t.events)
                     if (e.tick < 480 * 4 * 4) kept.push_back(e);
                 t.events = kept;
                 t.end = 480 * 4 * 4;
             }
             return EncodeMidi(s);
         }, "not 30 to 90"},
        {"a note before its instrument", "SOUND/MAKE.MID", [] {
             MidiSong s = Tune("SOUND/MAKE.MID");
             for (MidiTrack& t : s.tracks)
                 for (size_t i = 0; i < t.events.size(); ++i)
                     if ((t.events[i].status & 0xF0) == 0xC0) {
                         // Status 0xC0 to 0xCF is a program change. Without the first one, notes
                         // on its channel have no instrument chosen before them.
                         t.events.erase(t.events.begin() + static_cast<long>(i));
                         return EncodeMidi(s);
                     }
             return EncodeMidi(s);
         }, "before its instrument"},
        {"a cut-off tune", "SOUND/END.MID", [] {
             std::vector<uint8_t> b = FileOf("SOUND/END.MID");
             // The chunk lengths inside the file are left alone, so the last track claims 20 bytes
             // more than there are.
             b.resize(b.size() - 20);
             return b;
         }, "runs past the end of the file"},
        {"a clipped effect", "SOUND/TEPPOU.WAV", [] {
             WaveSound s = Effect("SOUND/TEPPOU.WAV");
             // The product is computed as an int and clamped before it is narrowed: 10000 becomes
             // 40000 and then 32767. A bare cast would wrap loud samples round to the other sign
             // instead of flattening them.
             for (int16_t& v : s.samples) v = static_cast<int16_t>(std::clamp(v * 4, -32768, 32767));
             return EncodeWave(s);
         }, "clipped"},
        {"an effect at a rate the mixer is not given", "SOUND/HOUI.WAV", [] {
             WaveSound s = Effect("SOUND/HOUI.WAV");
             // Only the stated rate changes; the samples are not converted.
             s.rate = 8000;
             return EncodeWave(s);
         }, "8000 Hz"},
        {"an effect that is not PCM", "SOUND/ERROR.WAV", [] {
             std::vector<uint8_t> b = FileOf("SOUND/ERROR.WAV");
             // With the format chunk first, its data begins at byte 20, after 12 bytes of RIFF
             // header and 8 of chunk header. The low byte of the format tag stands there: 1 is
             // PCM, 3 is floating point.
             b[20] = 3;
             return b;
         }, "not PCM"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        CheckMediaFile(c.name, FileOf(c.name), &errors);
        // The untouched file must pass first; otherwise the error found below could come from the
        // file and not from the change.
        EXPECT_TRUE(errors.empty()) << c.what << " (unbroken): " << Joined(errors);
        errors.clear();
        CheckMediaFile(c.name, c.bytes(), &errors);
        // The name with its colon and the expected text are looked for separately, so they need
        // not stand in the same message.
        EXPECT_TRUE(Reports(errors, c.name + ": ") && Reports(errors, c.expected)) << c.what << ": " << Joined(errors);
    }
    // E12 is a picture number the event table skips.
    std::vector<std::string> errors;
    // The bytes are those of a good picture, which leaves the name as the only thing to object to.
    CheckMediaFile("EVENT/E12.BMP", FileOf("EVENT/E1.BMP"), &errors);
    EXPECT_TRUE(Reports(errors, "EVENT/E12.BMP: not a file of the data set")) << Joined(errors);
}

TEST(MediaChecks, CatchFilesThatDisagree) {
    // The order matters: further down, entry 1 is taken to be FIELD/AME.BMP and entry 6
    // ENDING/FUSUMA.BMP.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> set;
    for (const char* n : {"FIELD/HARE.BMP", "FIELD/AME.BMP", "FIELD/KIRI.BMP", "FIELD/YUKI.BMP", "ENDING/SGNINMEI.BMP",
                          "ENDING/ZENTOITU.BMP", "ENDING/FUSUMA.BMP"})
        set.emplace_back(n, FileOf(n));
    std::vector<std::string> errors;
    CheckMediaSet(set, &errors);
    EXPECT_TRUE(errors.empty()) << Joined(errors);

    // Rain drawn as its own picture: a change of weather would leave the old field's pixels.
    set[1].second = Broken("FIELD/AME.BMP", [](Bmp8& b) { b.pixels[1000] = static_cast<uint8_t>((b.pixels[1000] + 1) % 63); });
    // Doors in a colour the regent's picture lacks.
    set[6].second = Broken("ENDING/FUSUMA.BMP", [](Bmp8& b) { b.colours[b.pixels[0]] = {1, 2, 3, 0}; });
    CheckMediaSet(set, &errors);
    EXPECT_TRUE(Reports(errors, "FIELD/AME.BMP: its pixels differ from FIELD/HARE.BMP")) << Joined(errors);
    EXPECT_TRUE(Reports(errors, "ENDING/FUSUMA.BMP: a colour missing from the palette of ENDING/SGNINMEI.BMP")) << Joined(errors);
}

TEST(MediaChecks, TheGeneratorStopsAtTheFirstBrokenFileByName) {
    std::vector<GeneratedFile> files;
    for (const char* n : {"EVENT/E1.BMP", "SOUND/GOOD.MID", "SOUND/FAIL.WAV"}) files.push_back({n, FileOf(n)});
    EXPECT_NO_THROW(CheckGeneratedFiles(files));
    // Forty bytes are too few for the tune. The files on either side of it stay whole, so the
    // message can only be about this one.
    files[1].bytes.resize(40);
    try {
        CheckGeneratedFiles(files);
        // Reached only if nothing was thrown.
        ADD_FAILURE() << "a broken tune passed";
    } catch (const std::runtime_error& e) {
        // rfind with position 0 can match only at the very start, so a result of 0 means the
        // message begins with the file's name.
        EXPECT_EQ(std::string(e.what()).rfind("SOUND/GOOD.MID: ", 0), 0u) << e.what();
    }
}

TEST(MediaChecks, AFolderWithoutAFileIsReported) {
    // The process number keeps test runs at the same time out of each other's folder. A leftover
    // under the same number is removed before copying, since copy_file fails on a file that
    // exists.
    const fs::path dir = fs::temp_directory_path() / ("veska_media_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (const std::string& name : MediaFileNames()) {
        // The names carry subfolders such as FIELD and SOUND, which copy_file does not create.
        fs::create_directories((dir / name).parent_path());
        fs::copy_file(fs::path(VESKA_DATA_DIR) / name, dir / name);
    }
    std::vector<std::string> errors;
    ValidateMedia(dir, &errors);
    EXPECT_TRUE(errors.empty()) << Joined(errors);
    // Two files from different folders are removed, so the test also shows that the check goes on
    // after the first one missing.
    fs::remove(dir / "FIELD" / "KOJO.BMP");
    fs::remove(dir / "SOUND" / "TAIKOU.WAV");
    errors.clear();
    ValidateMedia(dir, &errors);
    EXPECT_TRUE(Reports(errors, "FIELD/KOJO.BMP: missing")) << Joined(errors);
    EXPECT_TRUE(Reports(errors, "SOUND/TAIKOU.WAV: missing")) << Joined(errors);
    fs::remove_all(dir);
}

TEST(MediaChecks, ResourcePicturesKeepTheirSizesAndKey) {
    for (const ResourcePicture& p : DrawResourcePictures()) {
        std::vector<std::string> errors;
        CheckResourcePicture(p.id, p.picture, &errors);
        EXPECT_TRUE(errors.empty()) << p.id << ": " << Joined(errors);
    }
    struct Broke {
        int id;
        std::function<void(Bmp8&)> breakIt;
        const char* expected;
    };
    const Broke cases[] = {
        {1, [](Bmp8& b) { b.pixels[3] = 255; }, "bitmap 1: 1 colour indexes outside"},
        {6, [](Bmp8& b) { b.pixels[40] = 130; }, "outside 0-106 and 240-254"},
        {10, [](Bmp8& b) { std::fill(b.pixels.begin(), b.pixels.end(), 255); }, "no shape on its transparent ground"},
        {41, [](Bmp8& b) {
             b.width = 70;
             // The added pixels get 255, the transparent index, so the picture grows without
             // gaining any shape.
             b.pixels.resize(static_cast<size_t>(b.width) * b.height, 255);
         }, "wider than the save area of column 6"},
        {38, [](Bmp8& b) {
             b.height = 60;
             b.pixels.resize(static_cast<size_t>(b.width) * b.height, 255);
         }, "taller than its save area"},
        {5, [](Bmp8&) {}, "not a resource of the program"},
    };
    const std::vector<ResourcePicture> pictures = DrawResourcePictures();
    for (const Broke& c : cases) {
        // The first picture stands in when no picture has the case's id. That serves id 5, where
        // the picture is left alone and only the number is wrong.
        Bmp8 b = pictures.front().picture;
        for (const ResourcePicture& p : pictures)
            if (p.id == c.id) b = p.picture;
        c.breakIt(b);
        std::vector<std::string> errors;
        CheckResourcePicture(c.id, b, &errors);
        EXPECT_TRUE(Reports(errors, c.expected)) << c.id << ": " << Joined(errors);
    }
}
