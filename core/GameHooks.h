// The steps of a load and a new game that belong to windows and later subsystems (music,
// national map, dialogs, the season rules). The shell fills these in; the defaults are harmless.
#pragma once

#include <cstdint>
#include <functional>

struct GameHooks {
    std::function<void()> stopMusic;             // stop the MIDI player
    std::function<int()> pickPlayerDaimyo;       // the house the player picks on the map
    std::function<void()> colourAllKuniPlain;    // colour all 68 provinces with state 4 (when the map exists)
    std::function<void(int house)> shuffleDaimyoKuniList;  // reorder the house's preferred provinces
    std::function<int()> chooseLevel;            // the difficulty dialog: 0, 1 or 2
    std::function<void()> drawPlayerFrame;       // frame the national map in the player's rank colour
};

extern GameHooks gameHooks;

// Defaults: no music, no map, the houses' provinces shuffled; the first house with a head is picked, the stored
// difficulty kept.
void ResetGameHooks();
