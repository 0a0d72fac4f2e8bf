// The list windows that the commands open: the first list of a command with its caption and
// rows, the second list of a two-stage command, and the command grids of houses run modally.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "ui/ListKinds.h"

class DaimListPalette;
class ListPalette;
class TWindow;

struct CommandList {
    int command;
    const char* caption;
    ListRows rows;
    // Built by the command's start (40, 41, 42, 52, 53, 54) rather than by OpenCommandList.
    bool byStart;
};

// The first list of `command`, or null for a command without one.
const CommandList* CommandListOf(int command);

// The first list's frame (ComNNListPalette) with its client (ComNNListClient) and caption over
// `parent`, not yet created; null for a command without one.
ListPalette* BuildCommandList(int command, TWindow* parent);

// The second list of a two-stage command (ComNNbListPalette with ComNNbListClient), owned by
// the first list's frame `first` of size `firstSize`, its map kind set; not yet created.
ListPalette* BuildSecondList(int command, TWindow* first, TSize firstSize);

// The grid of houses of a diplomatic command (33, 36 to 39) over the main frame, its cells
// filled and drawn, the envoy `corps` handed to it, `prompt` shown, run modally with the
// selection cell at 1: answers the cell (0 once the command was carried out). 1 at once when
// a grid is open already.
uint16_t RunCommandGrid(int command, int corps, const char* prompt);
