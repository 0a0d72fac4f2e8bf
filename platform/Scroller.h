// TScroller: scrolls a window's contents in units; keeps the window's scroll bars
// (WS_HSCROLL / WS_VSCROLL) in step and moves the paint origin when AutoOrg is set.
#pragma once

class TDC;
class TWindow;

class TScroller {
public:
    TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange);
    virtual ~TScroller() = default;

    void SetUnits(int xUnit, int yUnit);
    void SetRange(long xRange, long yRange);  // the largest positions
    void SetSBarRange();
    virtual void ScrollTo(long x, long y);
    void ScrollBy(long dx, long dy) { ScrollTo(XPos + dx, YPos + dy); }
    void HScroll(unsigned code, int thumbPos);
    void VScroll(unsigned code, int thumbPos);
    // Paint origin: the viewport moves by the scroll position in pixels.
    void BeginView(TDC& dc);

    TWindow* Window;
    int XUnit, YUnit;
    long XRange, YRange;
    long XPos = 0, YPos = 0;
    int XLine = 1, YLine = 1;
    long XPage = 1, YPage = 1;
    bool AutoOrg = true;
    bool TrackMode = true;

private:
    void Clamp();
};
