// The event step of the season update: 26 blocks in a fixed order, natural disasters and
// harvests, epidemics and risings, trade and discoveries, the court and the shogunate,
// rebellions and defections, restorations and disputes of houses, and the visits of masters.
// Each block has its own gate, effects and display steps; the step queues them for the next
// display entry of the script.
#pragma once

void RollRandomEvents();  // 0x040B0000

// koku x k / 100 and mine x m / 100 (each 0 becomes 1, then at most its maximum), people
// x p / 100.
void DamageKuni(int province, int k, int m, int p);
// level x l / 100 (0 becomes 1, at most levelMax), food x f / 100 (0 becomes 1), town x t / 100
// (0 becomes 1, at most townMax).
void DamageSiro(int castle, int l, int f, int t);
// One check of a sect rising in a province of list 0 (A) or 1 (B). `first` is 1 until a block
// of this step has shown its picture; answers the new value.
int RaiseIkkoIkki(int province, int first, int list);

// The blocks, in the order the step runs them. Those whose result gates a later block answer
// whether they struck.
namespace events {
void Earthquake();
bool HeavyRain();
void Drought(bool rainStruck);
void Typhoon();
void HeavySnow();
bool CropFailure();
void GoodHarvest(bool cropFailed);
void Famine();
void Epidemic();
void PeasantRisings();
void SectRisings();
void MineDiscovery();
void ForeignShips();
void CastleBuilding();
void CourtEnvoy();
void ExiledShogun();
void Rebellion();
void Physician();
void Defection();
void Independence();
void Restoration();
void HouseDispute();
void SwordMaster();
void Strategist();
void Books();
void ExhaustedMine();
}  // namespace events
