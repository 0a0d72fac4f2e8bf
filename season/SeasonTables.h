// The program's tables that the season's steps and events read: the regions of the country,
// the provinces of the sect's risings and the ports that foreign ships call at.
#pragma once

#include <cstdint>

constexpr int kRegionCount = 10;

// The provinces of a region: `count` provinces from `first` on.
struct RegionRange {
    uint8_t first;
    uint8_t count;
};
inline constexpr RegionRange kRegions[kRegionCount] = {
    {0, 4}, {4, 8}, {12, 8}, {20, 4}, {24, 6}, {30, 10}, {40, 7}, {47, 7}, {54, 5}, {59, 9},
};

// The capital's province.
constexpr int kCapitalKuni = 33;

// The sect's risings: two lists of provinces and their intensity by five-year period from 1546.
inline constexpr uint8_t kIkkoListA[] = {15, 27, 28, 35, 39};
inline constexpr uint8_t kIkkoListB[] = {16, 18, 25, 26, 30, 31, 36, 37};
constexpr int kIkkoPeriods = 9;
inline constexpr uint8_t kIkkoIntensity[2][kIkkoPeriods] = {
    {0, 1, 2, 3, 4, 3, 2, 1, 0},
    {0, 0, 1, 2, 3, 2, 1, 0, 0},
};
// The provinces where the sect's dormant followers wake.
inline constexpr uint8_t kSectKuni[] = {18, 33, 35, 39};

// Foreign ships: the ports in order with their weights.
struct ShipPort {
    uint8_t kuni;
    uint8_t weight;
};
inline constexpr ShipPort kShipPorts[] = {
    {61, 10}, {60, 10}, {63, 10}, {67, 10}, {18, 5}, {37, 5}, {39, 5}, {52, 5}, {53, 5}, {58, 5}, {59, 5},
    {64, 5},  {65, 5},  {66, 5},  {7, 1},   {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1},
};
static_assert(sizeof kShipPorts / sizeof kShipPorts[0] == 21);
