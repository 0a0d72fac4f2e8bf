// BattlePalette: the battle window, the modal frame "合戦" around a 640 × 400 BattleClient,
// a captioned tool window without system menu that cannot be resized. It opens where it was
// last moved to (the first time at its parent's top-left corner); the battle script's last
// code closes it.
#pragma once

#include "battle/BattleClient.h"
#include "platform/FrameWindow.h"
#include "platform/PlacedFrame.h"

class BattlePalette : public TPlacedFrame<TFrameWindow> {
public:
    // Builds the client for a battle at `castle` (TXBitmapLoad naming a picture that cannot
    // be loaded).
    BattlePalette(TWindow* parent, int castle);

    BattleClient& Client() { return *client_; }

private:
    BattleClient* client_;
};
