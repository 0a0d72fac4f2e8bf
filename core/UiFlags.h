// Interface flag bytes: a window sets its flag when created and clears it when destroyed.
#pragma once

#include <cstdint>

struct UiFlags {
    uint8_t mapOpen = 0;     // the national-map window exists
    uint8_t msgOpen = 0;     // message palette
    uint8_t kuniOpen = 0;    // province palette
    uint8_t daimOpen = 0;    // daimyo palette
    uint8_t cmdOpen = 0;     // command palette: the player's turn is under way
    uint8_t senOpen = 0;     // province-map window
    uint8_t listOpen = 0;    // a target-list window
    uint8_t safePoint = 1;   // 0 while a file access, a music start or a nested message loop runs
    uint8_t appActive = 1;   // the application is the active one
    uint8_t busy = 0;        // a command runs: menus that change the game are disabled
    uint8_t closeCheck = 1;  // closing the main window asks for confirmation
};
