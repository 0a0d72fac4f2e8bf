// SelZinPalette: the player's formation choice, five buttons over the five formations drawn
// as previews. A button stores the side's formation and runs the deployment on it; the
// window then closes. It offers no way out without a choice.
#pragma once

#include "battle/BattleFrame.h"

class BattleEngine;

class SelZinClient : public TWindow {
public:
    static constexpr int kWidth = 524, kHeight = 112;

    SelZinClient(BattleEngine& engine, int side);

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;
    void EvPaletteChanged(TWindow* changer) override;
    bool EvQueryNewPalette() override;

private:
    BattleEngine& engine_;
    int side_;
};

class SelZinPalette : public BattleFrame {
public:
    SelZinPalette(TWindow* owner, BattleEngine& engine, int side);
    SelZinClient& Client() { return *client_; }

private:
    SelZinClient* client_;
};
