// The houses of the three scenarios in their seats, as a player who knows the age expects them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/datagen/ScenarioFolder.h"
#include "tools/datagen/Cp932Text.h"
#include "tools/datagen/HouseCatalog.h"

namespace {

// Compares the castle names with the Shift-JIS form of `utf8` and gives the first match. The -1
// for no match is an answer of its own: the Kaizu check below expects it for DA.
int CastleNamed(const ScenarioTables& t, const char* utf8) {
    for (int c = 0; c < kSiroCount; ++c)
        if (std::string(t.siro[c].name) == Sjis(utf8)) return c;
    return -1;
}

// Follows the house to its head, the head to his corps and the corps to its castle. A head of -1
// must be caught before it is used as an index, and so must a negative corps. "extinct" and
// "nowhere" stand in for a castle name, so a failed comparison tells why there is no seat.
std::string SeatOf(const ScenarioTables& t, const char* clan) {
    const DaimyoRecord& d = t.daimyo[HouseIndex(clan)];
    if (d.head == -1) return "extinct";
    const int corps = t.busyo[d.head].gundan;
    return corps < 0 ? "nowhere" : std::string(t.siro[t.gundan[corps].siro].name);
}

}  // namespace

TEST(ScenarioSeats, HousesSitInTheirOwnCastles) {
    const struct {
        const char* folder;
        const char* clan;
        const char* seat;
    } cases[] = {
        {"DA", "一条", "中村"},   {"DA", "長宗我部", "岡豊"}, {"DB", "一条", "中村"},   {"DB", "長宗我部", "岡豊"},
        {"DC", "長宗我部", "岡豊"}, {"DC", "赤松", "置塩"},   {"DC", "別所", "三木"},   {"DA", "赤松", "置塩"},
        {"DA", "相良", "人吉"},   {"DB", "安東", "檜山"},     {"DA", "千葉", "本佐倉"}, {"DA", "結城", "結城"},
        {"DB", "相馬", "小高"},   {"DB", "岩城", "飯野平"},   {"DC", "木曽", "福島"},   {"DA", "有馬", "日野江"},
        {"DC", "南条", "羽衣石"}, {"DA", "南条", "羽衣石"},   {"DC", "六角", "水口"},   {"DB", "足利", "二条"},
    };
    for (const auto& c : cases) {
        const ScenarioTables t = LoadScenarioFolder(c.folder);
        EXPECT_EQ(SeatOf(t, c.clan), Sjis(c.seat)) << c.folder << " " << c.clan;
    }
}

TEST(ScenarioSeats, IshiyamaIsTheSectsAndMurakamiHasLostShinano) {
    for (const char* folder : {"DA", "DB", "DC"}) {
        const ScenarioTables t = LoadScenarioFolder(folder);
        for (const char* sect : {"石山", "長島", "鷺森"}) {
            const int c = CastleNamed(t, sect);
            ASSERT_GE(c, 0) << sect;
            // An owner of 255 stands here where a castle held by a house has the house's index.
            EXPECT_EQ(t.siro[c].owner, 255) << folder << " " << sect;
            // Its garrison is the sect's, waiting to rise.
            ASSERT_GE(t.siro[c].gundan[0], 0) << folder << " " << sect;
            // From the castle's first corps slot to that corps's first man. The ASSERT above keeps
            // an empty slot, -1, from being used as an index.
            EXPECT_EQ(t.busyo[t.gundan[t.siro[c].gundan[0]].busyo[0]].status, 9) << folder << " " << sect;
        }
        EXPECT_EQ(SeatOf(t, "村上"), "extinct") << folder;
    }
    // Kaizu is built in 1560: the site bears its old name before.
    EXPECT_LT(CastleNamed(LoadScenarioFolder("DA"), "海津"), 0);
    EXPECT_GE(CastleNamed(LoadScenarioFolder("DC"), "海津"), 0);
}
