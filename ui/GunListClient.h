// GunListClient: the corps list of command 10: eight rows of two lines from the list buffer,
// with a scroll bar. A click on a row makes the province of that corps current and closes the
// list.
#pragma once

#include <array>
#include <string>

#include "platform/Color.h"
#include "ui/InfoListClient.h"

// One row: two lines and their colour.
struct GunListItem {
    std::array<std::string, 2> lines;
    TColor colour = 0;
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

class GunListClient : public InfoListClient {
public:
    static constexpr int kRows = 8;
    static constexpr int kWidth = 672, kHeight = 389;
    static constexpr int kLineBytes = 180;

    GunListClient();

    // Row 0..7, line 0 or 1, a text shorter than 180 bytes; anything else shows the error box.
    void Item(int row, int line, const char* text, int colourCode);
    // Row 0..7 (above 7 as 7).
    static TRect RowRect(int row);

    const GunListItem& Row(int row) const { return rows_[static_cast<size_t>(row)]; }

    TSize PreferredSize() override { return {kWidth, kHeight}; }
    void Paint(TDC& dc, bool erase, TRect& rect) override;

protected:
    int RowKuni(int row) const override;
    void Scrolled() override;

private:
    std::array<GunListItem, kRows> rows_;
};
