/*
 * Keeps the texts and enable flags it is given, puts them into the controls once at window set-up,
 * and turns a button click into an order number in world.selection; SetText and SetEnabled must
 * therefore be called before the dialog opens.
 */
#include "battle/ComWin.h"

#include <cstring>

#include "core/World.h"

void ComWin::SetText(int line, const char* text) {
    if (line < 0 || line > 2 || !text || std::strlen(text) >= 160) return;
    lines_[line] = text;
}

void ComWin::SetEnabled(int order, int flag) {
    if (order >= 0 && order < 6) enabled_[order] = flag ? 1 : 0;
}

void ComWin::SetupWindow() {
    BattleDialog::SetupWindow();
    // The ids skip 1002, so they cannot be counted up from 1000.
    constexpr int kStatics[3] = {1000, 1001, 1003};
    for (int i = 0; i < 3; ++i) SetControlText(kStatics[i], lines_[i].c_str());
    for (int o = 0; o < 6; ++o) EnableControl(101 + o, enabled_[o] != 0);
}

bool ComWin::EvCommand(uint id, int notify, TWindow* control) {
    if (notify == BN_CLICKED && id >= 101 && id <= 106) {
        world.selection = static_cast<int32_t>(id) - 101;
        EndDialog(2);
        return true;
    }
    return BattleDialog::EvCommand(id, notify, control);
}
