// A generated scenario loaded once from a copy of the data set, so that every iteration of a
// benchmark starts from the same game.
#pragma once

#include <cstdint>

#include "core/WorldSnapshot.h"

// Scenario folder 5..7 loaded as a new game with the seed `seed`, in a temporary copy of the
// data set; the world as loaded. Loaded once per folder and seed.
const WorldSnapshot& LoadedScenario(int folder, uint16_t seed = 1560);
