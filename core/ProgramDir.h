// The program folder: the current directory at start, in the game's spelling (ending in "\").
#pragma once

#include <string>
#include <string_view>

// Stores the current directory with "\" appended unless it already ends in one; a directory
// whose name does not fit in 260 bytes leaves the program folder empty (names stay relative).
void InitProgramDir();
const std::string& ProgramDir();
// The name with the program folder put in front.
std::string PrependProgramDir(std::string_view name);
