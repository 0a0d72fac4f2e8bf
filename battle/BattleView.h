// What the battle engine asks of the battle window: the field and siege views, the unit
// sprites of the grid, the unit panels, the combat panel and the two text lines. The window
// paints from the battle state; these calls say what changed. Every operation does nothing
// by default, and the engine makes none in a battle without a human side.
#pragma once

#include <cstdint>

class BattleView {
public:
    BattleView() = default;
    BattleView(const BattleView&) = delete;
    BattleView& operator=(const BattleView&) = delete;
    virtual ~BattleView() = default;

    // 0 the field view, 1 the siege view.
    virtual void SetViewMode(int mode) {}
    // The sprite of a grid cell (side * 128 + position) drawn at, or erased from, a cell.
    virtual void DrawCell(int column, int row, int value) {}
    virtual void EraseCell(int column, int row, int value) {}
    // Every unit picture of the field erased (before the deployment).
    virtual void EraseUnitPictures() {}
    // Unit label 0..9 (side 1's positions 0..4, then side 0's) with its colour (COLORREF);
    // the panel of a front position (0..4) drawn from the state; the frame of a cell's panel
    // redrawn (the unit being ordered or hit).
    virtual void SetUnitLabel(int index, const char* text, uint32_t colour) {}
    virtual void DrawUnitPanel(int side, int position) {}
    virtual void InvalidateUnitPanel(int cell) {}
    // The combat panel: kind -1 hidden, 0..2 the picture of an attack, a charge or guns; the
    // side-0 unit and the side-1 unit it shows.
    virtual void ShowInfoPanel(int kind) {}
    virtual void SetInfoPanelUnits(int side0Unit, int side1Unit) {}
    // The weather class's picture (0 clear, 1 rain, 2 fog, 3 snow) into the field and its 64
    // colours into the shared palette; then the units and the whole window redrawn.
    virtual void LoadWeatherPicture(int weatherClass) {}
    virtual void RedrawField() {}
    // The detachment's picture walking along its column (display only).
    virtual void WalkDetachment(int side, int column, int fromRow, int toRow) {}
    // While the player orders his units: the window takes clicks on units and the right click.
    virtual void SetOrderInput(bool on) {}

    // The siege view built from the state (castle picture, siege picture, corps boxes, an
    // empty message band) and shown; the castle panel and a corps box redrawn.
    virtual void ShowKojoScreen() {}
    virtual void DrawKojoCastle() {}
    virtual void DrawKojoGundanBox(int side, int group) {}
    // Text line 0 or 1 of the siege view (a text of 160 bytes or more is ignored).
    virtual void SetTextLine(int index, int x, int y, const char* text) {}
    // While the player pairs his assault: clicks on his corps boxes choose.
    virtual void SetPickMode(bool on) {}

    // The battle frame set to zero size at its place (the end of the settlement).
    virtual void ShrinkFrame() {}
};
