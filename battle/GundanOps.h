// Taking a general out of his corps and dissolving a corps: used by battles, the season's
// deaths, the retirement command and the regrouping of corps.
#pragma once

// Takes general `general` out of his corps: his member entry and `gundan` become none, his
// soldiers and guns 0, `debut`, `joinDaimyo` and `homeKuni` 255. The corps is neither
// re-sorted nor dissolved here.
void RemoveBusyoFromGundan(int general);

// Dissolves a corps whose leader is already none: out of the house's list (house not 255),
// out of the first of `castle`'s garrison slots or the battle castle's attacker slots that
// holds it, then `siro` none and `flags` 0. The castle's slots are not compacted.
void DissolveGundan(int house, int corps, int castle);

// The castle of the battle being fought, 0xFFFF when none.
int BattleCastle();
