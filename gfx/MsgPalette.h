// MsgPalette: the message palette ("メッセージ"): MsgClient, position pair 0, flag msgOpen.
#pragma once

#include "gfx/MsgClient.h"
#include "gfx/StatusPalette.h"

class MsgPalette : public StatusPaletteOf<MsgClient> {
public:
    static constexpr int kPlace = 0;

    MsgPalette(TWindow* mainFrame, const char* caption, MsgClient* client);
};
