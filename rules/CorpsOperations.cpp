/*
 * Moves corps between garrisons, trains or sours their generals, and carries a poached general
 * over to another house. Garrisons change by one pattern: blank the old slot, compact, write the
 * corps into the third slot, compact again; whatever stood in that third slot would be
 * overwritten. BusyoWorth serves the poaching twice, for the new stipend and for the relation
 * lost. All results are written straight into `world`.
 */
#include "rules/CorpsOperations.h"

#include <algorithm>

#include "core/Random.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "rules/TableIndex.h"
#include "season/SeasonHelpers.h"

void MoveGundan(int corps, int from, int to) {
    if (CorpsAt(corps) < 0 || SiroAt(to) < 0) return;
    // A corps that stands in no castle may pass a negative `from`; it is then only placed.
    if (SiroAt(from) >= 0) {
        for (int16_t& slot : world.siro[from].gundan)
            if (slot == corps) slot = -1;
        // Compacting before the write matters when `from` equals `to`: the others move up first,
        // which frees the third slot.
        CompactSiroGundan(from);
    }
    world.siro[to].gundan[2] = static_cast<int16_t>(corps);
    CompactSiroGundan(to);
    world.gundan[corps].siro = static_cast<int16_t>(to);
}

void TrainGundan(int corps, int type, int pct) {
    if (CorpsAt(corps) < 0 || type < kTrainMilitary || type > kTrainLoyalty) return;
    for (int16_t member : world.gundan[corps].busyo) {
        const int b = BusyoAt(member);
        if (b < 0) continue;
        BusyoRecord& r = world.busyo[b];
        // Drawn before the cap and status are looked at, so a general who cannot rise still uses
        // up a draw.
        const bool rises = Random(99) < pct;
        uint8_t& ability = type == kTrainMilitary ? r.military
                           : type == kTrainPolitics ? r.politics
                           : type == kTrainIntellect ? r.intellect
                                                     : r.loyalty;
        if (rises && ability < 200 && (type != kTrainLoyalty || r.status == 0)) ++ability;
    }
}

int BusyoWorth(int general) {
    if (BusyoAt(general) < 0) return 0;
    const BusyoRecord& b = world.busyo[general];
    return (b.military + b.intellect + b.politics + b.soldiers + b.guns) / 50;
}

namespace {

// A general joins corps `corps` of `house`; answers half his worth.
int TurnCoat(int house, int general, int corps) {
    BusyoRecord& b = world.busyo[general];
    b.gundan = static_cast<int16_t>(corps);
    // Loyalty 120 gives 30 + Random(40). The max keeps the argument from going negative for
    // loyalty above 200.
    b.loyalty = static_cast<uint8_t>(30 + Random(std::max(200 - b.loyalty, 0) / 2));
    const int worth = BusyoWorth(general);
    // The cap also keeps the sum within the byte: 240 + 6 x 3 = 258 becomes 250.
    b.stipend = static_cast<uint8_t>(std::min(250, b.stipend + worth * (world.daimyo[house].rank + 1)));
    return worth / 2;
}

}  // namespace

void TakeGeneral(int house, int general, int record, int castle) {
    const int corps = BusyoAt(general) >= 0 ? CorpsAt(world.busyo[general].gundan) : -1;
    const int from = corps >= 0 ? SiroAt(world.gundan[corps].siro) : -1;
    const int slot = HouseAt(house) >= 0 ? FindDaimyoCorps(house, kNone16) : -1;
    // All checks come before the first write, so a refused call changes nothing.
    if (from < 0 || CorpsAt(record) < 0 || SiroAt(castle) < 0 || slot < 0 || slot >= 64) return;
    const int victim = HouseAt(world.siro[from].owner);
    world.daimyo[house].gundan[slot] = static_cast<int16_t>(record);
    int souring = 0;
    if (world.gundan[corps].busyo[0] == general) {
        // The whole corps goes over.
        for (int16_t& s : world.siro[from].gundan)
            if (s == corps) s = -1;
        CompactSiroGundan(from);
        if (victim >= 0)
            if (const int k = FindDaimyoCorps(victim, corps); k >= 0 && k < 64) world.daimyo[victim].gundan[k] = -1;
        // The swap leaves the free record's contents under the old number, so from here on the
        // members are read from `record`.
        SwapBytes(&world.gundan[corps], &world.gundan[record], sizeof(GundanRecord));
        for (int16_t member : world.gundan[record].busyo)
            if (const int b = BusyoAt(member); b >= 0) souring += TurnCoat(house, b, record);
    } else {
        // He alone leaves his corps and leads a new one.
        GundanRecord& f = world.gundan[record];
        f.busyo[0] = static_cast<int16_t>(general);
        f.busyo[1] = f.busyo[2] = f.busyo[3] = -1;
        f.morale = world.gundan[corps].morale;
        f.fatigue = world.gundan[corps].fatigue;
        f.lender = kNone8;
        for (int16_t& member : world.gundan[corps].busyo)
            if (member == general) member = -1;
        SortGundanMembers(corps);
        souring = TurnCoat(house, general, record);
    }
    GundanRecord& f = world.gundan[record];
    f.siro = static_cast<int16_t>(castle);
    // A corps that came over whole still carries the target set by its former house.
    f.target = -1;
    f.flags = 1;  // acted
    world.siro[castle].gundan[2] = static_cast<int16_t>(record);
    CompactSiroGundan(castle);
    if (victim >= 0) ChangeRelation(house, victim, -souring);
}

void LowerGunLoyalty(int corps, int kind) {
    if (CorpsAt(corps) < 0) return;
    for (int16_t member : world.gundan[corps].busyo) {
        const int b = BusyoAt(member);
        if (b < 0) continue;
        BusyoRecord& r = world.busyo[b];
        // Random stands first in the condition, so each general draws even when `kind` is not 3.
        if (Random(100) < 50 && kind == 3 && r.status == 0 && r.loyalty > 1) --r.loyalty;
    }
}
