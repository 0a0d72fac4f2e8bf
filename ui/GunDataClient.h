// GunDataClient: the corps data window "軍団情報": a table of the corps' four generals and a
// summary line, on the background of its castle's relation mark.
#pragma once

#include <array>
#include <string>

#include "gfx/CanvasWindow.h"
#include "platform/Color.h"
#include "platform/Window.h"

class GunDataClient : public CanvasWindow<TWindow> {
public:
    static constexpr int kWidth = 392, kHeight = 128;
    static constexpr int kLines = 6;

    GunDataClient();

    // Fills the six lines for corps `corps` of castle `castle`.
    void SetGundan(int castle, int corps);
    // Line 0..5, a text shorter than 160 bytes and its colour code (5 cyan, 6 yellow, any other
    // white); anything else is not stored.
    void SetLine(int line, const char* text, int colourCode);

    const std::string& Line(int line) const { return lines_[static_cast<size_t>(line)].text; }
    TColor LineColour(int line) const { return lines_[static_cast<size_t>(line)].colour; }

    TSize PreferredSize() override { return {kWidth, kHeight}; }
    void Paint(TDC& dc, bool erase, TRect& rect) override;

private:
    struct TextLine {
        std::string text;
        TColor colour = RGB(255, 255, 255);
    };
    std::array<TextLine, kLines> lines_;
};
