/*
 * Shows three texts, copied into the controls at window set-up, until either mouse button is
 * released, holding the mouse capture from set-up to clean-up.
 */
#include "battle/ComWin2.h"

#include <cstring>

void ComWin2::SetText(int line, const char* text) {
    if (line < 0 || line > 2 || !text || std::strlen(text) >= 160) return;
    lines_[line] = text;
}

void ComWin2::SetupWindow() {
    BattleDialog::SetupWindow();
    for (int i = 0; i < 3; ++i) SetControlText(1000 + i, lines_[i].c_str());
    // Every click comes here, so that one anywhere ends it.
    SetCapture();
}

void ComWin2::CleanupWindow() {
    // Released only if still held, since another window may have taken the capture meanwhile.
    if (GetCapture() == this) ReleaseCapture();
    BattleDialog::CleanupWindow();
}

void ComWin2::EvLButtonUp(uint, const TPoint&) { EndDialog(2); }
void ComWin2::EvRButtonUp(uint, const TPoint&) { EndDialog(2); }
