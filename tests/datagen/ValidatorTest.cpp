// The validator must catch broken data: each case breaks one thing in a sound scenario or
// folder and expects the fault to be named.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "gfx/KuniPlacement.h"
#include "tools/datagen/OutputFolder.h"
#include "tools/datagen/TableChecks.h"
#include "tools/datagen/Validator.h"

namespace fs = std::filesystem;

namespace {

ScenarioTables LoadScenario() {
    ScenarioTables t;
    std::vector<std::string> errors;
    EXPECT_TRUE(ReadScenarioFolder(std::string(VESKA_DATA_DIR) + "/DB", &t, &errors));
    return t;
}

int FirstLivingHouse(const ScenarioTables& t) {
    for (int h = 0; h < kDaimyoCount; ++h)
        if (t.daimyo[h].head != -1) return h;
    return -1;
}

bool Reports(const std::vector<std::string>& errors, const std::string& fragment) {
    for (const std::string& e : errors)
        if (e.find(fragment) != std::string::npos) return true;
    return false;
}

struct TableCase {
    const char* name;
    std::function<void(ScenarioTables&)> breakIt;
    const char* expected;
};

}  // namespace

TEST(Validator, SoundTablesPass) {
    std::vector<std::string> errors;
    CheckScenarioTables(LoadScenario(), "DB", &errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
}

TEST(Validator, CatchesBrokenTables) {
    const TableCase cases[] = {
        {"general in another corps", [](ScenarioTables& t) {
             const int g = t.daimyo[FirstLivingHouse(t)].gundan[0];
             t.busyo[t.gundan[g].busyo[0]].gundan = static_cast<int16_t>(g + 1);
         }, "serves in corps"},
        {"corps missing from its castle", [](ScenarioTables& t) {
             const int g = t.daimyo[FirstLivingHouse(t)].gundan[0];
             SiroRecord& s = t.siro[t.gundan[g].siro];
             for (int16_t& slot : s.gundan)
                 if (slot == g) slot = -1;
         }, "not in the garrison"},
        {"corps in a castle of another house", [](ScenarioTables& t) {
             const int h = FirstLivingHouse(t);
             t.siro[t.gundan[t.daimyo[h].gundan[0]].siro].owner = static_cast<uint8_t>(h + 1);
         }, "does not own"},
        {"head behind his retainer", [](ScenarioTables& t) {
             for (const DaimyoRecord& d : t.daimyo) {
                 if (d.head == -1) continue;
                 GundanRecord& g = t.gundan[t.busyo[d.head].gundan];
                 if (g.busyo[1] == -1) continue;
                 std::swap(g.busyo[0], g.busyo[1]);
                 return;
             }
         }, "out of order"},
        {"one-way road", [](ScenarioTables& t) {
             const int to = t.siro[0].link[0] & 0x1FF;
             for (uint16_t& w : t.siro[to].link)
                 if (w != kNone16 && (w & 0x1FF) == 0) w = kNone16;
         }, "one way"},
        {"gap in the castle ranges", [](ScenarioTables& t) { t.kuni[10].firstSiro += 1; }, "does not follow"},
        {"corps in the player's range", [](ScenarioTables& t) {
             t.gundan[5] = t.gundan[t.daimyo[FirstLivingHouse(t)].gundan[0]];
         }, "player's range"},
        {"relations one way", [](ScenarioTables& t) { t.daimyo[3].relation[7] = static_cast<uint8_t>(t.daimyo[7].relation[3] + 1); }, "relations differ"},
        {"head not first of his line", [](ScenarioTables& t) {
             DaimyoRecord& d = t.daimyo[FirstLivingHouse(t)];
             std::swap(d.heir[0], d.heir[1]);
         }, "line of heirs"},
        {"soldiers above the cap", [](ScenarioTables& t) { t.busyo[0].soldiers = static_cast<uint16_t>(t.sysdat.soldierCap + 1); }, "soldiers"},
        {"the shogun comes back on his own", [](ScenarioTables& t) { t.busyo[t.sysdat.eventBusyo[1]].debut = 50; }, "exiled shogun"},
        {"capital elsewhere", [](ScenarioTables& t) { std::memcpy(t.kuni[33].name, "X", 2); }, "capital"},
        {"wrong era", [](ScenarioTables& t) { t.sysdat.eraYear += 1; }, "era"},
        {"stale rename", [](ScenarioTables& t) {
             t.busyoRename[0].oldName[0] ^= 1;
         }, "old name"},
        {"no dormant followers", [](ScenarioTables& t) {
             for (BusyoRecord& b : t.busyo)
                 if (b.status == 9) b.status = 0;
         }, "dormant"},
        {"rank that the land does not give", [](ScenarioTables& t) { t.daimyo[FirstLivingHouse(t)].rank += 1; }, "rank"},
        {"subordinate without its master", [](ScenarioTables& t) {
             for (DaimyoRecord& d : t.daimyo)
                 for (int i = 0; i < 8; ++i)
                     if (d.partner[i] != 255 && d.partnerKind[i] == 1) d.partner[i] = 255;
         }, "does not list it"},
    };
    const ScenarioTables sound = LoadScenario();
    for (const TableCase& c : cases) {
        ScenarioTables t = sound;
        c.breakIt(t);
        std::vector<std::string> errors;
        CheckScenarioTables(t, "DB", &errors);
        EXPECT_TRUE(Reports(errors, c.expected)) << c.name << (errors.empty() ? ": nothing reported" : ": " + errors[0]);
    }
}

TEST(Validator, CatchesBrokenPicturesAndIcons) {
    const fs::path copy = fs::temp_directory_path() / ("veska_validator_" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(VESKA_DATA_DIR, copy, fs::copy_options::recursive);

    // A mask bit cleared under a province: its overlay no longer answers there.
    std::vector<uint8_t> mask(kKuniHitMask[33], kKuniHitMask[33] + MaskSizeOf(33));
    std::fill(mask.begin(), mask.end(), 0);
    auto masks = kKuniHitMask;
    masks[33] = mask.data();
    EXPECT_TRUE(Reports(ValidateDataFolder(copy, &masks).errors, "hit test"));

    // Two castle icons on top of each other.
    std::vector<uint8_t> senzyutu;
    ASSERT_TRUE(ReadWholeFile(copy / "SENZYUTU.BIN", &senzyutu));
    uint8_t* icons = &senzyutu[kSenzyutuIconOffset];
    icons[4 + 2] = icons[2];
    icons[4 + 3] = icons[3];
    OutputFolder(copy).Write("SENZYUTU.BIN", senzyutu);
    // A colour of the picture range in the base map.
    std::vector<uint8_t> base;
    ASSERT_TRUE(ReadWholeFile(copy / "MAP000.BMP", &base));
    base[base.size() - 1] = 130;
    OutputFolder(copy).Write("MAP000.BMP", base);
    // A province overlay reaching into its neighbour's pixels.
    std::vector<uint8_t> overlay;
    ASSERT_TRUE(ReadWholeFile(copy / "KMAP" / "MAP0_36.BMP", &overlay));
    std::fill(overlay.end() - 40, overlay.end(), 7);
    OutputFolder(copy).Write("KMAP/MAP0_36.BMP", overlay);

    const ValidationReport r = ValidateDataFolder(copy);
    EXPECT_TRUE(Reports(r.errors, "overlap"));
    EXPECT_TRUE(Reports(r.errors, "MAP000.BMP uses colours"));
    EXPECT_TRUE(Reports(r.errors, "sets differ in shape"));
    fs::remove_all(copy);
}
