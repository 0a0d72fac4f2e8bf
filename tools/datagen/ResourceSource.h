// The C++ source that compiles the generated resource pictures into the program (the table
// that res/GeneratedResources.cpp registers).
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/ResourceArt.h"

// Checks every picture first; throws naming the first one that fails.
std::string ResourceSource(const std::vector<ResourcePicture>& pictures);
