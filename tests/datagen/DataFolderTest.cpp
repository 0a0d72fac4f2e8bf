// The generated data folder as the build left it: every check of the validator, and the
// compiled hit masks against the pictures.
#include <gtest/gtest.h>

#include "gfx/KuniPlacement.h"
#include "tools/datagen/HitMaskSource.h"
#include "tools/datagen/NationalMap.h"
#include "tools/datagen/TableChecks.h"
#include "tools/datagen/Validator.h"

TEST(DataFolder, PassesEveryCheck) {
    const ValidationReport report = ValidateDataFolder(VESKA_DATA_DIR, &kKuniHitMask);
    for (const std::string& e : report.errors) ADD_FAILURE() << e;
}

TEST(DataFolder, EachProvinceAnswersAtItsTestPoint) {
    const NationalMap map = NationalMap::Build();
    for (int k = 0; k < kKuniCount; ++k) {
        const MapPoint p = map.TestPoint(k);
        EXPECT_EQ(p.x % 2, 0);
        EXPECT_EQ(p.y % 2, 0);
        EXPECT_EQ(KuniHitTest(kKuniHitMask, p.x, p.y), k) << "province " << k;
        // An odd point is tested at the even point to its left and above.
        EXPECT_EQ(KuniHitTest(kKuniHitMask, p.x + 1, p.y + 1), k) << "province " << k;
    }
    EXPECT_EQ(KuniHitTest(kKuniHitMask, 20, 20), -1);    // the sea in the north-west
    EXPECT_EQ(KuniHitTest(kKuniHitMask, 314, 185), -1);  // the great lake of Omi
    EXPECT_EQ(KuniHitTest(kKuniHitMask, -2, 100), -1);
    EXPECT_EQ(KuniHitTest(kKuniHitMask, 700, 100), -1);
}

TEST(DataFolder, CompiledMasksAreTheGeneratorsMasks) {
    const auto masks = BuildHitMasks(NationalMap::Build());
    for (int k = 0; k < kKuniCount; ++k)
        EXPECT_EQ(std::vector<uint8_t>(kKuniHitMask[k], kKuniHitMask[k] + MaskSizeOf(k)), masks[k]) << "province " << k;
}

TEST(DataFolder, EveryScenarioHasHousesOfEachRankBelowTheGreatest) {
    for (const char* folder : {"DA", "DB", "DC"}) {
        ScenarioTables t;
        std::vector<std::string> errors;
        ASSERT_TRUE(ReadScenarioFolder(std::string(VESKA_DATA_DIR) + "/" + folder, &t, &errors)) << folder;
        int byRank[6] = {};
        int living = 0, largest = 0, total = 0;
        for (const DaimyoRecord& d : t.daimyo) {
            if (d.head == -1) continue;
            ++living;
            ++byRank[d.rank];
            largest = std::max<int>(largest, d.koku);
        }
        for (const KuniRecord& k : t.kuni) total += k.koku;
        for (int r = 0; r <= 3; ++r) EXPECT_GT(byRank[r], 0) << folder << " rank " << r;
        EXPECT_GE(living, 50) << folder;
        // No house starts near the regent's strength, and the realm's 16-bit sums stay far from overflowing.
        EXPECT_LT(largest * 3, total) << folder;
        EXPECT_LT(total, 30000) << folder;
    }
}
