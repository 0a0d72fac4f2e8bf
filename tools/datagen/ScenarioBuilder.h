// Builds the tables of one scenario: provinces and castles in the state of the start year,
// the houses with their generals and corps, the independents, the sect, the figures of the
// historical events, the rename schedules and the saved scalars.
#pragma once

#include "tools/datagen/Geography.h"
#include "tools/datagen/HouseCatalog.h"
#include "tools/datagen/ScenarioTables.h"

ScenarioTables BuildScenario(const Geography& geo, const ScenarioPlan& plan, int scenarioIndex);
