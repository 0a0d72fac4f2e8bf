// SelBPalette: the choice of one of the player's reserve generals, for a front position
// (mode 0-4), the detachment (5) or an exchange (6). A click picks a card, a second click
// confirms it when that unit is a reserve that has not acted and has spirit; the unit's index
// goes into the shared selection cell. Closing the window without a choice leaves -1.
#pragma once

#include "battle/BattleFrame.h"

class BattleEngine;

class SelBClient : public TWindow {
public:
    static constexpr int kRosterX = 2, kRosterY = 5;

    // Sets the selection cell to -1; a mode above 6 is ignored (0 stays).
    SelBClient(BattleEngine& engine, int mode);

    int Mode() const { return mode_; }
    int Chosen() const { return chosen_; }

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void EvLButtonUp(uint modKeys, const TPoint& point) override;
    void EvRButtonUp(uint modKeys, const TPoint& point) override;
    void EvKeyDown(uint key, uint repeatCount, uint flags) override;

private:
    BattleEngine& engine_;
    int mode_ = 0;
    int chosen_ = -1;
};

class SelBPalette : public BattleFrame {
public:
    // The window (caption bar included) is 596 × 250.
    SelBPalette(TWindow* owner, BattleEngine& engine, int mode);
    SelBClient& Client() { return *client_; }

private:
    SelBClient* client_;
};
