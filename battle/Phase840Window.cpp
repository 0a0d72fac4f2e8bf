/*
 * Keeps up to four texts and copies them into the controls once, at setup, so SetLine has to be
 * called before that. The mode then picks which of two sets of controls is visible.
 */
#include "battle/Phase840Window.h"

#include <cstring>

Phase840Window::Phase840Window(TWindow* owner, int mode) : BattleDialog(owner, kSortieDialog, kScreenCentre), mode_(mode) {}

void Phase840Window::SetLine(int line, const char* text) {
    // A refused text leaves the line as it was, empty if it was not set before.
    if (line < 0 || line >= 4 || !text || std::strlen(text) >= 160) return;
    lines_[line] = text;
}

void Phase840Window::SetupWindow() {
    BattleDialog::SetupWindow();
    const bool offered = mode_ != 0;
    for (const int id : {1, 2, 1004}) ShowControl(id, offered);
    for (const int id : {101, 1005}) ShowControl(id, !offered);
    for (int i = 0; i < 4; ++i) SetControlText(1000 + i, lines_[i].c_str());
}

bool Phase840Window::EvCommand(uint id, int notify, TWindow* control) {
    if (id == 101 && notify == BN_CLICKED) {
        EndDialog(2);
        return true;
    }
    return BattleDialog::EvCommand(id, notify, control);
}
