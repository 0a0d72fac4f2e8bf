/*
 * Answers questions about houses, generals and castles straight from the shared world tables, and
 * reorders two small lists inside a house's record in place. An index outside the tables gives 0,
 * kNone16 or no change.
 */
#include "core/HouseHelpers.h"

#include "core/Random.h"
#include "core/RuleHelpers.h"
#include "core/World.h"

namespace {
bool IsHouse(int house) { return house >= 0 && house < kDaimyoCount; }
}  // namespace

int CountDaimyoBusyo(int house) {
    if (!IsHouse(house)) return 0;
    int n = 0;
    for (int16_t corps : world.daimyo[house].gundan) n += GundanMemberCount(corps);
    return n;
}

// Each division drops its remainder first: intellect 87, politics 65 and military 92 give 16 + 18
// + 9 = 43.
int BusyoRating(int general) {
    if (general < 0 || general >= kBusyoCount) return 0;
    const BusyoRecord& b = world.busyo[general];
    return b.intellect / 10 * 2 + b.politics / 10 * 3 + b.military / 10;
}

int FindHeirSlot(int house, int general) {
    // The range test on the general also keeps -1 from matching an empty heir slot.
    if (!IsHouse(house) || general < 0 || general >= kBusyoCount) return kNone16;
    for (int i = 0; i < 6; ++i)
        if (world.daimyo[house].heir[i] == general) return i;
    return kNone16;
}

void CompactHeirList(int house) {
    if (!IsHouse(house)) return;
    int16_t* heir = world.daimyo[house].heir;
    int used = 0;
    // used never passes i, so no entry is overwritten before it is read.
    for (int i = 0; i < 6; ++i)
        if (heir[i] != -1) heir[used++] = heir[i];
    for (; used < 6; ++used) heir[used] = -1;
}

int CountDaimyoSiro(int house) {
    int n = 0;
    for (const SiroRecord& s : world.siro) n += s.owner == house;
    return n;
}

void ShuffleDaimyoKuniList(int house) {
    if (!IsHouse(house)) return;
    uint8_t* list = world.daimyo[house].aiKuni;
    for (int i = 1; i <= 3; ++i) {
        const int j = 1 + Random(2);
        const uint8_t t = list[i];
        list[i] = list[j];
        list[j] = t;
    }
}
