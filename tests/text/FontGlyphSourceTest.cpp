/*
 * Tests the source that turns a CP932 code and a pixel height into a bitmap exactly as large as
 * its character cell. The first fixture loads the installed fonts once and shares that source
 * among its tests, which check cell sizes, blank cells, clamped heights, the lifetime of cached
 * glyphs and a drawn string. The second makes a temporary folder of unusable font files for its
 * test and checks the message a failed load gives. Both need the Shinonome bitmap fonts and the
 * IPA Gothic font installed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/text/Cp932.h"
#include "platform/text/FontGlyphSource.h"

namespace {

namespace fs = std::filesystem;
using platform::FontFolders;
using platform::FontGlyphSource;
using platform::Glyph;

// One source serves the whole suite, so glyphs fetched by one test are still cached in the next,
// and no test may count on an empty cache.
class FontGlyphSourceTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // Load hands over ownership, and release() moves it to the static pointer, so the source
        // is freed when the suite ends and not at program exit. After a failure the pointer is
        // null and error holds the reason.
        source_ = FontGlyphSource::Load(error).release();
        ASSERT_NE(source_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        // Harmless after a failed load, as deleting a null pointer does nothing.
        delete source_;
        source_ = nullptr;
    }
    // A fatal failure in SetUp keeps the test's body from running, so the bodies use source_
    // without checking it.
    void SetUp() override { ASSERT_NE(source_, nullptr); }

    static int Ink(const Glyph& g) {
        int n = 0;
        // Counts pixels, not their strength: each nonzero byte adds 1.
        for (uint8_t c : g.coverage) n += c != 0;
        return n;
    }

    // Draws CP932 text with the source's cells side by side, '#' for ink.
    static std::vector<std::string> Draw(std::string_view text, int height) {
        // One string for each pixel line; every glyph is appended to all of them, so the text
        // grows to the right.
        std::vector<std::string> rows(static_cast<size_t>(height));
        for (size_t i = 0; i < text.size();) {
            const uint8_t lead = static_cast<uint8_t>(text[i]);
            // A lead byte at the very end is drawn as a single code, so the byte after it is not
            // read past the text.
            const bool pair = platform::Cp932CharLength(lead) == 2 && i + 1 < text.size();
            // The bytes 91 53 give 0x9153. Without the casts to uint8_t a byte from 0x80 up could
            // be negative where char is signed, and would spoil the high bits of the code.
            const uint16_t code = pair ? static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(text[i + 1])) : lead;
            const Glyph& g = source_->Get(height, code);
            EXPECT_EQ(g.height, height);
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) rows[y] += g.coverage[static_cast<size_t>(y) * g.width + x] ? '#' : '.';
            i += pair ? 2 : 1;
        }
        return rows;
    }

    static FontGlyphSource* source_;
};

FontGlyphSource* FontGlyphSourceTest::source_ = nullptr;

// A single-byte code takes half the height, rounded up, and a two-byte code the full height: at 19
// 'A' is 10 wide and 0x9153 is 19. The blank is the one case here without ink, yet it has a
// full-sized cell.
TEST_F(FontGlyphSourceTest, EveryGlyphIsExactlyItsCell) {
    const struct {
        int height;
        uint16_t code;
        int width;
        bool ink;
    } cases[] = {
        {16, 'A', 8, true},    {16, 0xB6, 8, true},   {16, 0x9153, 16, true},  {16, ' ', 8, false},
        {12, 'A', 6, true},    {12, 0xB6, 6, true},   {12, 0x9153, 12, true},  {12, ' ', 6, false},
        {19, 'A', 10, true},   {19, 0xB6, 10, true},  {19, 0x9153, 19, true},  // outline font at any other size
        {16, 0x8740, 16, true}, {12, 0x8740, 12, true},  // NEC row 13
        {16, 0xED40, 16, true}, {16, 0xFBFC, 16, true},  // NEC-selected and IBM extensions
        {12, 0xFA40, 12, true},
    };
    for (const auto& c : cases) {
        const Glyph& g = source_->Get(c.height, c.code);
        EXPECT_EQ(g.width, c.width) << c.height << " " << std::hex << c.code;
        EXPECT_EQ(g.height, c.height) << c.height << " " << std::hex << c.code;
        // Draw finds a pixel at y * width + x, which holds only if the coverage has no padding at
        // the ends of its lines.
        ASSERT_EQ(g.coverage.size(), static_cast<size_t>(c.width) * c.height);
        EXPECT_EQ(Ink(g) > 0, c.ink) << c.height << " " << std::hex << c.code;
        for (uint8_t v : g.coverage) ASSERT_TRUE(v == 0 || v == 255) << "monochrome";
    }
}

// The width still follows the code when there is no character: up to 0xFF half a cell, above it a
// whole one. At 16 a lone 0x81 is 8 wide and the bad pair 0x817F is 16, so the text after it keeps
// its place.
TEST_F(FontGlyphSourceTest, CodesWithoutACharacterGiveABlankCell) {
    const struct {
        int height;
        uint16_t code;
        int width;
    } cases[] = {
        {16, 0xEB9F, 16}, {16, 0xEBA0, 16}, {12, 0xEBA2, 12}, {19, 0xEBA1, 19},  // the special family codes
        {16, 0x81, 8}, {12, 0xFC, 6},                                            // a lead byte alone
        {16, 0x8120, 16}, {16, 0x817F, 16},                                      // bad trails
        {16, 0x00, 8}, {16, 0x0A, 8}, {16, 0x7F, 8}, {16, 0x80, 8}, {16, 0xA0, 8}, {16, 0xFF, 8},
        {16, 0xF040, 16}, {19, 0xF9FC, 19},                                      // user-defined
        {16, 0xFFFF, 16},
    };
    for (const auto& c : cases) {
        const Glyph& g = source_->Get(c.height, c.code);
        EXPECT_EQ(g.width, c.width) << std::hex << c.code;
        EXPECT_EQ(g.height, c.height) << std::hex << c.code;
        EXPECT_EQ(g.coverage.size(), static_cast<size_t>(c.width) * c.height);
        EXPECT_EQ(Ink(g), 0) << c.height << " " << std::hex << c.code;
    }
}

// The height is brought into 1 to 1024 first and the width follows from the result: 5000 becomes
// 1024 and 'A' is 512 wide. Height 0 becomes 1, and half of that, rounded up, is still 1, so no
// cell is empty.
TEST_F(FontGlyphSourceTest, HeightsOutsideTheRangeAreClamped) {
    const struct {
        int height;
        uint16_t code;
        int width, cellHeight;
    } cases[] = {{0, 'A', 1, 1}, {-3, 0x9153, 1, 1}, {5000, 'A', 512, 1024}};
    for (const auto& c : cases) {
        const Glyph& g = source_->Get(c.height, c.code);
        EXPECT_EQ(g.width, c.width) << c.height;
        EXPECT_EQ(g.height, c.cellHeight) << c.height;
        EXPECT_EQ(g.coverage.size(), static_cast<size_t>(c.width) * c.cellHeight);
    }
}

// Get returns a reference that callers keep, so the cache may not move or drop a glyph as it
// grows.
TEST_F(FontGlyphSourceTest, AGlyphStaysValidWhileMoreAreCached) {
    const Glyph& first = source_->Get(16, 0x9153);
    // The address alone would not show that the pixels had been overwritten, so they are compared
    // with a copy.
    const std::vector<uint8_t> copy = first.coverage;
    // Fetches 2240 codes, the odd ones at 16 and the even ones at 12. 0x9153 lies outside the
    // range, so the loop does not ask for it again.
    for (uint16_t code = 0x8140; code < 0x8A00; ++code) source_->Get(code % 2 ? 16 : 12, code);
    EXPECT_EQ(&source_->Get(16, 0x9153), &first);
    EXPECT_EQ(first.coverage, copy);
}

TEST_F(FontGlyphSourceTest, DrawsAStringAtBothInterfaceSizes) {
    // Four full cells and seven half cells: 4 * 16 + 7 * 8 = 120 columns at height 16, and 4 * 12
    // + 7 * 6 = 90 at height 12. The expected pictures belong to these fonts, so other glyph
    // shapes would fail the test.
    const std::string_view text = u8"全国地図 ABC ｶﾅ"_sj;
    const std::vector<std::string> large = {
        "........#...........................#......#............................................................................",
        "........#.........#############.....#...#..#......#############............#....####......###..............#........#...",
        ".......#.#........#...........#.....#...#..#......#...........#............#....#...#....#...#.............#........#...",
        "......#...#.......#.#########.#.....#...#..#..#...#....#....#.#...........#.#...#....#...#....#............#........#...",
        ".....#.....#......#.....#.....#..######.#..####...#.#...#...#.#...........#.#...#....#..#...............#######.#######.",
        "...##.......##....#.....#.....#.....#...####..#...#..#..#..#..#...........#.#...#....#..#..................#..#.....#...",
        ".##.#########.##..#.....#.....#.....#.###..#..#...#..#.....#..#..........#...#..#...#...#..................#..#.....#...",
        "........#.........#..#######..#.....#...#..#..#...#.......#...#..........#...#..#####...#..................#..#.....#...",
        "........#.........#.....#.....#.....#...#..#..#...#.###..#....#..........#...#..#....#..#..................#..#.....#...",
        "........#.........#.....#.#...#.....#...#..#..#...#....##.....#..........#####..#.....#.#.................#...#.....#...",
        "...##########.....#.....#..#..#.....#.#.#..###....#....#.#....#.........#.....#.#.....#.#.................#...#....#....",
        "........#.........#.....#..#..#.....##..#..#......#..##...#...#.........#.....#.#.....#..#....#...........#...#....#....",
        "........#.........#.#########.#....#....#.........###......#..#.........#.....#.#....#...#...#...........#....#...#.....",
        "........#.........#...........#..##.....#......#..#...........#.........#.....#.#####.....###...........#...##...#......",
        ".###############..#############..........#.....#..#############.........................................................",
        "..........................................######........................................................................",
    };
    const std::vector<std::string> small = {
        ".....#.........................#................................................#.........",
        ".....#.......##########...#..#.#.....##########.........#...####....##..........#......#..",
        "....#.#......#........#...#..#.#.....#...#..#.#.........#...#...#..#..#.........#......#..",
        "...#...#.....########.#.####.#.###...#.#..#.#.#........#.#..#...#.#...#.......############",
        "..#.....#....#...#....#...#..###.#...#..#..#..#........#.#..#..#..#.............#..#...#..",
        "###########..#...#....#...####.#.#...#.....#..#........#.#..####..#.............#..#...#..",
        ".....#.......#.#####..#...#..#.#.#...###..#...#.......#####.#...#.#.............#..#...#..",
        ".....#.......#...#.#..#...#..#.#.#...#..###...#.......#...#.#...#.#...#.........#..#...#..",
        "..#######....#...#..#.#...##.#.##....#...#.#..#.......#...#.#...#..#..#........#...#..#...",
        ".....#.......########.#.##...#.......#..#...#.#.......#...#.####....##.........#...#..#...",
        ".....#.......#........#......#....#..###......#...............................#..##..#....",
        "###########..##########.......#####..##########...........................................",
    };
    EXPECT_EQ(Draw(text, 16), large);
    EXPECT_EQ(Draw(text, 12), small);
}

// Gives each test a folder of its own with two empty subfolders, "empty" and "odd", and removes it
// afterwards.
class FontFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        dir_ = fs::path(testing::TempDir()) / ("veska-fonts-" + std::to_string(::getpid()));
        // An earlier process may have had the same id and left its files behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "empty");
        fs::create_directories(dir_ / "odd");
    }
    void TearDown() override {
        std::error_code ec;
        // With an error code the removal does not throw, so a failed clean-up does not fail the
        // test.
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(FontFilesTest, AFailureNamesTheFileAndThePackage) {
    // The default folders are the installed ones. Each case replaces one of the two and keeps the
    // other good, so the failure can come only from the replaced one.
    const FontFolders system;
    // A file that is not a font, and a font of the wrong size under the expected name.
    {
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before Load opens it.
        std::ofstream(dir_ / "odd" / "shnm8x16a.pcf.gz") << "not a font";
        std::ofstream(dir_ / "odd" / "ipag.ttf") << "not a font";
    }
    fs::create_directories(dir_ / "small");
    // These copies can be read as fonts but are 6 x 12. All three names are present, so the load
    // has to fail on the size and not on a missing file.
    for (const char* name : {"shnm8x16a.pcf.gz", "shnm8x16r.pcf.gz", "shnmk16.pcf.gz"})
        fs::copy_file(fs::path(system.bitmap) / "shnm6x12a.pcf.gz", dir_ / "small" / name);
    const struct {
        std::string bitmap, outline;
        // Pieces the message must contain, in any order.
        std::vector<std::string> says;
    } cases[] = {
        {(dir_ / "empty").string(), system.outline,
         {"not found", (dir_ / "empty" / "shnm8x16a.pcf.gz").string(), "xfonts-shinonome"}},
        {system.bitmap, (dir_ / "empty").string(),
         {"not found", (dir_ / "empty" / "ipag.ttf").string(), "fonts-ipafont-gothic"}},
        {(dir_ / "odd").string(), system.outline,
         {"Cannot read", (dir_ / "odd" / "shnm8x16a.pcf.gz").string(), "xfonts-shinonome"}},
        {system.bitmap, (dir_ / "odd").string(),
         {"Cannot read", (dir_ / "odd" / "ipag.ttf").string(), "fonts-ipafont-gothic"}},
        {(dir_ / "small").string(), system.outline,
         {"8 x 16", (dir_ / "small" / "shnm8x16a.pcf.gz").string(), "xfonts-shinonome"}},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so the text of an earlier failure cannot satisfy a later one.
        std::string error;
        EXPECT_EQ(FontGlyphSource::Load(error, {c.bitmap, c.outline}), nullptr);
        for (const std::string& part : c.says) EXPECT_NE(error.find(part), std::string::npos) << error;
    }
}

}  // namespace
