// The program's own resources, registered with the window layer at start-up.
#pragma once

// Menu 100, accelerators 100, the dialogs, icon 1001 and the palette picture (bitmap 5).
void RegisterGameResources();
