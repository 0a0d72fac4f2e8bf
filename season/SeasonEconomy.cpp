// The economy of the update phase: growth of provinces and towns, income, upkeep, the
// harvest rate, command points and the limits of the provinces.
#include <algorithm>
#include <cstdint>

#include "core/GamePort.h"
#include "core/Random.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "season/SeasonUpdate.h"

const uint8_t kCpBonusByRank[6] = {1, 2, 5, 8, 11, 15};

namespace {

constexpr int kAutumn = 2;
constexpr int32_t kMaxMoney = 999999;

bool IsAutumn() { return world.game.season == kAutumn; }

// The cast turns an empty head of -1 into 65535, which fails the range test and comes back as -1.
int HeadOf(const DaimyoRecord& d) {
    const int head = static_cast<uint16_t>(d.head);
    return head < kBusyoCount ? head : -1;
}

}  // namespace

void GrowKuniAndSiro() {
    const int season = world.game.season;
    for (KuniRecord& k : world.kuni) {
        // Up to half of the maximum a province grows by 2 % of that maximum, above it by 1 %: with
        // kokuMax 300, koku 100 gains 6 and koku 200 gains 3.
        int grow = 2 * k.koku <= k.kokuMax ? k.kokuMax / 50 : k.kokuMax / 100;
        if (k.region == 0) grow /= 2;
        // Small provinces would round down to no growth at all. They get 1 in season 0, and in
        // autumn as well when kokuMax is above 50.
        if (k.kokuMax <= 100 && grow == 0 && (season == 0 || (season == kAutumn && k.kokuMax > 50))) grow = 1;
        k.koku = static_cast<uint16_t>(std::min(k.koku + grow, static_cast<int>(k.kokuMax)));
        k.mine = std::min(k.mine, k.mineMax);
    }
    for (SiroRecord& s : world.siro) {
        // 3 % or 2 % of the maximum, but at least 1, so small towns keep growing until townMax
        // stops them.
        const int grow = std::max(2 * s.town <= s.townMax ? s.townMax * 3 / 100 : s.townMax * 2 / 100, 1);
        s.town = static_cast<uint8_t>(std::min(s.town + grow, static_cast<int>(s.townMax)));
    }
    for (KuniRecord& k : world.kuni) {
        const int r = Random(2);
        // Random(2) gives 0 to 2: a gain of 1 to 3 up to 50, 0 to 2 up to 80, and above that 1 in
        // one case of three.
        const int gain = k.people <= 50 ? 1 + r : k.people <= 80 ? r : std::max(0, r - 1);
        k.people = static_cast<uint8_t>(std::min(k.people + gain, 100));
    }
    Port().RefreshKuniPalette();
}

void CollectIncome() {
    const GameBlock& g = world.game;
    for (int h = 0; h < kDaimyoCount; ++h) {
        int town = 0;
        for (const SiroRecord& s : world.siro)
            if (s.owner == h) town += s.town;
        int mine = 0, rice = 0;
        for (int p = 0; p < kKuniCount; ++p) {
            const KuniRecord& k = world.kuni[p];
            // The control of house h works as a percentage. With control 50, koku 300 and harvest
            // 80 the rice is 50 * 300 * 80 / 10000 = 120.
            const int control = KuniControl(p, h);
            mine += control * k.mine / 100;
            if (IsAutumn()) rice += control * k.koku * k.harvest / 10000;
        }
        int income = town + 2 * mine + 2 * rice;
        const bool player = h == g.playerDaimyo;
        // Difficulty 0 turns an income of 100 into 120 for the player and 80 for the others;
        // difficulty 2 swaps the two, and other values leave it alone.
        if (g.difficulty == 0) income = player ? income * 6 / 5 : income * 4 / 5;
        else if (g.difficulty == 2) income = player ? income * 4 / 5 : income * 6 / 5;
        DaimyoRecord& d = world.daimyo[h];
        d.money = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(d.money) + income, kMaxMoney));
    }
    Port().RefreshDaimPalette();
}

void PayUpkeep() {
    if (!IsAutumn()) return;
    for (int h = 0; h < kDaimyoCount; ++h) {
        DaimyoRecord& d = world.daimyo[h];
        uint32_t soldiers = 0, stipends = 0;
        for (int16_t entry : d.gundan) {
            const int c = static_cast<uint16_t>(entry);
            if (c >= kGundanCount) continue;
            for (int16_t member : world.gundan[c].busyo) {
                const int b = static_cast<uint16_t>(member);
                if (b >= kBusyoCount) continue;
                soldiers += world.busyo[b].soldiers;
                // Soldiers count for every general, stipends only for those of status 0.
                if (world.busyo[b].status == 0) stipends += world.busyo[b].stipend;
            }
        }
        uint32_t levels = 0;
        for (const SiroRecord& s : world.siro)
            if (s.owner == h) levels += s.level;
        // Each term is truncated by itself: 1000 soldiers at mobilize 50 cost 1000 * 50 * 25 /
        // 10000 = 125.
        const uint32_t upkeep = d.koku * d.prestige / 100 + stipends + soldiers * d.mobilize * 25 / 10000 + levels / 10;
        // A house that cannot pay in full drops to 0 and carries no debt.
        if (static_cast<int64_t>(upkeep) >= d.money) d.money = 0;
        else d.money -= static_cast<int32_t>(upkeep);
    }
    Port().RefreshDaimPalette();
}

// CollectIncome multiplies by the harvest in autumn, so this has to run after it; otherwise the
// year's losses and gains would be wiped before they count.
void ResetHarvestRate() {
    if (IsAutumn())
        for (KuniRecord& k : world.kuni) k.harvest = 100;
    for (int p = 0; p < kKuniCount; ++p) UpdateKuniRuler(p);
}

void RefillCP() {
    for (int h = 0; h < kDaimyoCount; ++h) {
        DaimyoRecord& d = world.daimyo[h];
        const int head = HeadOf(d);
        if (head < 0) continue;
        // Politics 80 and rank 3 give r = 8 + 8 = 16. The player gains 16, another house 20, and
        // both stop at 2 * r = 32. Ranks above 5 use the last bonus.
        const int r = world.busyo[head].politics / 10 + kCpBonusByRank[std::min<int>(d.rank, 5)];
        const int refill = h == world.game.playerDaimyo ? r : r * 5 / 4;
        d.cp = static_cast<uint8_t>(std::min(d.cp + refill, 2 * r));
    }
    Port().RefreshDaimPalette();
}

void RaiseKuniLimits() {
    // The provinces of region 0.
    for (int p = 0; p < 4; ++p)
        if (world.kuni[p].kokuMax < 999) ++world.kuni[p].kokuMax;
}
