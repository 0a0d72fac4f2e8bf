#include "rules/CorpsOperations.h"

#include <algorithm>

#include "core/Random.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "rules/TableIndex.h"

void MoveGundan(int corps, int from, int to) {
    if (CorpsAt(corps) < 0 || SiroAt(to) < 0) return;
    if (SiroAt(from) >= 0) {
        for (int16_t& slot : world.siro[from].gundan)
            if (slot == corps) slot = -1;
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

int TurnCoat(int house, int general, int corps) {
    if (BusyoAt(general) < 0 || HouseAt(house) < 0) return 0;
    BusyoRecord& b = world.busyo[general];
    b.gundan = static_cast<int16_t>(corps);
    b.loyalty = static_cast<uint8_t>(30 + Random(std::max(200 - b.loyalty, 0) / 2));
    const int worth = BusyoWorth(general);
    b.stipend = static_cast<uint8_t>(std::min(250, b.stipend + worth * (world.daimyo[house].rank + 1)));
    return worth / 2;
}

void LowerGunLoyalty(int corps, int kind) {
    if (CorpsAt(corps) < 0) return;
    for (int16_t member : world.gundan[corps].busyo) {
        const int b = BusyoAt(member);
        if (b < 0) continue;
        BusyoRecord& r = world.busyo[b];
        if (Random(100) < 50 && kind == 3 && r.status == 0 && r.loyalty > 1) --r.loyalty;
    }
}
