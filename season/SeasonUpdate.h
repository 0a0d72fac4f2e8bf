// The update phase that opens every season: calendar and era, growth, income, upkeep,
// command points, relations and the turn order. Plain functions on the tables; what the
// player should see goes out as display steps through the port.
#pragma once

#include <cstdint>

class R5Command;

// Runs the step of the update phase that `command` stands on (its full code, major 0x04).
// The head skips the whole phase unless the last phase entered was the battles (6).
void RunSeasonStep(R5Command& command);

constexpr int kEraCount = 16;
// The date at which era e gives way to era e + 1.
struct EraChange {
    int16_t year;
    uint8_t season;
};
extern const EraChange kEraChanges[kEraCount];
// Command points every season by house rank, before a computer house's quarter more.
extern const uint8_t kCpBonusByRank[6];

// --- the steps, in the order the main script runs them --------------------------------------
void BeginSeason();
void AdvanceSeason();
void ApplyYearlyChanges();
void ClearFullMobilisation();
void ResetGundanOrders();
void GrowKuniAndSiro();
void CollectIncome();
void PayUpkeep();
void ResetHarvestRate();
void RefillCP();
void DriftRelations();
void ShuffleTurnOrder();
void RaiseKuniLimits();

// The last pass of ShuffleTurnOrder: a lord found after his vassal changes places with him.
void OrderLordsBeforeVassals();

// Most soldiers one general may lead in `year`.
int SoldierCapOf(int year);
