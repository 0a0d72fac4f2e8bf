// The development of a computer house's policy turn: flood control and land clearing in its
// provinces, free markets in its castle towns.
#include <algorithm>

#include "core/Random.h"
#include "rules/ComputerCommon.h"
#include "rules/ComputerPolicy.h"
#include "rules/CorpsOperations.h"
#include "season/SeasonHelpers.h"

namespace {

// What one round of land work takes from the treasury; PolAiDevelopLand also takes 2 points of
// `aiCpBudget[1]` for it.
constexpr int kLandWorkCost = 50;

// The unacted corps of the house with the best politics rating among those `where` accepts
// (first on ties); -1 when none.
template <typename Where>
int BestWorker(int house, Where where) {
    // The rating starts at -1, so a corps rated 0 can still be chosen.
    int best = -1, rating = -1;
    ForEachCorps(house, [&](int c) {
        if ((world.gundan[c].flags & kActedFlag) || !where(c)) return;
        if (GundanPolitics(c) > rating) {
            best = c;
            rating = GundanPolitics(c);
        }
    });
    return best;
}

}  // namespace

// Works in two passes: the first marks the provinces worth developing, the second spends points
// and money on them, widest gap to `kokuMax` first. `aiMark` and `aiValue` are scratch fields
// rewritten here for each province, so nothing may rely on their earlier contents.
void PolAiDevelopLand(int house) {
    DaimyoRecord& d = world.daimyo[house];
    if (d.rank < 2) return;
    for (int p = 0; p < kKuniCount; ++p) {
        KuniRecord& k = world.kuni[p];
        k.aiMark = 0;
        k.aiValue = 0;
        // The house needs a control of at least 80, and the land must be at most nine tenths
        // developed: with a maximum of 1000, 900 still qualifies and 901 does not.
        if (KuniControl(p, house) < 80 || 10 * k.koku > 9 * k.kokuMax) continue;
        // Only mark 2 is picked below; mark 1 means the land qualifies but no unacted corps stands
        // there.
        k.aiMark = HasUnactedCorpsIn(house, p) ? 2 : 1;
        k.aiValue = static_cast<uint16_t>(k.kokuMax - k.koku);
    }
    while (d.aiCpBudget[1] >= 2 && d.money >= kLandWorkCost) {
        int province = -1;
        for (int p = 0; p < kKuniCount; ++p)
            if (world.kuni[p].aiMark == 2 && (province < 0 || world.kuni[p].aiValue > world.kuni[province].aiValue))
                province = p;
        if (province < 0) return;
        KuniRecord& k = world.kuni[province];
        // Cleared before the search for a worker, so the `continue` below cannot meet the same
        // province again and the loop is sure to end.
        k.aiMark = 0;
        const int worker = BestWorker(house, [province](int c) { return SiroKuni(world.gundan[c].siro) == province; });
        if (worker < 0) continue;
        // The missing share in percent once the land is more than half developed, a flat 50 before
        // that: 800 of 1000 gives 20.
        const int64_t gap = k.koku > k.kokuMax / 2 && k.kokuMax > 0 ? (k.kokuMax - k.koku) * 100 / k.kokuMax : 50;
        const int64_t roll = Random(20);
        // Gap 20, politics 100 and roll 10 give 20 * 100 * 2 * 20 / 1000 = 80.
        const int64_t gain = gap * GundanPolitics(worker) * 2 * (10 + roll) / 1000;
        k.koku = static_cast<uint16_t>(RaisedTo(k.koku, static_cast<int>(gain), k.kokuMax));
        const int64_t mood = Random(20);
        // The added 1 asks for some rise even when the gain is 0; gain 80 with mood 10 asks for
        // 17.
        k.people = static_cast<uint8_t>(RaisedTo(k.people, static_cast<int>(gain * (10 + mood) / 100 + 1), 100));
        TrainGundan(worker, kTrainPolitics, 50);
        world.gundan[worker].flags |= kActedFlag;
        d.aiCpBudget[1] = static_cast<uint8_t>(d.aiCpBudget[1] - 2);
        d.money -= kLandWorkCost;
    }
}

void PolAiDevelopTowns(int house) {
    DaimyoRecord& d = world.daimyo[house];
    for (SiroRecord& s : world.siro) s.aiValue = 0;
    ForEachCorps(house, [](int c) {
        const int castle = CorpsCastle(c);
        if (castle < 0 || (world.gundan[c].flags & kActedFlag)) return;
        SiroRecord& s = world.siro[castle];
        // Doubling keeps the values even, so the 1 added below for a listing in `aiKuni` settles
        // ties without outweighing a wider gap: gaps of 5 and 6 give 10 and 12, and 11 is still
        // less than 12. A full town gets 0 and is never picked.
        s.aiValue = static_cast<uint16_t>(2 * std::max(s.townMax - s.town, 0));
    });
    for (uint8_t aim : d.aiKuni) {
        const SiroRange range = KuniSiro(KuniAt(aim));
        for (int c = range.first; c <= range.last; ++c)
            if (world.siro[c].aiValue != 0) ++world.siro[c].aiValue;
    }
    while (d.aiCpBudget[1] > 1 && d.money >= 2) {
        const int castle = SiroWithLargestValue();
        if (castle < 0) return;
        SiroRecord& s = world.siro[castle];
        // Each castle gets one try per turn, even when several corps stand in it.
        s.aiValue = 0;
        const int worker = BestWorker(house, [castle](int c) { return CorpsCastle(c) == castle; });
        if (worker < 0) continue;
        const int rating = GundanPolitics(worker);
        // Large towns cost more unless the worker is able: town 160 with rating 20 costs (160 -
        // 100) / 3 = 20, while a town up to 100 costs 1. The outer `max` covers a division that
        // rounds down to 0.
        const int cost = std::max(s.town > 5 * rating ? (s.town - 5 * rating) / 3 : 1, 1);
        // Too dear for the treasury, but a castle further down may still be affordable.
        if (d.money < cost) continue;
        --d.aiCpBudget[1];
        d.money -= cost;
        TrainGundan(worker, kTrainPolitics, 50);
        world.gundan[worker].flags |= kActedFlag;
        const int roll = Random(10);
        // The rating is read again after the training. Politics 60 with roll 5 gives 60 * 15 / 50
        // = 18.
        const int growth = std::max(1, GundanPolitics(worker) * (10 + roll) / 50);
        s.town = static_cast<uint8_t>(RaisedTo(s.town, growth, s.townMax));
        if (const int p = KuniAt(SiroKuni(castle)); p >= 0) {
            const int mood = 1 + Random(2);
            world.kuni[p].people = static_cast<uint8_t>(RaisedTo(world.kuni[p].people, mood, 100));
        }
    }
}
