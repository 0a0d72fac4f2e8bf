// The tables and game block of a generated scenario, loaded once from a copy of the data set,
// so that every iteration of a benchmark starts from the same game.
#pragma once

#include <cstdint>

#include "core/World.h"

struct ScenarioTables {
    KuniRecord kuni[kKuniCount];
    SiroRecord siro[kSiroCount];
    DaimyoRecord daimyo[kDaimyoCount];
    GundanRecord gundan[kGundanCount];
    BusyoRecord busyo[kBusyoCount];
    BusyoRenameRecord busyoRename[kRenameCount];
    SiroRenameRecord siroRename[kRenameCount];
    GameBlock game;
    uint32_t random;

    void Take();        // from the world
    void Give() const;  // into the world, the generator's state too
};

// Scenario folder 5..7 loaded as a new game with the seed `seed`, in a temporary copy of the
// data set; the tables as loaded. Loaded once per folder and seed.
const ScenarioTables& LoadedScenario(int folder, uint16_t seed = 1560);
