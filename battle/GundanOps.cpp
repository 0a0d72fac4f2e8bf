/*
 * Unlinks generals from their corps, and corps from house and castle, by writing -1 into the slots
 * that refer to them. The freed slots stay as gaps.
 */
#include "battle/GundanOps.h"

#include "core/RuleHelpers.h"
#include "core/World.h"

void RemoveBusyoFromGundan(int general) {
    if (general < 0 || general >= kBusyoCount) return;
    BusyoRecord& b = world.busyo[general];
    // The cast turns -1 into 65535, so one comparison rejects both a general without a corps and a
    // number that is too high.
    const int corps = static_cast<uint16_t>(b.gundan);
    if (corps >= kGundanCount) return;
    const int slot = GetBusyoSlot(general);
    if (slot < 4) world.gundan[corps].busyo[slot] = -1;
    b.gundan = -1;
    b.soldiers = 0;
    b.guns = 0;
    b.debut = kNone8;
    b.joinDaimyo = kNone8;
    b.homeKuni = kNone8;
}

void DissolveGundan(int house, int corps, int castle) {
    if (corps < 0 || corps >= kGundanCount) return;
    if (house >= 0 && house < kDaimyoCount) {
        const int slot = FindDaimyoCorps(house, corps);
        if (slot >= 0 && slot < 64) world.daimyo[house].gundan[slot] = -1;
    }
    const int battle = BattleCastle();
    // Each round tries the garrison slot before the attacker slot, and the first match ends the
    // search, so at most one entry is cleared.
    for (int i = 0; i < 3; ++i) {
        if (castle >= 0 && castle < kSiroCount && world.siro[castle].gundan[i] == corps) {
            world.siro[castle].gundan[i] = -1;
            break;
        }
        if (battle < kSiroCount && world.siro[battle].attackers[i] == corps) {
            world.siro[battle].attackers[i] = -1;
            break;
        }
    }
    world.gundan[corps].siro = -1;
    world.gundan[corps].flags = 0;
}
