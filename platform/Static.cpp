/*
 * Draws a control's caption as wrapped lines, stacked one font height apart from the top and
 * aligned by the style. The text lives in the caption, so SetText changes just that.
 */
#include "platform/Static.h"

#include "platform/DC.h"
#include "platform/TextLayout.h"

TStatic::TStatic(TWindow* parent, int id, const char* text, int x, int y, int w, int h, uint)
    : TControl(parent, id, text, x, y, w, h) {}

TStatic::TStatic(TWindow* parent, int resourceId, uint) : TControl(parent, resourceId) {}

void TStatic::SetText(const char* text) { SetCaption(text); }

void TStatic::SetTextColor(TColor c) {
    textColour_ = c;
    if (IsWindow()) Invalidate(true);
}

void TStatic::Paint(TDC& dc, bool, TRect&) {
    dc.SelectObject(font_);
    dc.SetBkMode(TRANSPARENT);
    // A disabled control turns grey whatever its own colour.
    dc.SetTextColor(IsWindowEnabled() ? textColour_ : RGB(128, 128, 128));
    const TRect r = GetClientRect();
    const int h = font_.Height();
    int y = 0;
    for (const std::string& line : platform::WrapText(Caption(), std::max(1, r.Width()), h)) {
        const int w = dc.GetTextExtent(line.data(), static_cast<int>(line.size())).cx;
        int x = 0;
        if ((Attr.Style & 0x3) == SS_CENTER) x = (r.Width() - w) / 2;
        else if ((Attr.Style & 0x3) == SS_RIGHT) x = r.Width() - w;
        dc.TextOut(x, y, line.data(), static_cast<int>(line.size()));
        y += h;
    }
}
