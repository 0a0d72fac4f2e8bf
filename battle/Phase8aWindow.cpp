/*
 * Holds one text until setup copies it into control 1000, so SetText must come before that.
 */
#include "battle/Phase8aWindow.h"

#include <cstring>

#include "core/NameFormat.h"

void Phase8aWindow::SetText(const char* text) {
    if (!text || std::strlen(text) >= 160) return;
    text_ = IsSpecialFamily(text) ? FormatBusyoName(text) : std::string(text);
}

void Phase8aWindow::SetupWindow() {
    BattleDialog::SetupWindow();
    SetControlText(1000, text_.c_str());
}
