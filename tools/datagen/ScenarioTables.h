// The tables of one scenario folder, as the game loads them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Records.h"

struct ScenarioTables {
    std::array<KuniRecord, kKuniCount> kuni{};
    std::array<SiroRecord, kSiroCount> siro{};
    std::array<DaimyoRecord, kDaimyoCount> daimyo{};
    std::array<GundanRecord, kGundanCount> gundan{};
    std::array<BusyoRecord, kBusyoCount> busyo{};
    std::array<BusyoRenameRecord, kRenameCount> busyoRename{};
    std::array<SiroRenameRecord, kRenameCount> siroRename{};
    SysDatRecord sysdat{};
    SlotHeader header{};
    std::vector<uint8_t> title;  // TITLE.BIN
};

// The rules' view of the tables that the generator and the validator share.
int KuniControlOf(const ScenarioTables& t, int kuni, int house);  // house 255: the independents
int HouseKokuOf(const ScenarioTables& t, int house);
int MaxSoldiersOf(const ScenarioTables& t, int house);   // the soldier ceiling of the house
int RankFromHoldings(const ScenarioTables& t, int house); // the rank the season update would give
int RulerOf(const ScenarioTables& t, int kuni);
int SoldierCapOf(int year);
int KuniOfSiro(const ScenarioTables& t, int siro);

// The era and the year within it for a date (the era table of the season update).
void EraOf(int year, int season, int* era, int* eraYear);

// Generals and corps in fixed places.
constexpr int kSectLeader = 470;          // leads the sect's risings; triple guns
constexpr int kExiledShogun = 471;        // the historical events' figures: 471..474
constexpr int kSectPoolFirst = 475;       // sect followers named " 一向一揆   "
constexpr int kSectPoolCount = 24;
constexpr int kReservedLast = kSectPoolFirst + kSectPoolCount - 1;
