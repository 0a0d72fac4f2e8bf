/*
 * Holds the global hook table and fills it with defaults during static initialisation.
 */
#include "core/GameHooks.h"

#include "core/HouseHelpers.h"
#include "core/World.h"

GameHooks gameHooks;

namespace {
// Must stay below gameHooks: globals in one file are constructed in order, and this one assigns
// into that table.
struct InstallDefaults {
    InstallDefaults() { ResetGameHooks(); }
} installDefaults;
}  // namespace

void ResetGameHooks() {
    gameHooks.stopMusic = [] {};
    gameHooks.pickPlayerDaimyo = [] {
        for (int h = 0; h < kDaimyoCount; ++h)
            if (world.daimyo[h].head != -1) return h;
        // Reached when no house has a head.
        return 0;
    };
    gameHooks.colourAllKuniPlain = [] {};
    gameHooks.shuffleDaimyoKuniList = [](int h) { ShuffleDaimyoKuniList(h); };
    gameHooks.chooseLevel = [] { return static_cast<int>(world.game.difficulty); };
    gameHooks.drawPlayerFrame = [] {};
}
