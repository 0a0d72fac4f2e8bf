// The check shared by the scenario and the slot targets.
#pragma once

#include <string>
#include <vector>

#include "tests/fuzz/FuzzSupport.h"

// The files of a folder in the order an input packs them.
extern const std::vector<std::string> kScenarioFiles;
extern const std::vector<std::string> kSlotFiles;

// With folder 1 (a slot) or 5 (a scenario) written: lists it and loads it. A load that fails
// must leave everything as it was (and a slot is loadable exactly when it loads); one that
// succeeds must save into slot 0 and load again to the same tables, the saved files holding
// the loaded ones byte for byte when no new game began.
void CheckFolderLoad(int folder, const std::vector<std::string>& names, const fuzz::Files& files);

// The packed files of a data-set folder.
Bytes PackFolder(const std::string& folder, const std::vector<std::string>& names);
