// The lines of the daimyo and province palettes, formatted from the tables. Formatting has the
// side effects that the palettes have, which rules read later: the daimyo lines recompute the
// house's `soldiers` cache and the player's `koku`; the province lines recompute the province's
// `ruler` and store the control they show in its `shownControl`. The palettes call these
// whenever they are built or refreshed, with or without a screen.
#pragma once

#include <array>
#include <string>

using StatusLines = std::array<std::string, 3>;  // CP932

// House `house` (the game block's currentDaimyo): name, rank, title and prestige; rice yield,
// command points, money and mines; mobilisation, corps, soldiers and guns. Empty lines for no
// house.
StatusLines FormatDaimyoLines(int house);

// Province `province` (the current province): name, ruler and rice yield; the control of
// `shownHouse` (the house of the daimyo palette), harvest and mines; mood, troop quality and the
// castles the player holds of all its castles. Empty lines for no province.
StatusLines FormatKuniLines(int province, int shownHouse);
