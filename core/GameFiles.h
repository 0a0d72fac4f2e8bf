// Scenario folders and save slots, loading and saving a game, the slot lines of the slot
// dialogs, the history file and the province map data.
#pragma once

#include <string>

#include "core/DataFile.h"
#include "core/Records.h"

class R5Command;

constexpr int kSlotCount = 5;         // folders 0..4: .\D0\ .. .\D4\ (save slots)
constexpr int kFolderCount = 8;       // folders 5..7: .\DA\ .. .\DC\ (scenarios)
constexpr int kNoSlot = 0xFFFF;
extern const char kKanimeFile[];      // ".\KANIME.BIN", the live game's history
extern const char kSenzyutuFile[];    // ".\SENZYUTU.BIN"

// ".\D0\" .. ".\D4\", ".\DA\" .. ".\DC\".
std::string GameFolder(int folder);

// Fatal unless the three scenario folders hold their SYSTEM.BIN. Restores first the slots
// whose save was cut short.
void CheckScenarioFiles(R5Command* command);

// Reads folder `row`'s SYSTEM.BIN into row `row` of the slot table; season, phase and rank
// are checked, as indices.
void ReadSlotHeader(R5Command* command, int row);
// Builds the header of the current game in row 7 of the slot table.
void BuildSlotHeader();
// The line of slot-table row `row` for the slot dialogs (scenario rows read their TITLE.BIN);
// false for an empty slot.
bool FormatSlotLine(R5Command* command, int row, std::string& line);

// Loads folder 0..7 into the tables and the game block; a scenario without a chosen house
// starts a new game. Every index in the files is checked: a file that fails is unreadable,
// fatally, and a load that fails at any point leaves the world and the running game's history
// as they were. The province map's record of the current province is read with it.
void LoadGameFolder(R5Command* command, int folder);
// Whether slot 0..4 holds a game that LoadGameFolder would load whole: no box, nothing changed
// (but a slot whose save was cut short is first restored). The slot dialogs show a slot that
// is not as unusable.
bool SlotLoadable(R5Command* command, int slot);
// The player picks a house, his corps move into records 0.., the current province is set.
void StartNewGame(R5Command* command);
// Saves the game into slot 0..4 (kNoSlot: nothing). The slot is written beside the old one
// and takes its place only when every file was written (SlotFolder.h); an empty history is
// saved as it stands, with a warning.
void SaveGameSlot(R5Command* command, int slot);

// Appends this season's territory frame of the player's house to the history file.
void AppendKanimeFrame(R5Command* command);
// Reads the province's SENZYUTU.BIN record into the world's record buffer (no province: an
// empty record); a record that fails is fatal and leaves the buffer as it was.
void LoadSenzyutu(R5Command* command, int province);
// The same read and check into `record`, without the fatal path.
ReadResult ReadSenzyutuRecord(R5Command* command, int province, SenzyutuRecord& record);
