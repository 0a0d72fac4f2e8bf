/*
 * Derives figures from the scenario tables without changing them. Castle ownership becomes a
 * percentage of control per province, which feeds a house's koku, its rank and the choice of
 * ruler. The soldier limit instead reads the stored daimyo record, so koku, rank and mobilize must
 * be filled in first.
 */
#include "tools/datagen/ScenarioTables.h"

#include <algorithm>

int KuniOfSiro(const ScenarioTables& t, int siro) {
    for (int k = 0; k < kKuniCount; ++k)
        if (siro >= t.kuni[k].firstSiro && siro <= t.kuni[k].lastSiro) return k;
    return 255;
}

int KuniControlOf(const ScenarioTables& t, int k, int house) {
    int own = 0, all = 0;
    for (int c = t.kuni[k].firstSiro; c <= t.kuni[k].lastSiro && c < kSiroCount; ++c) {
        // The 2 gives a castle with level and terrain 0 some weight.
        const int w = t.siro[c].level + t.siro[c].terrain + 2;
        all += w;
        if (t.siro[c].owner == house) own += w;
    }
    return all == 0 ? 0 : 100 * own / all;
}

int HouseKokuOf(const ScenarioTables& t, int house) {
    int sum = 0;
    for (int k = 0; k < kKuniCount; ++k) sum += t.kuni[k].koku * KuniControlOf(t, k, house) / 100;
    return sum;
}

int MaxSoldiersOf(const ScenarioTables& t, int house) {
    const DaimyoRecord& d = t.daimyo[house];
    // With koku 1000, rank 3 and mobilize 50: 99 * 50 / 100 gives 49, plus 240 is 289, so 2890
    // soldiers.
    return d.koku * ((198 - 33 * d.rank) * (100 - d.mobilize) / 100 + 300 - 20 * d.rank) / 100;
}

int RankFromHoldings(const ScenarioTables& t, int house) {
    int rank = 0, held = 0;
    bool whole = false, half = false;
    for (int k = 0; k < kKuniCount; ++k) {
        const int c = KuniControlOf(t, k, house);
        if (c >= 50) half = true;
        if (c == 100) whole = true;
        if (c != 0) ++held;
    }
    if (half) rank = 1;
    if (whole || held >= 2) rank = 2;
    // Koku alone suffices here, overriding the ranks set above.
    if (HouseKokuOf(t, house) >= 1000) rank = 3;
    return rank;
}

int RulerOf(const ScenarioTables& t, int k) {
    for (int c = t.kuni[k].firstSiro; c <= t.kuni[k].lastSiro; ++c) {
        const int o = t.siro[c].owner;
        // Two houses cannot both reach 80 percent, so castle order does not affect the result.
        if (o != 255 && KuniControlOf(t, k, o) >= 80) return o;
    }
    return 255;
}

int SoldierCapOf(int year) { return year <= 1540 ? 100 : std::min(500, 5 * (year - 1540) + 100); }

void EraOf(int year, int season, int* era, int* eraYear) {
    // The date at which each era gives way to the next.
    static const int change[16][2] = {{1501, 1}, {1504, 1}, {1521, 2}, {1528, 2}, {1532, 2}, {1555, 3},
                                      {1558, 1}, {1570, 1}, {1573, 2}, {1592, 3}, {1596, 3}, {1615, 2},
                                      {1624, 1}, {1644, 3}, {1648, 1}, {9999, 0}};
    // Counts the changes already passed: 1555 season 2 gives era 5, year 24; season 3 gives era 6,
    // year 1.
    int e = 0;
    while (e < 15 && (year > change[e][0] || (year == change[e][0] && season >= change[e][1]))) ++e;
    *era = e;
    *eraYear = e == 0 ? year - 1492 + 1 : year - change[e - 1][0] + 1;
}
