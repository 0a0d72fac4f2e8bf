// Checks of one scenario's tables: index ranges, the invariants of the tables, the cross
// references the game's consistency check tests, and the figures the rules name.
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/ScenarioTables.h"

// Appends one line per fault found, each starting with the label.
void CheckScenarioTables(const ScenarioTables& t, const std::string& label, std::vector<std::string>* errors);

// Reads the tables of a scenario folder; false (with a fault) when a file is missing or its size is wrong.
bool ReadScenarioFolder(const std::string& dir, ScenarioTables* t, std::vector<std::string>* errors);
