// VESKA.HLP: the help file the menu's help command and F1 open (the program's own plain
// format: "@<context number> <title>" starts a topic). A menu item's topic has its command
// id as context number.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> BuildHelpFile();
