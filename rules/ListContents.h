// The contents of the command lists, window-free: the fills of the shared list buffer for the
// running command (generals, castles, target castles, corps, provinces, houses), with the
// state code of each entry (0 may be chosen, else refused), and the texts of the headers, the
// rows in either column set and the footers. The list windows show what these give.
#pragma once

#include <string>

struct ListEntry;

// --- helpers ----------------------------------------------------------------------------------
int CountSiroGundan(int castle);  // used garrison slots, 0..3
int CountSiroBusyo(int castle);   // generals in the garrison corps
// 1 when no road from the corps' castle leads to a castle the player does not hold.
int IsGundanInterior(int corps);
// 0 when a road from the corps' castle leads to a castle the player does not hold, not yet
// sabotaged this turn (phaseMarkB) and held by another house (relation mark 1); else 1.
int IsGundanWithoutTarget(int corps);

// --- fills --------------------------------------------------------------------------------------
// Each clears the buffer, adds its entries from index 0 (at most the buffer's 256), sets the
// colours of its states and `listTop` := 0, and answers the number of entries.
int FillBusyoList(int command);
int FillSiroList(int command);
int FillTargetSiroList(int command, int castle);
int FillGundanList(int command);
int FillKuniList(int command);
// Entry h for house h, 0..60 (extinct houses id 0xFFFF); listTop and the colours untouched.
void FillDaimyoList(int command);

// --- texts --------------------------------------------------------------------------------------
// A row of a list: its text and colour code.
struct ListLine {
    std::string text;
    int colour = 7;
};

// The footers of a list; `shown` false leaves the list's footers as they are.
struct ListFooters {
    bool shown = false;
    std::string left, right;
};

// The colour code of an entry: listColours by its state, or of a chosen entry.
int EntryColour(const ListEntry& e);

// Headers by column set (`listPage`); a row by list entry index, the empty line for an index
// past the buffer or an entry of id 0xFFFF. The provinces have one column set: for set 1 their
// header and rows are empty, which leaves the list as it is.
std::string BusyoHeader(int page);
ListLine BusyoLine(int entry, int command, int page);
ListFooters BusyoFooters(int command);

std::string SiroHeader(int page);
ListLine SiroLine(int entry, int command, int page);
ListFooters SiroFooters(int command);

std::string GundanHeader(int page);
ListLine GundanLine(int entry, int page);
ListFooters GundanFooters(int command);

std::string KuniHeader(int page);
ListLine KuniLine(int entry, int page);
ListFooters KuniFooters();

// The cell of house h in a command's daimyo grid.
ListLine DaimyoCell(int house);
