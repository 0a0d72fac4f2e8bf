// The generator itself: the same bytes on every run, unchanged files left alone, saved games
// never replaced.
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

std::map<std::string, std::vector<uint8_t>> Contents(const fs::path& root) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::vector<uint8_t> bytes;
        ReadWholeFile(e.path(), &bytes);
        files[fs::relative(e.path(), root).string()] = bytes;
    }
    return files;
}

}  // namespace

TEST(DataSet, SameBytesOnEveryRunAndNoRewrites) {
    const fs::path a = FreshDir("a"), b = FreshDir("b");
    WriteDataSet({a / "data", a / "gen" / "KuniHitMask.cpp", a / "gen" / "GeneratedPictures.cpp"});
    WriteDataSet({b / "data", b / "gen" / "KuniHitMask.cpp", b / "gen" / "GeneratedPictures.cpp"});
    const auto ca = Contents(a), cb = Contents(b);
    EXPECT_GT(ca.size(), 370u);
    EXPECT_TRUE(ca == cb);
    for (const auto& [name, bytes] : ca) {
        const auto it = cb.find(name);
        EXPECT_TRUE(it != cb.end() && it->second == bytes) << name;
    }

    // A second run over the same folder rewrites nothing.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const auto& e : fs::recursive_directory_iterator(a))
        if (e.is_regular_file()) fs::last_write_time(e.path(), old);
    WriteDataSet({a / "data", a / "gen" / "KuniHitMask.cpp", a / "gen" / "GeneratedPictures.cpp"});
    for (const auto& e : fs::recursive_directory_iterator(a))
        if (e.is_regular_file()) {
            EXPECT_EQ(fs::last_write_time(e.path()), old) << e.path();
        }
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST(DataSet, NeverReplacesASavedGame) {
    const fs::path d = FreshDir("slots");
    fs::create_directories(d / "data" / "D2");
    const std::vector<uint8_t> save = {0xC4, 0x06, 2, 3, 'x', 'y', 0, 0, 0, 0, 0, 3, 0x10, 0, 0, 0};
    const std::vector<uint8_t> busyo(100, 7);
    std::ofstream(d / "data" / "D2" / "SYSTEM.BIN", std::ios::binary).write(reinterpret_cast<const char*>(save.data()), save.size());
    std::ofstream(d / "data" / "D2" / "BUSYO.BIN", std::ios::binary).write(reinterpret_cast<const char*>(busyo.data()), busyo.size());
    WriteDataSet({d / "data", d / "KuniHitMask.cpp", d / "GeneratedPictures.cpp"});

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(d / "data" / "D2" / "SYSTEM.BIN", &bytes));
    EXPECT_EQ(bytes, save);
    ASSERT_TRUE(ReadWholeFile(d / "data" / "D2" / "BUSYO.BIN", &bytes));
    EXPECT_EQ(bytes, busyo);
    // The other slots are created empty: only SYSTEM.BIN, with the year -1.
    for (const char* slot : {"D0", "D1", "D3", "D4"}) {
        ASSERT_TRUE(ReadWholeFile(d / "data" / slot / "SYSTEM.BIN", &bytes)) << slot;
        ASSERT_EQ(bytes.size(), 16u);
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xFF);
        EXPECT_EQ(std::distance(fs::directory_iterator(d / "data" / slot), fs::directory_iterator()), 1) << slot;
    }
    fs::remove_all(d);
}
