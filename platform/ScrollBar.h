// TScrollBar: a scroll bar control. Arrow and page clicks, held, repeat; the thumb can be
// dragged. The bar applies each request to its position (clamped to its range) and then
// tells its parent through EvHScroll / EvVScroll(code, position, this).
#pragma once

#include "platform/Control.h"

class TScrollBar : public TControl {
public:
    TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool isHScrollBar);
    TScrollBar(TWindow* parent, int resourceId);
    ~TScrollBar() override;

    void SetRange(int minValue, int maxValue);
    void GetRange(int& minValue, int& maxValue) const;
    void SetPosition(int pos);
    int GetPosition() const { return pos_; }
    bool IsHorizontal() const { return horizontal_; }
    void SetHorizontal(bool h) { horizontal_ = h; }

    int LineMagnitude = 1;
    int PageMagnitude = 10;

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool EvEraseBkgnd(TDC& dc) override { return true; }
    void EvLButtonDown(uint modKeys, const TPoint& point) override;
    void EvMouseMove(uint modKeys, const TPoint& point) override;
    void EvLButtonUp(uint modKeys, const TPoint& point) override;
    void CleanupWindow() override;
    void EvCaptureLost() override;

private:
    void Request(uint code, int thumbPos);
    void Repeat();
    void StopRepeat();

    bool horizontal_ = false;
    int min_ = 0, max_ = 100, pos_ = 0;
    int part_ = 0;        // the part held down
    int thumbGrab_ = 0;
    bool over_ = false;
    uint64_t repeat_ = 0;
    TPoint pointer_;
};
