// The one record of the battle being fought: who fights whom, the mode and result, the
// weather, the rounds, the 2 x 12 units, the front positions, the sides and the battlefield
// grid. The battle engine writes it; the battle windows read it and write the player's
// choices into it. It is never saved.
#pragma once

#include <cstdint>
#include <string>

constexpr int kUnitsPerSide = 12;
constexpr int kGroupsPerSide = 3;
constexpr int kFrontPositions = 5;
constexpr int kGridColumns = 7;
constexpr int kGridRows = 8;

constexpr uint8_t kEmpty = 255;        // unit, position, cell, column or row: none
constexpr uint8_t kDetachment = 5;     // position of the detachment
constexpr uint8_t kReserve = 6;        // position of a unit in the reserve

// Battle modes and results.
enum KassenMode : int16_t { kModeComputer = 0, kModePlayerAttacks = 1, kModePlayerDefends = 2 };
enum KassenResult : int16_t {
    kResultField = 0,      // the defenders came out: a field battle
    kResultSiege = 1,      // the defenders stay in the castle
    kResultWithdrawn = 2,  // the attacker withdraws or failed
    kResultGiveWay = 3,    // the defenders give way
    kResultAttackerBeaten = 4,
    kResultDefenderBeaten = 5,  // or the castle fell
};

// Weather classes; the weather itself is 0 快晴, 1 曇天, 2 雨天, 3 大雨, 4 朝霧, 5 濃霧, 6 雪.
enum WeatherClass : uint8_t { kClear = 0, kRain = 1, kFog = 2, kSnow = 3 };

// Unit orders.
enum UnitOrder : int { kAttack = 0, kCharge = 1, kGuns = 2, kAdvance = 3, kFallBack = 4, kExchange = 5, kNoOrder = 6 };

// Siege orders; -1 nothing.
enum SiegeOrder : int { kAssault = 0, kEncircle = 1, kBetrayal = 2, kWithdraw = 3 };

// One general and his troops in battle (soldiers and guns in tens).
struct KassenUnit {
    int16_t general;     // -1 for an empty unit
    uint16_t soldiers;
    uint16_t guns;
    uint16_t spirit;     // 0: routed; in the siege the first unit of a group holds the group's
    uint16_t maxSpirit;  // the start value
    uint8_t position;    // 0..4 front, 5 detachment, 6 reserve, 255 no unit
    uint8_t rating;
    uint8_t recovery;
    uint8_t acted;       // 1 when acted this half-round (the assault pairing: 0 choosable, 255 not)
    uint8_t state;       // 0 sound, 1 wounded, 2 fallen
    uint8_t split;       // 1 for the second half of a side's only unit
};
static_assert(sizeof(KassenUnit) == 16);

// One front position of a side.
struct KassenSlot {
    uint8_t unit;    // 255 empty
    uint8_t column;  // 1..5 (the detachment 0 or 6), 255 none
    uint8_t row;     // 0..7, 255 none
    uint8_t flag;    // work flag of the deployment
};

struct KassenSide {
    char name[12];
    uint8_t house;      // 255 for the independents
    uint8_t unitCount;
    uint16_t soldiers;  // sum at the start
    uint16_t guns;
    uint8_t formation;  // 0 横陣, 1 鶴翼の陣, 2 魚鱗の陣, 3 右斜陣, 4 左斜陣
};

struct KassenState {
    uint16_t firstMoverRoll;
    uint8_t orderingSide;
    uint8_t siegeOrder;
    uint8_t assaultOrder[3];
    uint8_t assaultCount;
    uint8_t assaultPick;
    uint16_t castle;
    uint16_t province;
    int16_t mode;
    int16_t result;
    uint8_t attacker;
    uint8_t defender;
    uint8_t weather;
    uint8_t weatherClass;
    uint8_t halfRound;
    uint16_t rounds;  // field rounds played; in the siege the rounds left
    KassenUnit units[2][kUnitsPerSide];
    KassenSlot positions[2][6];
    KassenSide sides[2];
    uint8_t grid[kGridColumns * kGridRows];    // cell column * 8 + row: side * 128 + position, 255 empty
    uint8_t shadow[kGridColumns * kGridRows];  // the grid as last drawn
    uint8_t ordersPending;
    uint8_t orderButtons[6];    // 1: the order is not possible for the clicked unit
    uint8_t allArmyButtons[4];  // 1: the button of the all-army orders is disabled
    uint8_t neighbours[3][3];   // [column offset + 1][row offset + 1]: 0 free, 1 side 0, 2 side 1, 3 outside
    uint8_t preview[5][3];      // formation preview [column][row]: 0 none, 1 a unit, 3 an empty place
    int16_t retreat[3];         // per defending group: 0 stays, 1 withdraws, 2 no corps

    KassenUnit& Unit(int side, int unit) { return units[side][unit]; }
    // The unit in a position, or null for an empty or unknown position.
    KassenUnit* UnitIn(int side, int position);
    const KassenUnit* UnitIn(int side, int position) const;
    uint8_t& Cell(int column, int row) { return grid[column * kGridRows + row]; }
    uint8_t CellAt(int column, int row) const { return grid[column * kGridRows + row]; }
    // Whether the group's first unit holds a general.
    bool HasGroup(int side, int group) const { return units[side][group * 4].general >= 0; }
};

inline bool HasGeneral(const KassenUnit& u) { return u.general >= 0 && u.general < 1024; }

// Checks the record's invariants and answers the first broken one (empty when sound): units
// and positions point at each other, grid cells at their positions, a group's units come
// after its first one, guns never above soldiers. `field` adds the positions and the grid,
// which hold only while a field battle is on.
std::string CheckKassenState(const KassenState& k, bool field);
