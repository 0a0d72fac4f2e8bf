// GunListClient: the corps list of command 10: eight rows of two lines from the list buffer,
// with a scroll bar. A click on a row makes the province of that corps current and closes the
// list.
#pragma once

#include <array>
#include <string>

#include "gfx/CanvasWindow.h"
#include "platform/Color.h"
#include "platform/Window.h"

class TScrollBar;

// One row: two lines, their colour and the hover mark.
struct GunListItem {
    std::array<std::string, 2> lines;
    TColor colour = 0;
    bool hovered = false;
};

// Colour codes of the corps list: 2 dark red, 6 olive, 7 black, any other teal.
constexpr TColor GunListColour(int code) {
    switch (code) {
        case 2: return RGB(128, 0, 0);
        case 6: return RGB(128, 128, 0);
        case 7: return RGB(0, 0, 0);
        default: return RGB(0, 128, 128);
    }
}

class GunListClient : public CanvasWindow<TWindow> {
public:
    static constexpr int kRows = 8;
    static constexpr int kWidth = 672, kHeight = 389;
    static constexpr int kLineBytes = 180;

    GunListClient();
    ~GunListClient() override;

    // Row 0..7, line 0 or 1, a text shorter than 180 bytes; anything else shows the error box.
    void Item(int row, int line, const char* text, int colourCode);
    // The scroll range 0 .. n - 1 (at least 0), applied at set-up.
    void SetCount(int n) { highest_ = n > 1 ? n - 1 : 0; }
    // Row 0..7 (above 7 as 7).
    static TRect RowRect(int row);
    // The row whose rectangle holds the point, edges included, or -1.
    static int HitRow(const TPoint& p);
    static int HoveredRow();

    const GunListItem& Row(int row) const { return rows_[static_cast<size_t>(row)]; }
    TScrollBar& ScrollBar() const { return *scrollBar_; }

    TSize PreferredSize() override { return {kWidth, kHeight}; }
    void SetupWindow() override;
    bool EvEraseBkgnd(TDC& dc) override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void EvMouseMove(uint modKeys, const TPoint& point) override;
    void EvLButtonUp(uint modKeys, const TPoint& point) override;
    void EvVScroll(uint scrollCode, uint thumbPos, TWindow* scrollBar) override;

private:
    void SetHoverRow(int row);

    std::array<GunListItem, kRows> rows_;
    bool setUp_ = false;
    TScrollBar* scrollBar_;
    int highest_ = 0;
};
