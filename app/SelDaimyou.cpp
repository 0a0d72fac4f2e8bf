/*
 * Lines start empty and disabled, and SetItem enables a line only for non-empty text.
 */
#include "app/SelDaimyou.h"

#include "res/DialogIds.h"

SelDaimyou::SelDaimyou(TWindow* parent) : LineDialog(parent, kSelDaimyouDialogId, kLines) {
    for (int i = 0; i < kLines; ++i) SetLine(i, "", false);
}

void SelDaimyou::SetItem(int line, const char* text) { SetLine(line, text, text && *text); }
