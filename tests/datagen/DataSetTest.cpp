// The generator itself: the same bytes on every run (those the build made), unchanged files
// left alone, saved games never replaced.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "tools/datagen/DataSet.h"
#include "tools/datagen/OutputFolder.h"

namespace fs = std::filesystem;

namespace {

fs::path FreshDir(const std::string& name) {
    const fs::path p = fs::temp_directory_path() / ("veska_datagen_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// The files under `root` with their bytes; the save slots D0-D4 left out, since a player may
// have saved into the build's folder.
std::map<std::string, std::vector<uint8_t>> Contents(const fs::path& root) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const std::string name = fs::relative(e.path(), root).string();
        if (name.size() > 2 && name[0] == 'D' && name[1] >= '0' && name[1] <= '4' && name[2] == '/') continue;
        std::vector<uint8_t> bytes;
        ReadWholeFile(e.path(), &bytes);
        files[name] = bytes;
    }
    return files;
}

}  // namespace

// A fresh run gives the bytes that the build's own run gave.
TEST(DataSet, AFreshRunGivesTheBytesOfTheBuiltDataSet) {
    const fs::path a = FreshDir("fresh");
    WriteDataSet({a / "data", a / "KuniHitMask.cpp", a / "GeneratedPictures.cpp"});
    const auto fresh = Contents(a / "data"), built = Contents(VESKA_DATA_DIR);
    EXPECT_GT(fresh.size(), 400u);
    for (const auto& [name, bytes] : fresh) {
        const auto it = built.find(name);
        EXPECT_TRUE(it != built.end() && it->second == bytes) << name;
    }
    for (const auto& [name, bytes] : built) EXPECT_TRUE(fresh.count(name)) << name << " is not generated";
    std::vector<uint8_t> mask, builtMask;
    ASSERT_TRUE(ReadWholeFile(a / "KuniHitMask.cpp", &mask));
    ASSERT_TRUE(ReadWholeFile(VESKA_HIT_MASK_SOURCE, &builtMask));
    EXPECT_TRUE(mask == builtMask);
    std::vector<uint8_t> pictures, builtPictures;
    ASSERT_TRUE(ReadWholeFile(a / "GeneratedPictures.cpp", &pictures));
    ASSERT_TRUE(ReadWholeFile(VESKA_RESOURCE_SOURCE, &builtPictures));
    EXPECT_TRUE(pictures == builtPictures);
    fs::remove_all(a);
}

// A run over a folder it made before rewrites nothing, never replaces a saved game and makes
// the save slots that are missing, empty.
TEST(DataSet, ARunOverItsOwnOutputRewritesNothingAndKeepsASavedGame) {
    const fs::path a = FreshDir("again");
    const fs::path data = a / "data";
    fs::copy(VESKA_DATA_DIR, data, fs::copy_options::recursive);
    fs::copy_file(VESKA_HIT_MASK_SOURCE, a / "KuniHitMask.cpp");
    fs::copy_file(VESKA_RESOURCE_SOURCE, a / "GeneratedPictures.cpp");
    const std::vector<uint8_t> save = {0xC4, 0x06, 2, 3, 'x', 'y', 0, 0, 0, 0, 0, 3, 0x10, 0, 0, 0};
    const std::vector<uint8_t> busyo(100, 7);
    std::ofstream(data / "D2" / "SYSTEM.BIN", std::ios::binary).write(reinterpret_cast<const char*>(save.data()), save.size());
    std::ofstream(data / "D2" / "BUSYO.BIN", std::ios::binary).write(reinterpret_cast<const char*>(busyo.data()), busyo.size());
    for (const char* slot : {"D0", "D1", "D3", "D4"}) fs::remove_all(data / slot);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const auto& e : fs::recursive_directory_iterator(a))
        if (e.is_regular_file()) fs::last_write_time(e.path(), old);

    WriteDataSet({data, a / "KuniHitMask.cpp", a / "GeneratedPictures.cpp"});

    std::vector<uint8_t> bytes;
    for (const auto& e : fs::recursive_directory_iterator(a)) {
        if (!e.is_regular_file()) continue;
        const std::string slot = e.path().parent_path().filename().string();
        if (slot == "D0" || slot == "D1" || slot == "D3" || slot == "D4") continue;
        EXPECT_EQ(fs::last_write_time(e.path()), old) << e.path();
    }
    ASSERT_TRUE(ReadWholeFile(data / "D2" / "SYSTEM.BIN", &bytes));
    EXPECT_EQ(bytes, save);
    ASSERT_TRUE(ReadWholeFile(data / "D2" / "BUSYO.BIN", &bytes));
    EXPECT_EQ(bytes, busyo);
    // The missing slots are made empty: only SYSTEM.BIN, with the year -1.
    for (const char* slot : {"D0", "D1", "D3", "D4"}) {
        ASSERT_TRUE(ReadWholeFile(data / slot / "SYSTEM.BIN", &bytes)) << slot;
        ASSERT_EQ(bytes.size(), 16u);
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xFF);
        EXPECT_EQ(std::distance(fs::directory_iterator(data / slot), fs::directory_iterator()), 1) << slot;
    }
    fs::remove_all(a);
}
