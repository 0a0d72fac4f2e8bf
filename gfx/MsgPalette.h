// MsgPalette: the message palette ("メッセージ"): MsgClient, position pair 0, flag msgOpen.
#pragma once

#include "gfx/StatusPalette.h"

class MsgClient;

class MsgPalette : public StatusPalette {
public:
    static constexpr int kPlace = 0;

    MsgPalette(TWindow* mainFrame, const char* caption, MsgClient* client);

    MsgClient& Client() const { return *client_; }

private:
    MsgClient* client_;
};
