// The pictures of the battle window under FIELD\: the exchange panel BATTLE.BMP (three
// 320 × 128 strips: attack, guns, charge), the battlefield under four weathers (one index
// image, four colour tables), the castles of the siege view SIROCG.BMP and its two scenes
// KOJO.BMP.
#pragma once

#include "tools/datagen/Bmp8.h"

Bmp8 DrawBattlePanel();
// Weather class 0 clear (HARE), 1 rain (AME), 2 fog (KIRI), 3 snow (YUKI).
Bmp8 DrawBattlefield(int weather);
Bmp8 DrawSiegeCastles();
Bmp8 DrawSiegeScenes();
