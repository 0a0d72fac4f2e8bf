// The tables that the player's commands, their availability and the computer houses share:
// the gun table by province gun level, the price tables by house rank and the refusal texts.
#pragma once

#include <cstdint>

constexpr int kRankCount = 6;
constexpr int kGunLevelCount = 13;
constexpr uint16_t kGunNone = 0xFFFF;

// One row per province `gunLevel`: the year from which the level may rise, the CP and money
// price of a purchase, the guns for sale per turn (tens); 0xFFFF = none.
struct GunTableRow {
    uint16_t year;
    uint16_t cp;
    uint16_t guns;
    uint16_t price;
};
extern const GunTableRow kGunTable[kGunLevelCount];

// The row of a gun level, levels past the table read as its last row.
const GunTableRow& GunRow(int gunLevel);

// Prices by house rank 0..5.
extern const uint16_t SpyPriceByRank[kRankCount];
extern const uint16_t StipendStepByRank[kRankCount];
extern const uint16_t MovePriceByRank[kRankCount];
extern const uint16_t EnvoyPriceByRank[kRankCount];
extern const uint16_t SubordinatePriceByRank[kRankCount];
extern const uint16_t VassalPriceByRank[kRankCount];
extern const uint16_t BreakPriceByRank[kRankCount];
extern const uint16_t AttackPriceByRank[kRankCount];

// The value of a rank table for `rank`, ranks past the table read as the last.
uint16_t ByRank(const uint16_t (&table)[kRankCount], int rank);

// Refusal texts by reason code 0..57 (0, 8 and 57 are empty).
constexpr int kReasonCount = 58;
extern const char* const kReasonTexts[kReasonCount];
enum Reason : uint8_t {
    kReasonNone = 0,
    kReasonNoCp = 1,
    kReasonNoMoney = 2,
};
