// DaimListClient: the grid of the 61 daimyo houses, four to a line, inside DaimListPalette.
// A click on a cell calls SelectDaimyo, which each command's subclass overrides; the hovered
// cell shows inverted. Six rank buttons sit below the grid (hidden in the command grids).
#pragma once

#include <array>

#include "gfx/CanvasWindow.h"
#include "platform/Window.h"
#include "ui/ListItem.h"

class TButton;

class DaimListClient : public CanvasWindow<TWindow> {
public:
    static constexpr int kCells = 61;
    static constexpr int kWidth = 626, kHeight = 360;
    static constexpr int kFirstRankId = 100;

    DaimListClient();
    ~DaimListClient() override;

    // A cell was clicked: house 0..60.
    virtual int SelectDaimyo(int house) { return 0; }

    // The text and colour code of house `house`'s cell; other houses and texts of 160 bytes
    // or more are ignored.
    void Item(int house, const char* text, int colourCode);
    // Set before the window is created.
    void HideRankButtons(bool on) { hideRanks_ = on; }
    // The cell whose rectangle holds the point, edges included, or -1.
    static int HitCell(const TPoint& p);
    // Cell 0..60 (above 60 as 60); a negative cell is the whole grid.
    static TRect CellRect(int cell);
    static int HoveredCell();

    // Closes the grid's frame after the running handlers (ending its modal run).
    void CloseGrid();

    // The rank buttons: the houses of rank k lit in red, or the plain colours again when that
    // rank is lit already.
    void CmRank(int rank);
    void CmRank0() { CmRank(0); }
    void CmRank1() { CmRank(1); }
    void CmRank2() { CmRank(2); }
    void CmRank3() { CmRank(3); }
    void CmRank4() { CmRank(4); }
    void CmRank5() { CmRank(5); }
    // 0 none, k + 1 while the houses of rank k are lit.
    int LitRank() const { return litRank_; }

    const ListItem& Cell(int house) const { return cells_[static_cast<size_t>(house)]; }
    TButton& RankButton(int rank) const { return *ranks_[static_cast<size_t>(rank)]; }

    TSize PreferredSize() override { return {kWidth, kHeight}; }
    void SetupWindow() override;
    bool EvEraseBkgnd(TDC& dc) override { return true; }  // the pattern covers it
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void EvLButtonUp(uint modKeys, const TPoint& point) override;
    void EvMouseMove(uint modKeys, const TPoint& point) override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;

private:
    void SetHoverCell(int cell);

    std::array<ListItem, kCells> cells_;
    bool hideRanks_ = false;
    bool setUp_ = false;
    int litRank_ = 0;
    std::array<TButton*, 6> ranks_{};
};
