// One cast per house across the three scenarios: the same people, older by the years between,
// each house with its own retainer families.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>

#include "tests/datagen/ScenarioFolder.h"
#include "tools/datagen/Cp932Text.h"
#include "tools/datagen/HouseCast.h"
#include "tools/datagen/HouseCatalog.h"

namespace {

// The 12-byte names of the generals serving a house.
std::set<std::string> PeopleOf(const ScenarioTables& t, int h) {
    std::set<std::string> names;
    // Negative entries in either list are empty places and are skipped. The set holds each name
    // once, however often it turns up.
    for (int16_t g : t.daimyo[h].gundan)
        if (g >= 0)
            for (int16_t b : t.gundan[g].busyo)
                if (b >= 0) names.insert(std::string(t.busyo[b].family, 12));
    return names;
}

}  // namespace

TEST(HouseCast, PostsPassFromManToManAndNamesAreOnce) {
    // Declared outside the loop over houses, so a name may not come back in another house either.
    std::set<std::string> names;
    for (const HouseCast& cast : HouseCasts()) {
        ASSERT_FALSE(cast.line.empty());
        ASSERT_LE(cast.line.size(), 6u);
        // The line is checked under the family name of its first member, whatever the others
        // carry. Retainers below use their own family names.
        for (const CastMember& m : cast.line) EXPECT_TRUE(names.insert(cast.line[0].family + m.given).second) << m.given;
        for (const CastPost& post : cast.posts) {
            ASSERT_FALSE(post.holders.empty());
            for (size_t i = 0; i < post.holders.size(); ++i) {
                const CastMember& m = post.holders[i];
                EXPECT_TRUE(names.insert(m.family + m.given).second) << m.family << m.given;
                // A man must have reached kRetainerOfAge in the year he joins, counted as a plain
                // difference of years.
                EXPECT_GE(m.joins - m.born, kRetainerOfAge);
                EXPECT_LT(m.joins, m.dies);
                // The successor joins in the very year his predecessor dies: after a death in 1570
                // the next man has joins 1570. A later year would leave a gap, an earlier one two
                // holders.
                if (i > 0) EXPECT_EQ(m.joins, post.holders[i - 1].dies) << "a post left empty";
            }
            // Someone holds every post through the years of the scenarios and the game.
            for (int year = 1554; year <= 1615; ++year) EXPECT_NE(post.HolderIn(year), nullptr) << year;
        }
    }
}

TEST(HouseCast, TheAgesRenamesComeInTheirYears) {
    const CastMember& kagetora = HouseCasts()[HouseIndex("長尾")].line[0];
    // An empty family from NameIn means no new family name has come yet. With 1560 empty and 1561
    // filled, the change is pinned to 1561.
    EXPECT_EQ(kagetora.NameIn(1560).family, "");
    EXPECT_EQ(kagetora.NameIn(1561).family, "上杉");
    // Each of these characters takes three bytes in UTF-8, so substr(0, 3) is the first character
    // of the given name. Only that one changes; the next check holds the rest to the old name.
    EXPECT_EQ(kagetora.NameIn(1562).given.substr(0, 3), "輝");
    EXPECT_EQ(kagetora.NameIn(1562).given.substr(3), kagetora.given.substr(3));
    const CastMember& motoyasu = HouseCasts()[HouseIndex("松平")].line[0];
    EXPECT_EQ(motoyasu.born, 1542);
    EXPECT_EQ(motoyasu.given.substr(0, 3), "元");
    EXPECT_EQ(motoyasu.NameIn(1564).family, "");
    EXPECT_EQ(motoyasu.NameIn(1566).family, "徳川");
    EXPECT_EQ(motoyasu.NameIn(1566).given.substr(0, 3), "家");
    EXPECT_GT(motoyasu.dies, 1570);
    const CastMember& tokichi = HouseCasts()[HouseIndex("織田")].posts[0].holders[0];
    EXPECT_EQ(tokichi.family, "木下");
    EXPECT_EQ(tokichi.NameIn(1573).family, "羽柴");
}

TEST(HouseCast, ScenariosShareTheirPeopleAndTheirFamilies) {
    const ScenarioTables scenarios[] = {LoadScenarioFolder("DA"), LoadScenarioFolder("DB"), LoadScenarioFolder("DC")};
    for (int h = 0; h < kDaimyoCount; ++h) {
        const HouseInfo& info = Houses()[h];
        // Retainers come from the house's own families (or its clan, or the rename schedule's).
        std::set<std::string> families = {SjisPadded("木下", 6), SjisPadded("大浦", 6)};
        // A house marked specialFamily does not get its clan name added as a permitted family.
        if (!info.specialFamily) families.insert(SjisPadded(info.clan, 6));
        std::istringstream in(info.retainers);
        for (std::string f; in >> f;) families.insert(SjisPadded(f, 6));
        for (const ScenarioTables& t : scenarios)
            for (int16_t g : t.daimyo[h].gundan)
                if (g >= 0)
                    for (int16_t b : t.gundan[g].busyo)
                        if (b >= 0 && t.busyo[b].status == 0)
                            EXPECT_TRUE(families.count(std::string(t.busyo[b].family, 6))) << "a stranger serves " << info.clan;
        // Five years on, most of a house's people still serve it.
        const auto before = PeopleOf(scenarios[0], h), after = PeopleOf(scenarios[1], h);
        // A house without people in either scenario has nothing to compare.
        if (before.empty() || after.empty()) continue;
        int both = 0;
        for (const std::string& n : before) both += after.count(n);
        // At least half of the smaller group must be in both. With 12 people before and 8 after, 4
        // shared names are enough, since 2 * 4 reaches 8. Taking the smaller side keeps a house
        // that grew or shrank from failing for its size alone.
        EXPECT_GE(2 * both, static_cast<int>(std::min(before.size(), after.size()))) << info.clan;
    }
}

TEST(HouseCast, HeirsToComeWaitForTheirYearUnderTheirGrownUpNames) {
    for (const char* folder : {"DA", "DB", "DC"}) {
        const ScenarioTables t = LoadScenarioFolder(folder);
        const int year = t.sysdat.year;
        int waiting = 0;
        for (const DaimyoRecord& d : t.daimyo) {
            if (d.head == -1) continue;
            for (int i = 1; i < 6; ++i) {
                const int b = d.heir[i];
                if (b < 0) continue;
                const BusyoRecord& r = t.busyo[b];
                // An heir who already has a gundan is in service and must be of age; only the
                // others are counted as waiting.
                if (r.gundan != -1) {
                    EXPECT_GE(r.age, kHeirOfAge) << folder;
                    continue;
                }
                // He turns 15 in the spring of the year he may appear.
                ++waiting;
                // debut counts years from 1500, so 65 means 1565. It must lie after the scenario's
                // year, or the heir would be due already.
                EXPECT_GT(1500 + r.debut, year) << folder;
                // Every waiting heir is stored one year short of age, however many years off his
                // debut is.
                EXPECT_EQ(r.age, kHeirOfAge - 1) << folder;
            }
        }
        // Keeps the checks above from passing merely because no heir is waiting.
        EXPECT_GT(waiting, 5) << folder;
    }
}
