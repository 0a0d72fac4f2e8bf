// Whether each command of the armaments, policy and operations phases may be given now, and
// if not, why: one reason code per command (0 allowed, else an index into kReasonTexts),
// kept in the game block's `commandReason`. The command panel enables a command exactly when
// its code is 0 and the same code names the refusal, so the two never disagree. Window-free.
#pragma once

#include <cstdint>

// The checks of one phase, in command-number order, each storing its code; commands 13 and
// 48 rewrite their caption's cost digit first. Nothing for another phase.
void UpdateArmamentAvailability();
void UpdatePolicyAvailability();
void UpdateOperationAvailability();
// The update of `phase` (2, 3, 4).
void UpdateAvailability(int phase);

// The stored code of a command and the text of its refusal ("" when allowed). The commands
// that are never checked (the information commands and the map views) are always allowed.
bool CommandAllowed(int command);
const char* RefusalText(int command);

// The checks, each answering its command's code from the tables and the game block.
uint8_t Com12Availability();
uint8_t Com13Availability();
uint8_t Com16Availability();
uint8_t Com17Availability();
uint8_t Com18Availability();
uint8_t Com19Availability();
uint8_t Com20Availability();
uint8_t Com21Availability();
uint8_t Com24Availability();
uint8_t Com25Availability();
uint8_t Com28Availability();
uint8_t Com29Availability();
uint8_t Com30Availability();
uint8_t Com32Availability();
uint8_t Com33Availability();
uint8_t Com36Availability();
uint8_t Com37Availability();
uint8_t Com38Availability();
uint8_t Com39Availability();
uint8_t Com40Availability();
uint8_t Com41Availability();
uint8_t Com42Availability();
uint8_t Com44Availability();
uint8_t Com48Availability();
uint8_t Com52Availability();
uint8_t Com53Availability();
uint8_t Com54Availability();

// Caption 58 by the player's master: " 従属国  0" while the house is its own master, else
// "  主家   0". Rewritten each time the status tab is shown.
void UpdateMasterCaption();
