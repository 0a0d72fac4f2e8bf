/*
 * Ranks houses and joins them by editing the world tables in place. Subordination leaves both
 * houses alive and rewrites partner lists and masters, while absorption moves corps, generals and
 * castles to the lord and then empties the vassal's record. Both refresh the castle relation marks
 * as their last step, once owners and masters are settled. Invalid houses, or a house paired with
 * itself, end those calls before anything is written.
 */
#include "rules/HouseOperations.h"

#include <algorithm>
#include <cstring>

#include "battle/GundanOps.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "rules/TableIndex.h"
#include "season/SeasonHelpers.h"

namespace {

// Whether a corps record lies in the range from which the house takes its records.
bool InHouseRange(int house, int corps) {
    // The player's house and the other houses draw on separate record ranges, so a corps that
    // changes sides may need another record.
    if (house == world.game.playerDaimyo) return corps >= kPlayerGundanFirst && corps <= kPlayerGundanLast;
    return corps >= kHouseGundanFirst && corps <= kHouseGundanLast;
}

// A corps that finds no place with the lord: its generals leave service, the corps goes.
void DisbandCorps(int house, int corps) {
    // The castle is read before the corps is dissolved, because its garrison is compacted last.
    const int castle = SiroAt(world.gundan[corps].siro);
    for (int16_t member : world.gundan[corps].busyo)
        if (const int b = BusyoAt(member); b >= 0) RemoveBusyoFromGundan(b);
    DissolveGundan(house, corps, castle);
    CompactSiroGundan(castle);
}

}  // namespace

int TopDaimyoClass() {
    int largest = -1;
    for (const DaimyoRecord& d : world.daimyo)
        if (d.head != -1) largest = std::max<int>(largest, d.koku);
    // The bounds are inclusive: 3000 gives 4 and 3001 gives 3. With no living house `largest`
    // stays -1, which falls into class 5.
    if (largest < 0 || largest <= 1000) return 5;
    if (largest <= 3000) return 4;
    if (largest <= 5000) return 3;
    if (largest <= 10000) return 2;
    return 1;
}

void MakeSubordinate(int master, int subordinate) {
    if (HouseAt(master) < 0 || HouseAt(subordinate) < 0 || master == subordinate) return;
    DaimyoRecord& b = world.daimyo[subordinate];
    // An old treaty goes first, so that the slot it held in the master's list can be found free
    // below.
    ClearPartnerEntry(master, subordinate);
    for (int i = 0; i < 8; ++i) {
        // House and kind are copied out before the slot is emptied, since they decide what happens
        // to the partner.
        const int other = HouseAt(b.partner[i]);
        const uint8_t kind = b.partnerKind[i];
        if (b.partner[i] == kNone8) continue;
        b.partner[i] = kNone8;
        b.partnerKind[i] = kNone8;
        if (other < 0) continue;
        // Independence is stored as a house being its own master. An ally (kind 0) loses only its
        // entry for the subordinate.
        if (kind != 0) world.daimyo[other].master = static_cast<uint8_t>(other);
        else ClearPartnerEntry(other, subordinate);
    }
    DaimyoRecord& a = world.daimyo[master];
    if (const int slot = FindDaimyoPartner(master, kNone8); slot >= 0 && slot < 8) {
        a.partner[slot] = static_cast<uint8_t>(subordinate);
        a.partnerKind[slot] = 1;
    }
    b.master = static_cast<uint8_t>(master);
    MarkSiroRelations(world.game.playerDaimyo);
}

void AbsorbDaimyo(int lord, int vassal) {
    if (HouseAt(lord) < 0 || HouseAt(vassal) < 0 || lord == vassal) return;
    DaimyoRecord& a = world.daimyo[lord];
    DaimyoRecord& b = world.daimyo[vassal];
    for (int16_t& entry : b.gundan) {
        const int corps = CorpsAt(entry);
        if (corps < 0) continue;
        // The free slot is searched again for each corps, because the corps before it may have
        // filled the last one.
        const int slot = FindDaimyoCorps(lord, kNone16);
        // A corps already in the lord's range keeps its record; another takes a free one.
        int record = InHouseRange(lord, corps) ? corps : FindFreeGundan(lord);
        // A full list or the lack of a free record ends the corps. It is still the vassal's at
        // this point, so it is disbanded under the vassal.
        if (slot < 0 || slot >= 64 || CorpsAt(record) < 0) {
            DisbandCorps(vassal, corps);
            entry = -1;
            continue;
        }
        if (record != corps) {
            // After the swap the corps' data lie in `record`, so its castle is read from there and
            // the garrison entry with the old number is redirected. The members' own references
            // follow in the loop below.
            SwapBytes(&world.gundan[corps], &world.gundan[record], sizeof(GundanRecord));
            if (const int castle = SiroAt(world.gundan[record].siro); castle >= 0)
                for (int16_t& g : world.siro[castle].gundan)
                    if (g == corps) g = static_cast<int16_t>(record);
        }
        a.gundan[slot] = static_cast<int16_t>(record);
        entry = -1;
        GundanRecord& f = world.gundan[record];
        f.target = -1;
        f.flags = 129;
        for (int16_t member : f.busyo) {
            const int g = BusyoAt(member);
            if (g < 0) continue;
            BusyoRecord& r = world.busyo[g];
            // The stipend must be worked out before the status becomes 0. Abilities, soldiers and
            // guns adding up to 400 under a lord of rank 1 give 400 x 2 / 20 = 40; the cap of 250
            // keeps the result within a byte.
            if (r.status == 1)
                r.stipend = static_cast<uint8_t>(
                    std::min(250, (r.military + r.intellect + r.politics + r.soldiers + r.guns) * (a.rank + 1) / 20));
            r.status = 0;
            r.gundan = static_cast<int16_t>(record);
        }
    }
    for (SiroRecord& s : world.siro)
        if (s.owner == vassal) s.owner = static_cast<uint8_t>(lord);
    ClearPartnerEntry(lord, vassal);
    b.master = static_cast<uint8_t>(vassal);
    // Without a head the house no longer counts in TopDaimyoClass.
    b.head = -1;
    for (int h = 0; h < kDaimyoCount; ++h) {
        b.relation[h] = 1;
        world.daimyo[h].relation[vassal] = 1;
    }
    MarkSiroRelations(lord);
}

void LowerRelationByScheme(int corps, int province) {
    if (CorpsAt(corps) < 0 || KuniAt(province) < 0) return;
    const int castle = SiroAt(world.gundan[corps].siro);
    if (castle < 0) return;
    const int house = HouseAt(world.siro[castle].owner);
    const int ruler = HouseAt(world.kuni[province].ruler);
    if (house < 0 || ruler < 0) return;
    const KuniRecord& q = world.kuni[province];
    // With people 50 and shown control 6 the relation falls by 50 x 6 / 10 = 30.
    ChangeRelation(house, ruler, -(q.people * q.shownControl / 10));
}
