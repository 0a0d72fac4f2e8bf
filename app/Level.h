// Level: the difficulty of a new game: 初級 0, 中級 1, 上級 2. It has no cancel button; Esc
// ends it with the cancel code, which is 2 as well.
#pragma once

#include "platform/Dialog.h"

class Level : public TDialog {
public:
    explicit Level(TWindow* parent);
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;
};
