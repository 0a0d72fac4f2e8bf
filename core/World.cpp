/*
 * Holds the one global world and its reset, which the constructor also runs, so the tables are
 * zeroed before first use.
 */
#include "core/World.h"

#include <cstring>

World world;

void World::Reset() {
    std::memset(kuni, 0, sizeof kuni);
    std::memset(siro, 0, sizeof siro);
    std::memset(daimyo, 0, sizeof daimyo);
    std::memset(gundan, 0, sizeof gundan);
    std::memset(busyo, 0, sizeof busyo);
    std::memset(busyoRename, 0, sizeof busyoRename);
    std::memset(siroRename, 0, sizeof siroRename);
    game = GameBlock{};
    // Assigned rather than zeroed, because safePoint, appActive and closeCheck start at 1.
    ui = UiFlags{};
    musicTrack = -1;
    eventPicturePlace = 0;
    selection = -1;
    for (auto& p : palettePos) p = {kNotPlaced, -1};
    std::memset(slots, 0, sizeof slots);
    std::memset(&senzyutu, 0, sizeof senzyutu);
    random = RandomGenerator{};
}
