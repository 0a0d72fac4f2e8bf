// The houses offered when the player clicks a province to begin a new game, and their lines.
// Window-free.
#pragma once

#include <string>
#include <vector>

// The distinct owners (not 255) of the province's castles in castle order, the first three.
std::vector<int> KuniHouses(int province);

// "%8s家 %6s %3d万%1d千石 %8s": the house, its head's given name, its total rice yield (the
// yield recomputed first) and its rank.
std::string HouseChoiceLine(int house);
