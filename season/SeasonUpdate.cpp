// The update phase's step dispatch, its head and the steps that reset marks, drift the
// relations and reshuffle the turn order.
#include "season/SeasonUpdate.h"

#include <algorithm>

#include "core/GameFiles.h"
#include "core/GamePort.h"
#include "core/R5Command.h"
#include "core/Random.h"
#include "core/World.h"
#include "season/SeasonEvents.h"
#include "season/SeasonPeople.h"

namespace {

// SeasonHead runs the update only when the stored phase has this value; BeginSeason then sets the
// phase to 1.
constexpr int kBattlesPhase = 6;
constexpr int kUpdateMusic = 1;

// Must run before BeginSeason, which overwrites the phase tested here. With any other phase the
// command is moved on to major code 0x03, and neither the resumed mark nor the music is set.
void SeasonHead(R5Command& command) {
    GameBlock& g = world.game;
    if (g.phase != kBattlesPhase) {
        // A game loaded in mid-season resumes without a second update.
        command.Seek(StepCode(0x03));
        return;
    }
    g.resumed = 1;
    Port().PlayMidi(kUpdateMusic);
}

}  // namespace

void RunSeasonStep(R5Command& command) {
    // The code splits into major, step and sub-step. 0x04080003 gives 0x04, 0x08 and 3 and so runs
    // RenameBusyo; 0x04070000 gives step 0x07 and runs UpdateDaimyoRank.
    const uint32_t code = static_cast<uint32_t>(command.TestCode(-1));
    if ((code >> 24) != 0x04) return;
    const uint32_t step = (code >> 16) & 0xFF;
    const uint32_t sub = code & 0xFFFF;
    if (step == 0x08) {
        // The generals of the season, told apart by their sub-step; 0 itself does nothing.
        switch (sub) {
            case 1: AgeBusyo(); break;
            case 2: BusyoDeaths(); break;
            case 3: RenameBusyo(); break;
            case 4: AppearBusyo(); break;
            case 5: RebuildSiro(); break;
            default: break;
        }
        return;
    }
    // Outside step 0x08 the work is done once, at sub-step 0; other sub-steps pass without effect.
    if (sub != 0) return;
    switch (step) {
        case 0x00: SeasonHead(command); break;
        case 0x01: BeginSeason(); break;
        case 0x02: AdvanceSeason(); break;
        case 0x03: ApplyYearlyChanges(); break;
        case 0x04: ClearFullMobilisation(); break;
        case 0x05: ResetGundanOrders(); break;
        case 0x06: GrowKuniAndSiro(); break;
        case 0x07: UpdateDaimyoRank(); break;
        case 0x09: SucceedDaimyo(); break;
        case 0x0A: DriftBusyoLoyalty(); break;
        case 0x0B: RollRandomEvents(); break;
        case 0x0C: CollectIncome(); break;
        case 0x0D: PayUpkeep(); break;
        case 0x0E: ResetHarvestRate(); break;
        case 0x0F: RefillCP(); break;
        case 0x10: DriftRelations(); break;
        case 0x11: SpreadSectActivity(); break;
        case 0x12: TrainIndependentBusyo(); break;
        case 0x13: TrainRoninBusyo(); break;
        case 0x14: ShuffleTurnOrder(); break;
        case 0x15: PromoteHereditaryGundan(); break;
        case 0x16: RaiseKuniLimits(); break;
        case 0x17: AppendKanimeFrame(&command); break;
        default: break;
    }
}

void BeginSeason() {
    GameBlock& g = world.game;
    // From here on the phase differs from kBattlesPhase, so a game saved now and loaded later
    // skips the update in SeasonHead.
    g.phase = 1;
    g.messagePrefix[0] = '\0';
    g.command = 0;
    g.currentDaimyo = g.playerDaimyo;
    Port().RefreshDaimPalette();
    Port().RefreshKuniPalette();
    Port().ColourKuniMap(g.playerDaimyo, 3);
}

void ClearFullMobilisation() {
    for (DaimyoRecord& d : world.daimyo) d.totalMobilize = 0;
}

void ResetGundanOrders() {
    for (GundanRecord& c : world.gundan) {
        // A corps without a first member is an empty record and is left as it is.
        if (c.busyo[0] == -1) continue;
        c.fatigue = 0;
        c.target = -1;
        // Clears bit 0 alone; the other flags of the corps outlast the season.
        c.flags &= ~1;
    }
}

// Relations drift towards a middle band that depends on the era. In era 0 values above 60 fall and
// 21 to 40 rise, so 65 becomes 64, 30 becomes 31, and 50 or 15 stay. Era 1 uses 50 and 21 to 30;
// later eras only lower what is above 40. The rule looks at the value alone, so two houses with
// equal entries for each other keep them equal.
void DriftRelations() {
    const int era = world.game.eraPhase;
    for (DaimyoRecord& d : world.daimyo) {
        for (uint8_t& r : d.relation) {
            if (era == 0) {
                if (r > 60) --r;
                else if (r >= 21 && r <= 40) ++r;
            } else if (era == 1) {
                if (r > 50) --r;
                else if (r >= 21 && r <= 30) ++r;
            } else if (r > 40) {
                --r;
            }
        }
    }
}

// Swapping keeps every entry exactly once in its list. The lords must be put in order last,
// because a later swap could place a vassal ahead again.
void ShuffleTurnOrder() {
    GameBlock& g = world.game;
    for (int i = 0; i < kDaimyoCount; ++i) {
        const int j = Random(kDaimyoCount - 1);
        std::swap(g.turnOrder[i], g.turnOrder[j]);
    }
    for (int j = 0; j < 256; ++j) {
        const int k = Random(255);
        std::swap(g.indepOrder[j], g.indepOrder[k]);
    }
    OrderLordsBeforeVassals();
}

void OrderLordsBeforeVassals() {
    uint8_t* order = world.game.turnOrder;
    for (int k = 0; k < kDaimyoCount; ++k) {
        const int a = order[k];
        if (a >= kDaimyoCount) continue;
        const int m = world.daimyo[a].master;
        // A house that is its own master has no lord and needs no check.
        if (m == a) continue;
        const uint8_t* found = std::find(order, order + kDaimyoCount, m);
        const int c = static_cast<int>(found - order);
        // Only a lord standing later is moved: if house 7 serves house 3 and the order is 7, 3, it
        // becomes 3, 7. A master that is not in the list leaves the order alone.
        if (c < kDaimyoCount && k < c) std::swap(order[k], order[c]);
    }
}
