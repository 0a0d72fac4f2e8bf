// The steps of the season update that change generals and houses: ranks, ageing, deaths and
// heirs, renames, debuts, castle rebuilds, succession and extinction, loyalty, the sect's
// followers, training outside the houses and hereditary corps. Each runs within one tick
// and shows its results as display steps; only a debut at the player's house asks him.
#pragma once

void UpdateDaimyoRank();         // 0x04070000
void AgeBusyo();                 // 0x04080001, spring only
void BusyoDeaths();              // 0x04080002
void RenameBusyo();              // 0x04080003
void AppearBusyo();              // 0x04080004
void RebuildSiro();              // 0x04080005
void SucceedDaimyo();            // 0x04090000
void DriftBusyoLoyalty();        // 0x040A0000
void SpreadSectActivity();       // 0x04110000
void TrainIndependentBusyo();    // 0x04120000
void TrainRoninBusyo();          // 0x04130000
void PromoteHereditaryGundan();  // 0x04150000
