// The calendar of the update phase: the new season and era, the soldier cap and the guns
// that reach the provinces.
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "core/DisplaySteps.h"
#include "core/GamePort.h"
#include "core/NameFormat.h"
#include "core/Random.h"
#include "core/Texts.h"
#include "core/World.h"
#include "rules/CommandTables.h"
#include "season/SeasonUpdate.h"

// Entry i is the date on which era i ends and era i + 1 begins: {1501, 1} ends era 0 in season 1
// of 1501. The last entry closes the table with a year that play does not reach.
const EraChange kEraChanges[kEraCount] = {
    {1501, 1}, {1504, 1}, {1521, 2}, {1528, 2}, {1532, 2}, {1555, 3}, {1558, 1}, {1570, 1},
    {1573, 2}, {1592, 3}, {1596, 3}, {1615, 2}, {1624, 1}, {1644, 3}, {1648, 1}, {9999, 0},
};

namespace {

constexpr int kSeasonWave = 12;
constexpr int kMaxGunLevel = kGunLevelCount - 1;

void QueueSeasonMessage() {
    Port().AddEvent(new DispNendoEvent);
    Port().AddEvent(new MsgEvent(world.game.message, kSeasonWave));
}

// Every province of `region` still without guns gets level 1.
void SeedGuns(std::initializer_list<int> regions) {
    for (KuniRecord& k : world.kuni)
        if (k.gunLevel == 0 && std::find(regions.begin(), regions.end(), k.region) != regions.end()) k.gunLevel = 1;
}

// The sum is taken as an int and capped before it goes back into the byte. A province at level 0
// is raised too.
void RaiseGuns(int province, int levels) {
    uint8_t& level = world.kuni[province].gunLevel;
    level = static_cast<uint8_t>(std::min(level + levels, kMaxGunLevel));
}

}  // namespace

void AdvanceSeason() {
    GameBlock& g = world.game;
    // Leaving season 3 starts a new year, for the calendar and for the era alike.
    if (++g.season >= 4) {
        g.season = 0;
        ++g.year;
        ++g.eraYear;
    }
    char year[8];
    std::snprintf(year, sizeof year, "%4d", g.year);
    std::snprintf(g.message, sizeof g.message, u8"%8s年%2sになりました"_sj, ToFullWidthDigits(year).c_str(),
                  kSeasonNames[g.season]);
    QueueSeasonMessage();

    // Compares the date just advanced for equality, so an era changes only in its exact season.
    // The bound keeps g.era a valid index into kEraNames.
    if (g.era + 1 < kEraCount && kEraChanges[g.era].year == g.year && kEraChanges[g.era].season == g.season) {
        ++g.era;
        // Must follow the yearly count above, or a change in season 0 would start the era at year
        // 2.
        g.eraYear = 1;
        std::snprintf(g.message, sizeof g.message, u8"年号が変わり、［%4s］になりました"_sj, kEraNames[g.era]);
        QueueSeasonMessage();
    }
}

// The cap is 105 in 1541 and reaches its limit of 500 in 1620.
int SoldierCapOf(int year) { return year <= 1540 ? 100 : std::min(5 * (year - 1540) + 100, 500); }

void ApplyYearlyChanges() {
    GameBlock& g = world.game;
    g.soldierCap = static_cast<uint16_t>(SoldierCapOf(g.year));
    if (g.season == 0) {
        switch (g.year) {
            case 1550: SeedGuns({5}); break;
            case 1555: SeedGuns({6, 7, 8, 2}); break;
            case 1560: SeedGuns({3, 1, 4}); break;
            case 1565: SeedGuns({0}); break;
            case 1568: RaiseGuns(37, 5); break;
            case 1570: RaiseGuns(30, 5); break;
            default: break;
        }
    }
    for (KuniRecord& k : world.kuni) {
        // The row of the province's present level tells from which year it can rise further;
        // kGunNone bars any rise.
        const uint16_t from = GunRow(k.gunLevel).year;
        if (from == kGunNone || g.year < from) continue;
        // A chance of 2 in 100 at each call, in any season. The draw comes before the level test,
        // so a province at the top level uses one too.
        if (Random(99) < 2 && k.gunLevel < kMaxGunLevel) ++k.gunLevel;
    }
}
