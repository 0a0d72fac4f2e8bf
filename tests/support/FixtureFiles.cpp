/*
 * Writes the game's data files from the global world's tables and collects what tests check
 * afterwards: file bytes, fatal file errors and message box texts. The binary writers end in
 * WriteBytes, which copies records as raw memory, so a file holds whatever the world contains at
 * the moment of the call and the world must be built first. The pictures go through the platform's
 * bitmap writer instead. Paths are relative, so the current directory decides which folder is
 * filled.
 */
#include "tests/support/FixtureFiles.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/DataFile.h"
#include "core/GameBlock.h"
#include "core/World.h"
#include "res/DefaultPalette.h"
#include "platform/Bmp.h"
#include "platform/Dib.h"
#include "season/EventNames.h"
#include "platform/headless/Headless.h"

namespace fixture {

// Makes only the last folder of the path: "a/b/c.bin" creates "a/b" but needs "a" to exist. The
// result of mkdir is ignored because the folder is often there already; a folder that could not be
// made shows up as a failed stream and throws.
void WriteBytes(const std::string& path, const void* data, size_t size) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) mkdir(path.substr(0, slash).c_str(), 0755);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("fixture: cannot write " + path);
}

// An empty file also gives an empty vector; Exists tells the two cases apart.
std::vector<char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The links lead into the data set itself, so writing through a linked name would change the
// shared original. A name already present in the current folder makes the call throw.
void LinkDataSet(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        std::error_code error;
        std::filesystem::create_symlink(std::filesystem::path(VESKA_DATA_DIR) / name, name, error);
        if (error) throw std::runtime_error(std::string("fixture: cannot link ") + name + ": " + error.message());
    }
}

// True for folders too. A link is followed, so one whose target is gone counts as missing.
bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

SysDatRecord SysDatOf(int storedPhase) {
    SysDatRecord r = SysDatImage();
    r.phase = static_cast<uint8_t>(storedPhase);
    return r;
}

void WriteGameFolder(const std::string& folder, int storedPhase, const SlotHeader& header) {
    const std::string d = folder + "/";
    WriteBytes(d + "SYSTEM.BIN", &header, sizeof header);
    const SysDatRecord sysdat = SysDatOf(storedPhase);
    WriteBytes(d + "SYSDAT.BIN", &sysdat, sizeof sysdat);
    WriteBytes(d + "BUSYO.BIN", world.busyo, sizeof world.busyo);
    WriteBytes(d + "GUNDAN.BIN", world.gundan, sizeof world.gundan);
    WriteBytes(d + "DAIMYO.BIN", world.daimyo, sizeof world.daimyo);
    WriteBytes(d + "KUNI.BIN", world.kuni, sizeof world.kuni);
    WriteBytes(d + "SIROB.BIN", world.siro, sizeof world.siro);
    WriteBytes(d + "RBNAM.BIN", world.busyoRename, sizeof world.busyoRename);
    WriteBytes(d + "RSNAM.BIN", world.siroRename, sizeof world.siroRename);
    // Digits sort before letters, so "DA" is taken as a scenario and "D0" as a slot. A name of any
    // other length, such as one with a leading path, gets the slot's file.
    if (folder.size() == 2 && folder[0] == 'D' && folder[1] >= 'A') {
        char title[60] = {};
        std::strcpy(title + 18, "Fixture");
        WriteBytes(d + "TITLE.BIN", title, sizeof title);
    } else {
        const unsigned char kanime[] = {0x10, 0x06, 1, 0xAA};
        WriteBytes(d + "KANIME.BIN", kanime, sizeof kanime);
    }
}

void WriteEmptySlots() {
    SlotHeader empty{};
    empty.year = -1;
    for (int s = 0; s < 5; ++s) WriteBytes("D" + std::to_string(s) + "/SYSTEM.BIN", &empty, sizeof empty);
}

void WriteSenzyutu() {
    std::vector<SenzyutuRecord> records(kKuniCount);
    for (int p = 0; p < kKuniCount; ++p) {
        SenzyutuRecord& r = records[p];
        std::memset(&r, 0, sizeof r);
        r.unused[0] = static_cast<uint8_t>(p);
        int i = 0;
        // The castle range is inclusive, and a province with more castles than icon slots loses
        // the rest. The third value cycles through multiples of four below 40: slot 9 gets 36,
        // slot 10 gets 0 again.
        for (int c = world.kuni[p].firstSiro; c <= world.kuni[p].lastSiro && i < kSenzyutuIconCount; ++c, ++i)
            r.icon[i] = {static_cast<uint16_t>(c), static_cast<uint8_t>(4 * i % 40), static_cast<uint8_t>(i)};
        // Goes on from the slot where the castles ended, so no slot keeps the zeros of the memset,
        // which would read as castle 0.
        for (; i < kSenzyutuIconCount; ++i) r.icon[i] = {kNone16, 255, 255};
    }
    WriteBytes("SENZYUTU.BIN", records.data(), records.size() * sizeof(SenzyutuRecord));
}

std::string FileMessage(const char* format, const std::string& name) {
    char text[300];
    std::snprintf(text, sizeof text, format, name.c_str());
    return text;
}

// Only FatalFileError is caught; another exception passes on to the test. A missing error is
// recorded as a failure without stopping the caller.
void ExpectFatalFile(const std::function<void()>& action, const std::string& file) {
    try {
        action();
        ADD_FAILURE() << "no fatal error for " << file;
    } catch (const FatalFileError& e) {
        EXPECT_EQ(e.file(), file);
    }
}

std::vector<std::string> MessageBoxTexts() {
    std::vector<std::string> texts;
    for (const auto& call : headless::MessageBoxLog()) texts.push_back(call.text);
    return texts;
}

}  // namespace fixture

namespace fixture {

// Each call writes the shared frame anew, so the last `frameValue` stands for all pictures. A
// failed ASSERT leaves only this function, and the caller runs on.
void WriteEventPicture(const char* file, int w, int h, int frameValue) {
    mkdir("EVENT", 0755);
    TDib frame(400, 163);
    for (int i = 0; i < 256; ++i) frame.Colors()[i] = kDefaultPalette[static_cast<size_t>(i)];
    for (int y = 0; y < 163; ++y)
        for (int x = 0; x < 400; ++x) frame.PixelRow(y)[x] = static_cast<uint8_t>(frameValue);
    ASSERT_TRUE(platform::WriteBmpFile(frame, "EVENT/EWAKU.BMP"));
    TDib picture(w, h, 64);
    // The largest entry is 63, giving 189, 126 and 63, so every value fits a byte and no two
    // colours are alike.
    for (int i = 0; i < 64; ++i) picture.Colors()[i] = {static_cast<uint8_t>(3 * i), static_cast<uint8_t>(2 * i), static_cast<uint8_t>(i), 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.PixelRow(y)[x] = static_cast<uint8_t>((x + y) % 64);
    ASSERT_TRUE(platform::WriteBmpFile(picture, std::string("EVENT/") + file));
}

void WriteEventPictures() {
    // The table's names carry the prefix ".\EVENT\"; sizeof counts the closing zero as well, hence
    // the minus one, and eight characters are cut.
    for (const EventPictureName& p : kEventPictures)
        WriteEventPicture(std::string(p.file).substr(sizeof ".\\EVENT\\" - 1).c_str(), 384, 147, 241);
}

}  // namespace fixture
