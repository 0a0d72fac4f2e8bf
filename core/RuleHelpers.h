// Small free functions that every rule uses to read and change the tables the same way:
// counts and sums, corps ratings, province control, relation marks, the move-cost search,
// troop distribution and the making of a random general.
//
// Record indices are passed as int; a 16-bit none (0xFFFF, or -1 as read from an i16 field)
// and any other index outside its table count as none, so nothing reads past a table.
#pragma once

#include <cstddef>
#include <cstdint>

struct KuniRecord;

// --- counts and sums (0 for a corps of none) ---
int DaimyoCorpsCount(int house);                 // used entries among the house's 64 slots
int FindDaimyoCorps(int house, int corps);       // slot 0..63, -1 absent; house 255: the corps itself
int FindFreeGundan(int house);                   // first free record of the house's range, 0xFFFF full
int GetBusyoSlot(int general);                   // 0..3 in his corps, 0xFFFF absent
int FindSiroGundanSlot(int corps);               // garrison slot 0..2 in its castle, -1 absent
int FindSiroAttackerSlot(int castle, int corps); // attacker slot 0..2, 0xFFFF absent
void CompactSiroGundan(int castle);              // used garrison and attacker slots to the front
uint16_t SiroSoldiers(int castle);
uint16_t SiroGuns(int castle);
uint16_t GundanSoldiers(int corps);
uint16_t GundanGuns(int corps);
uint32_t DaimyoSoldiers(int house);
int GundanMemberCount(int corps);
int SiroKuni(int castle);                        // province whose range holds the castle, 255 none
int SiroKuni(const KuniRecord* kuni, int castle);  // the same in a province table not yet loaded

// --- corps ratings, 0..20 each ---
int GundanMilitary(int corps);
int GundanPolitics(int corps);
int GundanIntellect(int corps);
int GundanRating(int corps);  // military + intellect + members

// --- provinces and houses ---
int KuniControl(int province, int house);  // percent; house 255 measures the independents
void UpdateKuniRuler(int province);
void UpdateDaimyoKokudaka(int house);
int DaimyoMaxSoldiers(int house);
int CourtTitleGrade(int title);
int NoCommonBorder(int houseA, int houseB);  // 0 when a castle of a has a road to one of b
int FindDaimyoPartner(int houseA, int houseB);  // slot of b in a's partner list, 0xFFFF absent
int PlayerPartnerStatus(int house);  // 3 master, 2 subordinate, 1 ally, 0 none
int RelationToPlayer(int house);     // 3 master (or own house), 2 subordinate, 1 ally, 0 none

// --- roads between castles ---
int SiroLinkTarget(int link);
int SiroLinkDistance(int siroA, int siroB);
int SiroTravelTime(int siroA, int siroB, int house);

// --- relation marks (`relMark`: 0 own, 1 other, 2 ally, 3 subordinate or master) ---
void SetSiroRelation(int house, int mark);
void MarkSiroRelations(int house);

// Fills every castle's `moveCost` (0..100, 100 out of reach, 101 cut off by a typhoon) with the
// cost of reaching it from `start` through castles marked 0 by the last MarkSiroRelations.
void ComputeMoveCost(int start, int house);
void MarkUnreachableSiro(int start);  // `reach` 1 where moveCost >= 100, 2 at the start

void SortGundanMembers(int corps);
void DistributeTroops(int house, int soldiers, int guns);  // in tens; what cannot be placed is lost
int RollNoHeir(int house, int general);  // 1 when the general's line ends without an heir
void CreateRandomBusyo(int general);
void SwapBytes(void* a, void* b, size_t n);
