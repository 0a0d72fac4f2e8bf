// The game tables as packed records: each record is the exact byte image of its
// file (little-endian, no padding), so a table is loaded and saved in one piece.
#pragma once

#include <cstddef>
#include <cstdint>

// The table sizes double as index limits: a valid index runs from 0 to the count minus one. A
// changed count changes the size of its file, which the asserts further down pin.
constexpr int kKuniCount = 68;
constexpr int kSiroCount = 431;
constexpr int kDaimyoCount = 61;
constexpr int kGundanCount = 576;
constexpr int kBusyoCount = 1024;
constexpr int kRenameCount = 25;

// All bits set marks an empty reference. An int16_t field with these bits reads as -1 and does not
// equal kNone16 after promotion to int, so signed fields need both sides cut to 16 bits before
// comparing.
constexpr uint8_t kNone8 = 0xFF;
constexpr uint16_t kNone16 = 0xFFFF;

// Corps record ranges by owner.
constexpr int kPlayerGundanFirst = 0, kPlayerGundanLast = 63;
// The three ranges meet without gaps: 64 + 256 + 256 = 576 = kGundanCount.
constexpr int kHouseGundanFirst = 64, kHouseGundanLast = 319;
constexpr int kIndepGundanFirst = 320, kIndepGundanLast = 575;

#pragma pack(push, 1)

struct KuniRecord {
    char name[7];
    // House with at least 80 percent of the province by KuniControl, or kNone8; UpdateKuniRuler
    // recomputes it.
    uint8_t ruler;
    uint8_t shownControl;
    uint8_t harvest;
    // Shared out by control: a house holding 62 percent of a province with 45 here is credited
    // with 27, rounded down.
    uint16_t koku;
    uint16_t kokuMax;
    uint8_t mine;
    uint8_t mineMax;
    uint8_t people;
    uint8_t troopQuality;
    uint8_t region;
    uint8_t disasterMark;
    uint8_t neighbour[8];
    // Both ends are inclusive, so a province's castles must have consecutive indices. SiroKuni
    // finds a castle's province from these two fields alone.
    uint16_t firstSiro;
    uint16_t lastSiro;
    uint16_t recruitable;
    uint16_t gunsForSale;
    uint8_t recruited;
    uint8_t gunsBought;
    uint8_t gunLevel;
    uint8_t mapState;
    uint8_t indepQuiet;
    uint8_t floodWorkDone;
    uint8_t mineWorkDone;
    uint8_t aiMark;
    uint8_t aiMark2;
    // The 45 in the name is the byte offset; without this byte aiValue would move from 46 to 45.
    uint8_t reserved45;
    uint16_t aiValue;
};

struct SiroRecord {
    char name[7];
    uint8_t terrain;
    uint8_t level;
    uint8_t levelMax;
    uint8_t picture;
    uint8_t owner;
    uint8_t indepTag;
    uint8_t town;
    uint8_t townMax;
    uint8_t food;
    // Corps indices, with -1 for an empty slot. CompactSiroGundan moves the filled slots to the
    // front, here and in attackers.
    int16_t gundan[3];
    int16_t attackers[3];
    // Packed road word: bits 0-8 target castle, bits 9-14 distance, bit 15 a road the typhoon can
    // close; 0xFFFF is an empty entry. 0x0605 leads to castle 5 at distance 3.
    uint16_t link[5];
    uint8_t phaseMarkA;
    uint8_t phaseMarkB;
    // 0 to 99 for a castle within reach, 100 for too far or no way, 101 for one cut off by the
    // typhoon; ComputeMoveCost writes it.
    uint8_t moveCost;
    uint8_t relMark;
    uint8_t reach;
    uint8_t hardGoing;
    uint8_t aiMark;
    uint8_t aiTarget;
    uint16_t aiValue;
};

struct DaimyoRecord {
    int16_t head;
    // RollNoHeir looks for an heir in entries 1 to 5 and passes over entry 0.
    int16_t heir[6];
    uint8_t rank;
    uint8_t cp;
    uint8_t prestige;
    uint8_t title;
    // Subtracted in the travel formulas and in DaimyoMaxSoldiers, so a higher value means shorter
    // marches and a lower troop limit.
    uint8_t mobilize;
    uint8_t mobilizeStep;
    uint16_t koku;
    uint32_t soldiers;
    int32_t money;
    // Holes are allowed: lookups scan the full 64 slots instead of stopping at the first empty
    // one.
    int16_t gundan[64];
    uint8_t partner[8];
    // Runs parallel to partner: kind 1 at index i means that house partner[i] is a subordinate.
    // Change the two arrays together.
    uint8_t partnerKind[8];
    uint8_t relation[61];
    // House this one serves. A value outside 0 to 60, or the house's own number, counts as serving
    // nobody in HouseMarks.
    uint8_t master;
    uint8_t aiLevel;
    uint8_t aiKuni[4];
    uint8_t aiAmity;
    int32_t aiDiploMoney;
    int32_t aiPolicyMoney;
    int32_t aiWarChest;
    uint8_t aiCpBudget[5];
    uint8_t aiDiploList[10];
    uint8_t aiTargets[5];
    uint8_t aiPosture;
    uint8_t mobilizeDone;
    uint8_t totalMobilize;
    uint8_t diplomacyDone;
    uint8_t reserved278;
    uint8_t scratch;
};

struct GundanRecord {
    // Slot 0 is the leader, whose values count extra in the ratings. FindFreeGundan takes a record
    // with an empty slot 0 as free, so members must not be left behind in slots 1 to 3.
    int16_t busyo[4];
    uint8_t morale;
    uint8_t fatigue;
    int16_t siro;
    int16_t target;
    uint8_t flags;
    uint8_t lender;
};

struct BusyoRecord {
    // A name that fills its 6 bytes has no room for an end marker, so family read as a C string
    // would run on into given.
    char family[6];
    char given[6];
    uint8_t terminator;
    uint8_t age;
    uint8_t lifespan;
    uint8_t military;
    uint8_t intellect;
    uint8_t politics;
    uint8_t loyalty;
    uint8_t stipend;
    uint16_t soldiers;
    uint16_t guns;
    // Back reference to the corps, which lists the general in its busyo array too; GetBusyoSlot
    // finds a slot when both agree.
    int16_t gundan;
    uint8_t debut;
    uint8_t homeKuni;
    uint8_t joinDaimyo;
    uint8_t status;
    uint8_t savedMorale;
    uint8_t templateUsed;
};

struct BusyoRenameRecord {
    uint16_t busyo;
    uint16_t fromYear;
    char oldName[12];
    uint8_t reserved16[2];
    char newName[12];
    uint8_t reserved30[2];
};

struct SiroRenameRecord {
    uint16_t siro;
    uint16_t fromYear;
    char newName[6];
    uint8_t terminator;
    uint8_t minLevelMax;
    uint8_t minTownMax;
    uint8_t reserved13;
};

// SYSDAT.BIN: the saved scalars of the game block.
struct SysDatRecord {
    int16_t year;
    int16_t endYear;
    uint8_t season;
    uint8_t era;
    uint8_t eraYear;
    uint8_t phase;  // stored as the phase minus one
    uint8_t playerDaimyo;
    // The 61 here and in DaimyoRecord::relation equals kDaimyoCount but is written out, so
    // changing the constant does not resize them.
    uint8_t turnOrder[61];
    uint16_t indepOrder[256];
    uint16_t soldierCap;
    uint8_t disasterFlags;
    uint8_t eraPhase;
    uint8_t bgmOn;
    uint16_t seed;
    uint8_t kanpakuOfferDone;
    uint8_t difficulty;
    uint8_t battlePictures;
    uint16_t eventBusyo[5];
    uint8_t eventDaimyo;
};

// SYSTEM.BIN: the slot header shown in the slot dialogs.
struct SlotHeader {
    int16_t year;  // -1: empty slot
    uint8_t season;
    uint8_t phase;
    char family[7];
    uint8_t rank;
    uint16_t koku;  // in units of 10 000 koku
    uint8_t reserved[2];
};

// KANIME.BIN header: the first season played.
struct KanimeHeader {
    int16_t year;
    uint8_t season;
};

#pragma pack(pop)

// Size and offsets are pinned because the record is the file's byte image: a field inserted,
// widened or moved would make existing files read wrongly.
static_assert(sizeof(KuniRecord) == 48);
static_assert(offsetof(KuniRecord, ruler) == 7);
static_assert(offsetof(KuniRecord, koku) == 10);
static_assert(offsetof(KuniRecord, people) == 16);
static_assert(offsetof(KuniRecord, neighbour) == 20);
static_assert(offsetof(KuniRecord, firstSiro) == 28);
static_assert(offsetof(KuniRecord, lastSiro) == 30);
static_assert(offsetof(KuniRecord, recruitable) == 32);
static_assert(offsetof(KuniRecord, gunLevel) == 38);
static_assert(offsetof(KuniRecord, mapState) == 39);
static_assert(offsetof(KuniRecord, aiMark) == 43);
static_assert(offsetof(KuniRecord, aiValue) == 46);

static_assert(sizeof(SiroRecord) == 48);
static_assert(offsetof(SiroRecord, terrain) == 7);
static_assert(offsetof(SiroRecord, owner) == 11);
static_assert(offsetof(SiroRecord, food) == 15);
static_assert(offsetof(SiroRecord, gundan) == 16);
static_assert(offsetof(SiroRecord, attackers) == 22);
static_assert(offsetof(SiroRecord, link) == 28);
static_assert(offsetof(SiroRecord, phaseMarkA) == 38);
static_assert(offsetof(SiroRecord, moveCost) == 40);
static_assert(offsetof(SiroRecord, hardGoing) == 43);
static_assert(offsetof(SiroRecord, aiValue) == 46);

static_assert(sizeof(DaimyoRecord) == 280);
static_assert(offsetof(DaimyoRecord, rank) == 14);
static_assert(offsetof(DaimyoRecord, koku) == 20);
static_assert(offsetof(DaimyoRecord, soldiers) == 22);
static_assert(offsetof(DaimyoRecord, money) == 26);
static_assert(offsetof(DaimyoRecord, gundan) == 30);
static_assert(offsetof(DaimyoRecord, partner) == 158);
static_assert(offsetof(DaimyoRecord, partnerKind) == 166);
static_assert(offsetof(DaimyoRecord, relation) == 174);
static_assert(offsetof(DaimyoRecord, master) == 235);
static_assert(offsetof(DaimyoRecord, aiLevel) == 236);
static_assert(offsetof(DaimyoRecord, aiKuni) == 237);
static_assert(offsetof(DaimyoRecord, aiAmity) == 241);
static_assert(offsetof(DaimyoRecord, aiDiploMoney) == 242);
static_assert(offsetof(DaimyoRecord, aiWarChest) == 250);
static_assert(offsetof(DaimyoRecord, aiCpBudget) == 254);
static_assert(offsetof(DaimyoRecord, aiDiploList) == 259);
static_assert(offsetof(DaimyoRecord, aiTargets) == 269);
static_assert(offsetof(DaimyoRecord, aiPosture) == 274);
static_assert(offsetof(DaimyoRecord, mobilizeDone) == 275);
static_assert(offsetof(DaimyoRecord, scratch) == 279);

static_assert(sizeof(GundanRecord) == 16);
static_assert(offsetof(GundanRecord, morale) == 8);
static_assert(offsetof(GundanRecord, siro) == 10);
static_assert(offsetof(GundanRecord, target) == 12);
static_assert(offsetof(GundanRecord, flags) == 14);
static_assert(offsetof(GundanRecord, lender) == 15);

static_assert(sizeof(BusyoRecord) == 32);
static_assert(offsetof(BusyoRecord, given) == 6);
static_assert(offsetof(BusyoRecord, terminator) == 12);
static_assert(offsetof(BusyoRecord, age) == 13);
static_assert(offsetof(BusyoRecord, loyalty) == 18);
static_assert(offsetof(BusyoRecord, soldiers) == 20);
static_assert(offsetof(BusyoRecord, gundan) == 24);
static_assert(offsetof(BusyoRecord, debut) == 26);
static_assert(offsetof(BusyoRecord, status) == 29);
static_assert(offsetof(BusyoRecord, templateUsed) == 31);

static_assert(sizeof(BusyoRenameRecord) == 32);
static_assert(offsetof(BusyoRenameRecord, oldName) == 4);
static_assert(offsetof(BusyoRenameRecord, newName) == 18);
static_assert(sizeof(SiroRenameRecord) == 14);
static_assert(offsetof(SiroRenameRecord, newName) == 4);
static_assert(offsetof(SiroRenameRecord, minLevelMax) == 11);

static_assert(sizeof(SysDatRecord) == 603);
static_assert(offsetof(SysDatRecord, turnOrder) == 9);
static_assert(offsetof(SysDatRecord, indepOrder) == 70);
static_assert(offsetof(SysDatRecord, soldierCap) == 582);
// 587 is odd, so seed is unaligned: read and write it through the record, not through a uint16_t
// pointer.
static_assert(offsetof(SysDatRecord, seed) == 587);
static_assert(offsetof(SysDatRecord, eventBusyo) == 592);
static_assert(offsetof(SysDatRecord, eventDaimyo) == 602);

static_assert(sizeof(SlotHeader) == 16);
static_assert(offsetof(SlotHeader, family) == 4);
static_assert(offsetof(SlotHeader, rank) == 11);
static_assert(offsetof(SlotHeader, koku) == 12);
static_assert(sizeof(KanimeHeader) == 3);

// Sizes of the table files.
constexpr size_t kKuniFileSize = sizeof(KuniRecord) * kKuniCount;          // 3264
constexpr size_t kSiroFileSize = sizeof(SiroRecord) * kSiroCount;          // 20688
constexpr size_t kDaimyoFileSize = sizeof(DaimyoRecord) * kDaimyoCount;    // 17080
constexpr size_t kGundanFileSize = sizeof(GundanRecord) * kGundanCount;    // 9216
constexpr size_t kBusyoFileSize = sizeof(BusyoRecord) * kBusyoCount;       // 32768
constexpr size_t kBusyoRenameFileSize = sizeof(BusyoRenameRecord) * kRenameCount;  // 800
constexpr size_t kSiroRenameFileSize = sizeof(SiroRenameRecord) * kRenameCount;    // 350
// Pins record size times count, so a changed count fails here even when the record layout is
// intact: 48 * 68 = 3264.
static_assert(kKuniFileSize == 3264 && kSiroFileSize == 20688 && kDaimyoFileSize == 17080);
static_assert(kGundanFileSize == 9216 && kBusyoFileSize == 32768);
static_assert(kBusyoRenameFileSize == 800 && kSiroRenameFileSize == 350);

// SENZYUTU.BIN: one record per province; its last 112 bytes place the castle icons.
constexpr size_t kSenzyutuRecordSize = 2532;
constexpr size_t kSenzyutuIconOffset = 2420;
constexpr int kSenzyutuIconCount = 28;

#pragma pack(push, 1)
struct SenzyutuIcon {
    uint16_t siro;  // 0xFFFF: empty entry
    // A byte in units of 8 covers positions 0 to 2040.
    uint8_t x8;     // x / 8
    uint8_t y8;     // y / 8
};

// One province's record of SENZYUTU.BIN.
struct SenzyutuRecord {
    uint8_t unused[kSenzyutuIconOffset];
    SenzyutuIcon icon[kSenzyutuIconCount];
};
#pragma pack(pop)
static_assert(sizeof(SenzyutuIcon) == 4);
static_assert(sizeof(SenzyutuRecord) == kSenzyutuRecordSize);
static_assert(offsetof(SenzyutuRecord, icon) == kSenzyutuIconOffset);
// 2420 + 28 * 4 = 2532: the icons end exactly where the record ends.
static_assert(kSenzyutuIconOffset + kSenzyutuIconCount * sizeof(SenzyutuIcon) == kSenzyutuRecordSize);

constexpr size_t kTerritoryFrameSize = 17;
constexpr size_t kHistoryRecordSize = 540;
