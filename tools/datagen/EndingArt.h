// The pictures of the endings under ENDING\: the appointment as regent (SGNINMEI) and the
// unification of the realm (ZENTOITU), the sliding doors that open on them (FUSUMA, in
// their palette), and the fall of the player's last castle (RAKUJYO). Each has its own
// 256 colours, with the greys, white and pale blue of the ending's texts.
#pragma once

#include "tools/datagen/Bmp8.h"

Bmp8 DrawRegentEnding();
Bmp8 DrawUnificationEnding();
Bmp8 DrawEndingDoors();
Bmp8 DrawFallenCastle();
