// The ending window's place: runs the ending of a type over the main window. Until the
// ending window exists it records the type played last.
#pragma once

class TWindow;

void RunEnding(TWindow* parent, int type);
// The type of the last ending run, -1 before any.
int LastEndingType();
