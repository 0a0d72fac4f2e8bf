// The contents of the corps list (10) and the generals list (11), window-free: their fills of
// the list buffer, their row texts, the generals list's sorts and the sort key that its header
// buttons keep for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace info {

// --- 10: the corps list --------------------------------------------------------------------------
// The player's corps in their list order, then by the index of their castle (equal castles
// keep their order); answers the number.
int FillGundanInfoList();
// The two lines of corps c's row, and their colour code: yellow once it has acted this turn.
std::array<std::string, 2> GundanInfoLines(int corps);
int GundanInfoColour(int corps);
// "%6s家  軍団総数 %2d軍団" and the generals list's "%8s家　武将総数 %d人" of the player's house.
std::string GundanInfoMessage(int count);
std::string BusyoInfoMessage(int count);

// --- 11: the generals list -----------------------------------------------------------------------
// Every general of the player's corps, corps by corps, with aux := his member slot; answers the
// number.
int FillBusyoInfoList();

// Bits 0-3 the sort key of the generals list, bit 7 reversed; 1 (loyalty) at start.
extern uint8_t generalSortKey;
constexpr uint8_t kSortReversed = 0x80;
constexpr uint8_t kSortKeyMask = 0x0F;
// The keys of the header buttons.
enum SortKey : int {
    kSortAge = 0,
    kSortLoyalty = 1,
    kSortMilitary = 2,
    kSortIntellect = 3,
    kSortPolitics = 4,
    kSortSoldiers = 5,
    kSortGuns = 6,
    kSortStipend = 7,
    kSortKuni = 8,
    kSortSiro = 9,
    kSortName = 11,
    kSortLeader = 12,
    kSortStatus = 13,
};

// The sorts: each orders the entries before the first empty one, a later entry moving ahead
// only when it is strictly first (so equal entries keep their order).
void SortBusyoByAge();
void SortBusyoByLoyalty();  // the house head, the family in their order, the rest by loyalty
void SortBusyoByMilitary();
void SortBusyoByIntellect();
void SortBusyoByPolitics();
void SortBusyoBySoldiers();
void SortBusyoByGuns();
void SortBusyoByStipend();  // as by loyalty, the rest by stipend
void SortBusyoByKuni();
void SortBusyoBySiro();
void SortByName();    // by the code of the first character that is not a blank, higher first
void SortByLeader();  // corps leaders first
void SortByStatus();  // by StatusRank
// 0 the head of the player's house, 1 another family member, 2 a general of a vassal corps,
// 3 anyone else.
int StatusRank(int general);
// The sort of key k; nothing for a key without one.
void SortBusyoList(int key);
// Whether the list opens sorted by key k (keys 8, 11, 12, 13 open in corps order).
bool SortsAtOpening(int key);
// A header button of key k: a new key sorts the list in normal order; the current key shows it
// reversed, or normal again, without sorting. Answers whether the list is now reversed.
bool PressSortKey(int key);

// The entry a display position shows among `count` entries: the position itself, counted
// from the end when reversed; -1 past the entries.
int BusyoInfoEntry(int position, int count, bool reversed);
// The row of display position p: numbered p + 1, or the dashes past the entries.
std::string BusyoInfoLine(int position, int count, bool reversed);

}  // namespace info
