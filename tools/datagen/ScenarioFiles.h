// The files of a scenario folder, and of an empty save slot.
#pragma once

#include <string>

#include "tools/datagen/OutputFolder.h"
#include "tools/datagen/ScenarioTables.h"

void WriteScenarioFolder(OutputFolder& out, const std::string& folder, const ScenarioTables& t);

// An empty slot holds only SYSTEM.BIN with the year -1; nothing is written when the slot
// already has one.
void WriteEmptySlotIfMissing(OutputFolder& out, const std::string& folder);
