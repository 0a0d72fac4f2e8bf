// The information commands, window-free: house information (8) with its espionage price and
// figures, province information (9), the map views of the own, allied, subordinate or master
// and gun provinces (56-59) with the share colouring, and the cells of the information grid.
// They work on the tables and reach the screen only through the port.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rules/ListContents.h"

namespace info {

// The word of the current phase for the "%4s" of the titles; empty outside phases 1-6.
const char* PhaseWord();
// `command` := the command and the message prefix := `title` (a format of the phase word).
void Begin(int command, const char* title);

// --- 8: house information ---------------------------------------------------------------------
// The player's look at house h from the grid: nothing for an extinct house; the own house is
// free after a question; another house needs 1 CP and the espionage price, refused on the
// error line, then asked. Answers whether the player chose 決定 (and has paid).
bool Com08Look(int house);
// The four lines of the information window: three of figures and the caption of the window's
// map buttons ("%s家の支配状況").
std::array<std::string, 4> DaimInfoLines(int house);
// The CP shown for house h: its own for the player's house, four fifths of its CP and its five
// set-aside budgets for another.
int ShownCp(int house);
// The court title as the window shows it: "なし", "前" and a title the house outranks, or the
// title in its field.
std::string TitleText(int house);
// Whether house h serves another house.
bool HasMaster(int house);

// --- 9: province information ------------------------------------------------------------------
// The player's look at province p, which is drawn marked meanwhile by the caller: free where
// the player has any control (mapState not 4), else 1 CP and the espionage price, refused on
// the error line. Answers whether the player chose 決定 (and has paid).
bool Com09Look(int province);
// The province the command started in, kept until its end.
extern uint8_t com09StartKuni;

// --- 56-59: the map views ---------------------------------------------------------------------
// The share 0..100 of the castles of province p whose relation mark is k, weighted by terrain +
// level; 0 for a province whose castles weigh nothing.
int KuniClassShare(int province, int cls);
// The colour state of a share: 4 none, 3 from 1, 2 from 80.
int ShareState(int share);
// While the national map is open: every province's mapState by its share of class k, drawn.
void ColorKuniByShare(int cls);
// The state view 59 draws a province in (its mapState untouched): 2 from gun level 2, else 4.
int GunKuniState(int province);
// The title and prompt of a view (56-59) and its right-click mode (10, 20, 30, 40); mode 0 for
// another command.
struct MapView {
    std::string title;
    const char* prompt;
    int rightMode;
};
MapView MapViewOf(int command);

// --- the information grid of command 8 ----------------------------------------------------------
// The cell of house h in colouring mode 0 (the player's house yellow, the others or those of
// rank r - 1 white) or 1 (houses of rank r - 1 red, the player's house white); false for a cell
// the mode leaves as it is or an extinct house. A relation of 0 between the player's house and
// h is stored as 1, both ways.
bool InfoGridCell(int house, int mode, int rank, ListLine& cell);

}  // namespace info
