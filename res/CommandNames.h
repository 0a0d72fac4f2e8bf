// The player's commands on the command panel: the command-name table (captions ending in
// their command-point cost), the command groups behind the tabs, and the tabs of each phase.
#pragma once

#include <cstdint>

constexpr int kCommandCount = 60;       // numbers 8..59 hold the commands
constexpr int kCommandNameSize = 14;
constexpr uint8_t kEndPhaseCommand = 5;  // what the panel's 終了 stores
constexpr int kCostDigit = 9;            // the cost character within a caption

// The caption of command `command` (0..59), rewritten in place for commands 13, 48 and 58
// while the game runs; an empty caption for a number without a command.
char* CommandName(int command);
// Every caption as at program start.
void ResetCommandNames();

constexpr int kGroupCount = 18;
struct CommandGroup {
    const char* label;  // the tab's label, 6 bytes
    uint8_t first;      // its first command; the group's commands are consecutive
    uint8_t count;      // 1 to 4 (0 for the groups on no tab)
};
extern const CommandGroup kCommandGroups[kGroupCount];

// The tabs of each phase byte, left to right; 0 and 255 stand for no tab.
constexpr int kTabsPerPhase = 8;
extern const uint8_t kPhaseTabGroups[7][kTabsPerPhase];

// The group that tab `tab` of the panel shows in `phase` (2, 3 or 4); the espionage tab is
// served by group 1 in every phase. -1 for a phase without a panel.
int TabGroup(int phase, int tab);
// The group shown when the panel opens.
int FirstGroupOfPhase(int phase);
