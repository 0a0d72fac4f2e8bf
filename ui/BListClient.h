// BListClient: the generals list of command 11: fifteen rows from the list buffer under a row
// of header buttons that sort it, with a scroll bar. A click on a row makes the province of
// that general's corps current and closes the list.
#pragma once

#include <array>
#include <string>

#include "gfx/CanvasWindow.h"
#include "platform/Window.h"

class TButton;
class TScrollBar;

class BListClient : public CanvasWindow<TWindow> {
public:
    static constexpr int kRows = 15;
    static constexpr int kWidth = 640, kHeight = 413;
    static constexpr int kNumberId = 101, kFirstKeyId = 102, kLastKeyId = 114;

    BListClient();
    ~BListClient() override;

    // Row 0..14 and a text shorter than 160 bytes; anything else shows the error box.
    void SetItem(int row, const char* text);
    // The number of generals: the scroll range 0 .. n - 1 (at least 0), applied at set-up.
    void SetCount(int n);
    int Count() const { return count_; }
    // The rows again from `listTop`, counted from the end when reversed.
    void Refill(bool reversed);
    // The header button `id`: its sort key, -1 for 番号.
    static int SortKeyOf(int id);
    static TRect RowRect(int row);
    static int HitRow(const TPoint& p);
    static int HoveredRow();

    const std::string& Row(int row) const { return rows_[static_cast<size_t>(row)].text; }
    TScrollBar& ScrollBar() const { return *scrollBar_; }
    TButton& HeaderButton(int id) const { return *headers_[static_cast<size_t>(id - kNumberId)]; }

    TSize PreferredSize() override { return {kWidth, kHeight}; }
    void SetupWindow() override;
    bool EvEraseBkgnd(TDC& dc) override;
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void EvMouseMove(uint modKeys, const TPoint& point) override;
    void EvLButtonUp(uint modKeys, const TPoint& point) override;
    void EvVScroll(uint scrollCode, uint thumbPos, TWindow* scrollBar) override;
    bool EvCommand(uint id, int notifyCode, TWindow* control) override;

private:
    struct RowText {
        std::string text;
        bool hovered = false;
    };
    void SetHoverRow(int row);
    bool Reversed() const;

    std::array<RowText, kRows> rows_;
    bool setUp_ = false;
    int highest_ = 0;
    int count_ = 0;
    TScrollBar* scrollBar_;
    std::array<TButton*, 14> headers_{};
};
