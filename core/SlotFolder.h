// Save slots on disk. A save is written into a temporary folder beside its slot (".\D1.TMP\"),
// marked complete by an empty file written after every other, and then put in the slot's place
// in one step where the filesystem can swap two folders. Elsewhere the old slot first steps
// aside as ".\D1.OLD": a kill between the two renames leaves no slot, and RecoverSlot puts it
// back from the complete temporary folder, else from the old one.
#pragma once

#include <string>

class R5Command;

extern const char kSaveCompleteFile[];  // the marker of a complete temporary folder

// ".\D1.TMP\" for slot 1.
std::string SlotTempFolder(int slot);

// Restores a missing slot folder from its complete temporary folder, else from its old one,
// and removes what an interrupted save left beside a slot that is there.
void RecoverSlot(int slot);
void RecoverSlots();

// A fresh, empty temporary folder for a save into the slot; false when it cannot be made.
bool BeginSlotSave(int slot);
// Marks the temporary folder complete and puts it in the slot's place; a failure warns and
// leaves the old slot.
void CommitSlotSave(R5Command* command, int slot);
// Removes the temporary folder, if any.
void DiscardSlotSave(int slot);
