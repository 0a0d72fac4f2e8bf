// The consistency check of the tables run before each group of phases: every broken cross
// reference between corps, generals, castles and houses is reported in a box captioned
// "Data Check"; nothing is repaired.
#pragma once

class R5Command;

// Runs the three tests in order; answers the number of boxes shown.
int RunDataCheck(R5Command* command);
