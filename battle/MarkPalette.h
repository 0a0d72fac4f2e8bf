// MarkPalette: the target window "攻撃目標", a 6 × 8 map of the field's columns 0-5 on which
// the player clicks the enemy he aims at. The answer is in the shared selection cell: row × 6
// + column of the chosen cell, or -1 when the window was closed without a choice.
#pragma once

#include <cstdint>

#include "battle/BattleFrame.h"

// Target-map values: 0 empty, 1 the acting unit, 3 own unit, 4 selectable, 5 selectable under
// the pointer, 6 enemy, 7 the acting detachment, 9 own unit in column 0, 10 the cell ahead of
// a gun unit whose column hides an enemy in fog (selectable), 11 that cell under the pointer.
class MarkClient : public TWindow {
public:
    static constexpr int kWidth = 208, kHeight = 298;
    static constexpr int kLeft = 8, kTop = 32;

    // Keeps its own copy of the target map; sets the selection cell to -1.
    explicit MarkClient(const uint8_t (&map)[6][8]);

    // The value shown in a cell (the hovered selectable cell shows value + 1); the hovered
    // cell's index, -1 none.
    int Shown(int column, int row) const { return shown_[column][row]; }
    uint8_t Target(int column, int row) const { return map_[column][row]; }
    int Hovered() const { return hover_; }
    // The cell index (row × 6 + column) under a client point, -1 outside the map.
    static int CellAt(const TPoint& p);

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void EvMouseMove(uint modKeys, const TPoint& point) override;
    void EvLButtonUp(uint modKeys, const TPoint& point) override;
    void EvPaletteChanged(TWindow* changer) override;
    bool EvQueryNewPalette() override;

private:
    uint8_t map_[6][8];
    uint8_t shown_[6][8];
    int hover_ = -1;
};

class MarkPalette : public BattleFrame {
public:
    MarkPalette(TWindow* owner, const uint8_t (&map)[6][8]);
    MarkClient& Client() { return *client_; }

private:
    MarkClient* client_;
};
