// PostBPalette: the deployment of the player's units on the formation he chose. He picks a
// reserve unit's card, then clicks again to put it on the formation's next place, column by
// column from the left; the window closes once every place of the formation is filled. The
// units left over stay in the reserve.
#pragma once

#include <cstdint>

#include "battle/BattleFrame.h"

class BattleEngine;

class PostBClient : public TWindow {
public:
    static constexpr int kWidth = 576, kHeight = 296;
    // The roster's cell and the preview's place.
    static constexpr int kRosterX = 1, kRosterY = 26;
    static constexpr int kPreviewX = 216, kPreviewY = 24;

    PostBClient(BattleEngine& engine, int side, int formation);

    int Chosen() const { return chosen_; }
    // The formation column being filled, -1 once all are.
    int Column() const { return column_; }

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void EvLButtonUp(uint modKeys, const TPoint& point) override;
    void EvRButtonUp(uint modKeys, const TPoint& point) override;
    void EvPaletteChanged(TWindow* changer) override;
    bool EvQueryNewPalette() override;

private:
    void Preview(uint8_t (&preview)[5][3]) const;
    int NextColumn(int after) const;
    void Place();

    BattleEngine& engine_;
    int side_;
    int formation_;
    int chosen_ = -1;
    int column_ = -1;
};

class PostBPalette : public BattleFrame {
public:
    PostBPalette(TWindow* owner, BattleEngine& engine, int side, int formation);
    PostBClient& Client() { return *client_; }

private:
    PostBClient* client_;
};
