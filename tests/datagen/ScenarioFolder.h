// The tables of a scenario folder of the generated data set, for the tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tools/datagen/TableChecks.h"

inline ScenarioTables LoadScenarioFolder(const char* folder) {
    ScenarioTables t;
    std::vector<std::string> errors;
    EXPECT_TRUE(ReadScenarioFolder(std::string(VESKA_DATA_DIR) + "/" + folder, &t, &errors)) << folder;
    return t;
}
