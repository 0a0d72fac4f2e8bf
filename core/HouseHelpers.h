// Small helpers on houses and their generals that the season update, the events, the battles
// and the computer houses share.
#pragma once

int CountDaimyoBusyo(int house);   // generals in all the house's corps
int BusyoRating(int general);      // intellect/10*2 + politics/10*3 + military/10; 0 for none
int FindHeirSlot(int house, int general);  // 0..5 in the house's heir list, 0xFFFF absent
void CompactHeirList(int house);   // used entries to the front, in order; nothing for 255
int CountDaimyoSiro(int house);    // castles the house owns
void ShuffleDaimyoKuniList(int house);  // swaps aiKuni[i] with aiKuni[1 + Random(2)], i = 1..3
