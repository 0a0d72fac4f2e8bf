// The six background patterns, one per house rank: 16 × 16 tiles in colour types 0-7.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int kPatternCount = 6;
constexpr int kPatternBytes = 96;

// Each pattern: three bit planes of 32 bytes; a plane is 16 rows of 2 bytes, the bottom tile row
// first, the most significant bit of the first byte leftmost. The pixel is plane 0's bit
// + 2 × plane 1's + 4 × plane 2's.
extern const std::array<std::array<uint8_t, kPatternBytes>, kPatternCount> kPatterns;

// The colour type of tile pixel (column, row), row 0 the top row of the tile.
int PatternPixel(int pattern, int column, int row);
