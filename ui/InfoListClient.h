// InfoListClient: what the corps list and the generals list share: rows of a fixed number
// under a scroll bar, the row under a pointer with no button held marked, a panel picture
// behind them, and a click on a row that makes that row's province current and closes the list.
#pragma once

#include <vector>

#include "gfx/CanvasWindow.h"
#include "platform/Window.h"

class TBrush;
class TScrollBar;

class InfoListClient : public CanvasWindow<TWindow> {
public:
    // The row whose rectangle holds the point, edges included, or -1.
    int HitRow(const TPoint& p) const;
    int HoveredRow() const { return hovered_; }
    TScrollBar& ScrollBar() const { return *scrollBar_; }
    // The scroll range 0 .. n - 1 (at least 0), applied at set-up.
    void SetCount(int n);
    int Count() const { return count_; }

    void SetupWindow() override;
    bool EvEraseBkgnd(TDC& dc) override;
    void EvMouseMove(uint modKeys, const TPoint& point) override;
    void EvLButtonUp(uint modKeys, const TPoint& point) override;
    void EvVScroll(uint scrollCode, uint thumbPos, TWindow* scrollBar) override;

protected:
    using RowRectOf = TRect (*)(int row);
    InfoListClient(int rows, RowRectOf rowRect, const TRect& scrollBar);

    bool SetUp() const { return setUp_; }
    bool Hovered(int row) const { return hovered_ == row; }
    // Row r's panel (the lit pattern when hovered) and its frame.
    void PaintRow(TDC& dc, int row, const TBrush& frame) const;
    // The province of the record that display row `row` shows, or 255.
    virtual int RowKuni(int row) const = 0;
    // The rows again after a scroll (listTop is the scroll bar's position).
    virtual void Scrolled() = 0;

private:
    void SetHoverRow(int row);

    int rows_;
    RowRectOf rowRect_;
    TScrollBar* scrollBar_;
    bool setUp_ = false;
    int highest_ = 0;
    int count_ = 0;
    int hovered_ = -1;
};
